// The window backend: a resizable SDL window with a vsync'd renderer (accelerated, else software),
// device input, sound through a real audio device, and the device's own services (links, full
// screen, screen sleep, the network).
#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/platform/ad_overlay.h"
#include "engine/platform/device.h"
#include "engine/platform/event_translation.h"
#include "engine/platform/frontend.h"
#include "engine/platform/link_handler.h"
#include "engine/platform/pause_control.h"
#include "engine/platform/png_file.h"
#include "engine/platform/running_clock.h"
#include "engine/platform/safe_area.h"
#include "engine/platform/scene_painter.h"
#include "engine/platform/sound_mixer.h"

namespace engine {

namespace {

/// How long a look at the network interfaces stays true: the game may ask every frame.
constexpr Uint64 network_recheck_ms = 2000;
/// How long the device's insets (a phone's bars and cut-outs) stay true; a phone turned round moves
/// its cut-out to the other side.
constexpr Uint64 insets_recheck_ms = 250;
/// How often a hidden app looks for the events that bring it back.
constexpr Uint32 background_frame_ms = 50;

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
/// What the video system's drivers allocate while they start (a display's libraries, which SDL
/// loads and unloads again, and the desktop's message bus) is theirs and outlives the run: the
/// sanitizer build's leak check leaves it out.
struct DriversOwnAllocations {
  DriversOwnAllocations() { __lsan_disable(); }
  ~DriversOwnAllocations() { __lsan_enable(); }
  DriversOwnAllocations(const DriversOwnAllocations&) = delete;
  DriversOwnAllocations& operator=(const DriversOwnAllocations&) = delete;
};
#else
struct DriversOwnAllocations {};
#endif

constexpr const char* no_display_message =
    "no display is available to open the game's window on; run with --headless to play without "
    "one";

bool driver_asked_for() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && *asked;
}

bool invisible_driver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

/// False when no display can be there: a Linux machine with neither an X nor a Wayland display nor
/// a graphics card of its own. Known before SDL probes its way through them, printing as it goes.
bool display_may_exist() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (driver_asked_for()) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland) || access("/dev/dri/card0", F_OK) == 0;
#else
  return true;
#endif
}

bool is_press(const InputEvent& e) {
  return e.kind == InputEvent::Kind::mouse_down || e.kind == InputEvent::Kind::touch_down;
}

bool is_pointer(const InputEvent& e) {
  return e.kind != InputEvent::Kind::back_down && e.kind != InputEvent::Kind::back_up;
}

class WindowFrontend : public Frontend {
 public:
  WindowFrontend(NetworkReachability reachability, bool override_network)
      : override_(override_network), reachability_(reachability) {}

  ~WindowFrontend() override {
    painter_.reset();
    mixer_.close();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The window is the process's one user of SDL: shutting it all down also lets go of what
    // the video system opened (the desktop's message bus, the display connection).
    if (video_) SDL_Quit();
  }

