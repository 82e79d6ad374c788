// The headless backend: no window, no audio device. Frames are drawn only for screenshots, through
// SDL's software renderer into a surface, which gives the same bytes run after run; the renderer is
// made on the first screenshot, at the configured size.
#include <SDL.h>

#include <memory>

#include "engine/platform/frontend.h"
#include "engine/platform/pause_control.h"
#include "engine/platform/png_file.h"
#include "engine/platform/safe_area.h"
#include "engine/platform/scene_painter.h"
#include "engine/platform/sound_mixer.h"
#include "engine/platform/text_cache.h"

namespace engine {

namespace {

class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(NetworkReachability r) { recorder_.reachability = r; }
  ~HeadlessFrontend() override {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    mixer_.close();
  }

  bool open(const FrontendConfig& config, std::string& error) override {
    config_ = config;
    // The font is opened with the first screenshot; a run that takes none never loads the font
    // library. Its file must be there all the same.
    if (!TextCache::check_font_file(config.font_file, error)) return false;
    mixer_.open(false);
    return true;
  }

  bool poll(Engine& engine) override {
    follow_safe_area(engine);
    pause_.apply(engine);
    return true;
  }

  void present(Engine& engine) override {
    follow_safe_area(engine);
    mixer_.update(engine);
  }
  double now_seconds() override { return 0.0; }

  bool screenshot(Engine& engine, const std::string& png_file, std::string& error) override {
    if (!make_renderer(error)) return false;
    follow_safe_area(engine);
    if (!painter_->paint(engine, surface_->w, surface_->h, error)) return false;
    return save_png(surface_, png_file, error);
  }

  void scene_changed(Engine&) override {
    if (painter_) painter_->scene_changed();
  }

  void prepare_scene(Engine& engine) override {
    std::string error;
    if (make_renderer(error)) painter_->prepare(engine, surface_->w, surface_->h, error);
  }

  bool quit_requested() const override { return recorder_.quit_requested; }
  void set_background(bool in_background) override { pause_.set_background(in_background); }
  bool in_background() const override { return pause_.background(); }
  void set_network(NetworkReachability r) override { recorder_.reachability = r; }
  bool open_url(std::string_view url) override { return recorder_.open_url(url); }
  void quit() override { recorder_.quit(); }
  NetworkReachability network() const override { return recorder_.network(); }
  void set_fullscreen(bool on) override { recorder_.set_fullscreen(on); }
  void set_screen_never_sleep() override { recorder_.set_screen_never_sleep(); }

 private:
  bool make_renderer(std::string& error) {
    if (renderer_) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32,
                                              SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      error = std::string("cannot make the software renderer: ") + SDL_GetError();
      return false;
    }
    painter_ = std::make_unique<ScenePainter>(renderer_, config_.font_file);
    return painter_->open(error);
  }

  FrontendConfig config_;
  RecordingPlatform recorder_;
  PauseControl pause_;
  SoundMixer mixer_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<ScenePainter> painter_;
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(NetworkReachability reachability) {
  return std::make_unique<HeadlessFrontend>(reachability);
}

}  // namespace engine
