#pragma once
// The device side of a run: a window (or none), its events, drawing, sound and the real clock.
// Two backends: an SDL window (desktop now, Android and the web later) and headless, which opens no
// window and no audio device but can still draw a frame into a PNG through SDL's software renderer.
// This folder is the only place that includes SDL.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/platform_services.h"

namespace engine {

class Engine;

struct FrontendConfig {
  int width = 1280;  ///< window (or virtual screen) size in pixels
  int height = 720;
  std::string title = "Casserole";
  std::string font_file;  ///< TTF for text labels; empty: the game's font in the source tree
};

class Frontend : public PlatformServices {
 public:
  ~Frontend() override = default;
  /// Opens the window (or prepares headless drawing). On failure `error` says why.
  virtual bool open(const FrontendConfig& config, std::string& error) = 0;
  /// Hands pending device events to the engine's input and handles window events (minimise, focus,
  /// background: the engine is paused meanwhile). Returns false when the user closed the window.
  virtual bool poll(Engine& engine) = 0;
  /// Draws the current frame (and plays, stops and mutes sounds as the scene asks).
  virtual void present(Engine& engine) = 0;
  /// Real seconds since an arbitrary start (headless: simulated by the caller, unused).
  virtual double now_seconds() = 0;
  /// Renders the current frame into a PNG file.
  virtual bool screenshot(Engine& engine, const std::string& png_file, std::string& error) = 0;
  /// A new scene was loaded: its pictures are rasterised before it is next drawn, and those of the
  /// scene before that it does not show are forgotten.
  virtual void scene_changed(Engine&) {}
  /// Rasterises the loaded scene's pictures now rather than when it is next drawn (loading
  /// benchmarks, and a window that wants the first frame of a scene without a stall).
  virtual void prepare_scene(Engine&) {}
  virtual bool quit_requested() const = 0;
  /// Sends the app to the background or brings it back, as the device does when the player
  /// switches apps (the driver's `app background` and `app foreground`).
  virtual void set_background(bool in_background) = 0;
  virtual bool in_background() const = 0;
  /// Headless: what the reachability test reports from now on (the driver's `network`). A window
  /// looks at the machine's own network and keeps to it.
  virtual void set_network(NetworkReachability) {}
  /// How many full-screen adverts the player has closed with their close button.
  virtual int advert_closes() const { return 0; }
  /// Writes one line of the game's log where the device shows logs: standard output as the
  /// automation driver prints it ("log: LINE", "error: LINE"), and on Android also the system log.
  virtual void write_log(const LogLine& line);
};

/// The real window.
std::unique_ptr<Frontend> make_window_frontend(NetworkReachability reachability_override,
                                               bool override_network);
/// No window, no audio device; screenshots through the software renderer.
std::unique_ptr<Frontend> make_headless_frontend(NetworkReachability reachability);

}  // namespace engine