  bool open(const FrontendConfig& config, std::string& error) override {
    // A touch must not also arrive as a mouse click, nor a click as a touch; the back button of a
    // phone comes to the game instead of closing it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A phone shows the game in landscape only, either way up (SDL would otherwise let a resizable
    // window turn to portrait too).
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (!display_may_exist()) {
      error = no_display_message;
      return false;
    }
    std::optional<DriversOwnAllocations> drivers(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("cannot start the video system: ") + SDL_GetError();
      return false;
    }
    video_ = true;
    // Without a display SDL falls back to a window nobody sees; only a test asks for that.
    if (invisible_driver(SDL_GetCurrentVideoDriver()) && !driver_asked_for()) {
      error = no_display_message;
      return false;
    }
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open the window: ") + SDL_GetError();
      return false;
    }
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
      return false;
    }
    drivers.reset();  // from here on, what is allocated is the game's own
    painter_ = std::make_unique<ScenePainter>(renderer_, config.font_file);
    painter_->show_first_frame_early();
    if (!painter_->open(error)) return false;
    start_ = SDL_GetPerformanceCounter();
    return true;
  }

  bool poll(Engine& engine) override {
    engine_ = &engine;
    const ScreenSpace space = screen_space();
    const ads::AdDisplay display = engine.ads() ? engine.ads()->display() : ads::AdDisplay{};
    const bool advert = display.fullscreen != ads::AdDisplay::Fullscreen::none;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const TranslatedEvent t = translate_event(e, space);
      switch (t.app) {
        case TranslatedEvent::App::quit:
          closed_ = true;
          break;
        case TranslatedEvent::App::to_background:
          pause_.set_background(true);
          clock_.set_background(true, device_seconds());
          break;
        case TranslatedEvent::App::to_foreground:
          pause_.set_background(false);
          clock_.set_background(false, device_seconds());
          break;
        case TranslatedEvent::App::textures_lost:
          painter_->textures_lost();
          break;
        default:
          break;
      }
      if (!t.input) continue;
      if (advert && is_pointer(*t.input)) {
        // The advert covers the game: its close button takes the press, the game gets nothing.
        const int w = static_cast<int>(space.drawable_pixels.x);
        const int h = static_cast<int>(space.drawable_pixels.y);
        if (is_press(*t.input) && ad_close_hit(display, t.input->position, w, h)) {
          engine.ads()->close_fullscreen();
          ++advert_closes_;
        }
        continue;
      }
      engine.input().queue(*t.input);
    }
    follow_screen_size(engine);
    follow_safe_area(engine, display_insets());
    pause_.apply(engine);
    return !closed_;
  }

  void present(Engine& engine) override {
    engine_ = &engine;
    if (!pause_.background()) {
      follow_screen_size(engine);
      follow_safe_area(engine, display_insets());
      std::string error;  // a bad picture is written to the log once by the painter
      painter_->paint(engine, engine.camera().screen_width(), engine.camera().screen_height(),
                      error);
      if (presented_) {
        SDL_RenderPresent(renderer_);
      } else {
        // The first present makes the drivers' frame buffers, theirs for the rest of the run.
        [[maybe_unused]] const DriversOwnAllocations drivers;
        SDL_RenderPresent(renderer_);
        presented_ = true;
      }
    }
    // Sound starts with the second frame: the launch frame shows before the audio device opens.
    if (mixer_.mode() == SoundMixer::Mode::none && ++frames_shown_ > 1) mixer_.open(true);
    if (mixer_.mode() != SoundMixer::Mode::none) mixer_.update(engine);
    // Hidden, nothing to show and nothing runs: do not spin through frames nobody sees.
    if (pause_.background()) SDL_Delay(background_frame_ms);
  }

  double now_seconds() override { return clock_.seconds(device_seconds()); }

  bool screenshot(Engine& engine, const std::string& png_file, std::string& error) override {
    follow_screen_size(engine);
    follow_safe_area(engine, display_insets());
    const int w = engine.camera().screen_width();
    const int h = engine.camera().screen_height();
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Without render targets the frame is drawn into the back buffer, read, and drawn again on
    // the next present.
    if (target) SDL_SetRenderTarget(renderer_, target);
    const bool painted = painter_->paint(engine, w, h, error);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = painted && shot;
    if (ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) != 0) {
      error = std::string("cannot read the frame back: ") + SDL_GetError();
      ok = false;
    }
    if (target) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_DestroyTexture(target);
    }
    if (ok) {
      // The frame is opaque; the alpha a render target keeps is not part of the picture.
      SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
      SDL_Surface* opaque = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB888, 0);
      ok = opaque && save_png(opaque, png_file, error);
      if (opaque) SDL_FreeSurface(opaque);
    } else if (!shot && painted) {
      error = std::string("out of memory for the screenshot: ") + SDL_GetError();
    }
    if (shot) SDL_FreeSurface(shot);
    return ok;
  }

  void scene_changed(Engine&) override { painter_->scene_changed(); }

  void prepare_scene(Engine& engine) override {
    std::string error;
    painter_->prepare(engine, engine.camera().screen_width(), engine.camera().screen_height(),
                      error);
  }

  bool quit_requested() const override { return quit_requested_; }
  void set_background(bool in_background) override { pause_.set_background(in_background); }
  bool in_background() const override { return pause_.background(); }
  int advert_closes() const override { return advert_closes_; }

  bool open_url(std::string_view url) override {
    // A desktop hands links to xdg-open, which says nothing when no application takes them (the
    // store's "market:" links on a computer): ask the desktop first, and say so plainly.
    if (const std::string refusal = desktop_refusal(url); !refusal.empty()) {
      log_line(refusal);
      return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
    log_line("platform: cannot open " + std::string(url) + ": " + SDL_GetError());
    return false;
  }

  void quit() override { quit_requested_ = true; }

  NetworkReachability network() const override {
    if (override_) return reachability_;
    const Uint64 now = SDL_GetTicks64();
    if (!probed_ || now - probed_at_ >= network_recheck_ms) {
      probed_ = true;
      probed_at_ = now;
      reachability_ = device_network();
    }
    return reachability_;
  }

  void set_fullscreen(bool on) override {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void set_screen_never_sleep() override { SDL_DisableScreenSaver(); }

 private:
  void log_line(const std::string& line) {
    if (engine_) {
      engine_->log().info(line);
    } else {
      SDL_Log("%s", line.c_str());
    }
  }

  double device_seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  /// What the device keeps of the drawable for itself, asked again every so often.
  const ScreenInsets& display_insets() {
    const Uint64 now = SDL_GetTicks64();
    if (!insets_asked_ || now - insets_at_ >= insets_recheck_ms) {
      int w = 0, h = 0;
      if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) display_insets_ = device_insets(w, h);
      insets_asked_ = true;
      insets_at_ = now;
    }
    return display_insets_;
  }

  ScreenSpace screen_space() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    return {{static_cast<float>(ww), static_cast<float>(wh)},
            {static_cast<float>(dw), static_cast<float>(dh)}};
  }

  /// The camera fits the design area into the drawable's pixels (not the window's points).
  void follow_screen_size(Engine& engine) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w != engine.camera().screen_width() || h != engine.camera().screen_height()) {
      engine.camera().set_screen(w, h);
    }
  }

  bool override_;
  mutable NetworkReachability reachability_;
  mutable bool probed_ = false;
  mutable Uint64 probed_at_ = 0;
  bool video_ = false;
  bool closed_ = false;
  bool quit_requested_ = false;
  int advert_closes_ = 0;
  bool presented_ = false;
  int frames_shown_ = 0;
  Uint64 start_ = 0;
  RunningClock clock_;
  ScreenInsets display_insets_;
  bool insets_asked_ = false;
  Uint64 insets_at_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ScenePainter> painter_;
  SoundMixer mixer_;
  PauseControl pause_;
  Engine* engine_ = nullptr;
};

}  // namespace

std::unique_ptr<Frontend> make_window_frontend(NetworkReachability reachability_override,
                                               bool override_network) {
  return std::make_unique<WindowFrontend>(reachability_override, override_network);
}

}  // namespace engine
