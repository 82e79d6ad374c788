// The web backend: the page's canvas drawn through WebGL, pictures decoded by the browser, sound
// through Web Audio, pointer, touch and key events, and the browser's own services (links, the
// network, keeping the screen on). The JavaScript half is web_library.js.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ad_layout.h"
#include "engine/platform/frontend.h"
#include "engine/platform/pause_control.h"
#include "engine/platform/safe_area.h"
#include "engine/platform/web/web_bridge.h"
#include "engine/platform/web/web_painter.h"
#include "engine/platform/web/web_sound.h"

namespace engine {

namespace {

/// The kinds of cas_next_input, as web_library.js numbers them.
enum WebInput {
  web_mouse_move = 0,
  web_mouse_down = 1,
  web_mouse_up = 2,
  web_touch_down = 3,
  web_touch_move = 4,
  web_touch_up = 5,
  web_touch_cancel = 6,
  web_back_down = 7,
  web_back_up = 8,
};

std::optional<InputEvent::Kind> kind_of(int web_kind) {
  using K = InputEvent::Kind;
  switch (web_kind) {
    case web_mouse_move:
      return K::mouse_move;
    case web_mouse_down:
      return K::mouse_down;
    case web_mouse_up:
      return K::mouse_up;
    case web_touch_down:
      return K::touch_down;
    case web_touch_move:
      return K::touch_move;
    case web_touch_up:
      return K::touch_up;
    case web_touch_cancel:
      return K::touch_cancel;
    case web_back_down:
      return K::back_down;
    case web_back_up:
      return K::back_up;
    default:
      return std::nullopt;
  }
}

bool is_press(InputEvent::Kind k) {
  return k == InputEvent::Kind::mouse_down || k == InputEvent::Kind::touch_down;
}

bool is_pointer(InputEvent::Kind k) {
  return k != InputEvent::Kind::back_down && k != InputEvent::Kind::back_up;
}

class WebFrontend : public Frontend {
 public:
  WebFrontend(NetworkReachability reachability, bool override_network)
      : override_(override_network), reachability_(reachability) {}

  bool open(const FrontendConfig&, std::string& error) override {
    if (!cas_open()) {
      error = "this browser cannot draw with WebGL on a canvas";
      return false;
    }
    return true;
  }

  bool poll(Engine& engine) override {
    engine_ = &engine;
    follow_canvas_size(engine);
    const int w = engine.camera().screen_width();
    const int h = engine.camera().screen_height();
    const ads::AdDisplay display = engine.ads() ? engine.ads()->display() : ads::AdDisplay{};
    const bool advert = display.fullscreen != ads::AdDisplay::Fullscreen::none;
    int web_kind = 0, finger = 0;
    float x = 0.0f, y = 0.0f;
    while (cas_next_input(&web_kind, &finger, &x, &y)) {
      const std::optional<InputEvent::Kind> kind = kind_of(web_kind);
      if (!kind) continue;
      const InputEvent e{*kind, finger, {x, y}};
      if (advert && is_pointer(*kind)) {
        // The advert covers the game: its close button takes the press, the game gets nothing.
        if (is_press(*kind) && ad_close_hit(display, e.position, w, h)) {
          engine.ads()->close_fullscreen();
        }
        continue;
      }
      engine.input().queue(e);
    }
    follow_safe_area(engine);
    pause_.set_background(cas_hidden() != 0 || sent_to_background_);
    pause_.apply(engine);
    return true;
  }

  void present(Engine& engine) override {
    engine_ = &engine;
    sound_.update(engine);
    if (pause_.background()) return;  // nobody sees it
    follow_canvas_size(engine);
    follow_safe_area(engine);
    painter_.paint(engine, engine.camera().screen_width(), engine.camera().screen_height());
  }

  double now_seconds() override { return cas_now(); }

  bool screenshot(Engine&, const std::string& png_file, std::string& error) override {
    error = "cannot write " + png_file +
            ": in the browser, pictures of the page are taken by the "
            "browser itself";
    return false;
  }

  void scene_changed(Engine& engine) override { prepare_scene(engine); }

  void prepare_scene(Engine& engine) override {
    painter_.prepare(engine);
    sound_.preload(engine);
  }

  bool quit_requested() const override { return quit_requested_; }
  void set_background(bool in_background) override { sent_to_background_ = in_background; }
  bool in_background() const override { return pause_.background(); }

  bool open_url(std::string_view url) override {
    const std::string link(url);
    if (cas_open_url(link.c_str())) return true;
    if (engine_) engine_->log().info("platform: cannot open " + link);
    return false;
  }

  void quit() override { quit_requested_ = true; }

  NetworkReachability network() const override {
    if (override_) return reachability_;
    return cas_online() ? NetworkReachability::local_area : NetworkReachability::not_reachable;
  }

  // A page may only fill the screen when the player asks for it with a tap; the page fills its
  // window already.
  void set_fullscreen(bool) override {}
  void set_screen_never_sleep() override { cas_keep_screen_on(); }

 private:
  void follow_canvas_size(Engine& engine) {
    int w = 0, h = 0;
    cas_canvas_size(&w, &h);
    if (w <= 0 || h <= 0) return;
    if (w != engine.camera().screen_width() || h != engine.camera().screen_height()) {
      engine.camera().set_screen(w, h);
    }
  }

  bool override_;
  NetworkReachability reachability_;
  bool quit_requested_ = false;
  bool sent_to_background_ = false;  ///< by the driver's `app background`, besides a hidden page
  WebPainter painter_;
  WebSound sound_;
  PauseControl pause_;
  Engine* engine_ = nullptr;
};

}  // namespace

void Frontend::write_log(const LogLine& line) {
  cas_log(line.level == LogLevel::error ? 1 : 0, line.text.c_str());
}

std::unique_ptr<Frontend> make_window_frontend(NetworkReachability reachability_override,
                                               bool override_network) {
  return std::make_unique<WebFrontend>(reachability_override, override_network);
}

/// The page has no headless runs; the page's one backend serves them too.
std::unique_ptr<Frontend> make_headless_frontend(NetworkReachability reachability) {
  return std::make_unique<WebFrontend>(reachability, true);
}

}  // namespace engine
