#pragma once
// One run of the game: the engine with the game's components, the device side (window or headless),
// the preference store and the advert network, and the frame loop that ties them.

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/recorder.h"
#include "engine/ads/sdk.h"
#include "engine/platform/frontend.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace app {

/// Exit codes of the automation contract.
namespace exit_code {
inline constexpr int ok = 0;
inline constexpr int expectation_failed = 1;
inline constexpr int bad_script = 2;
inline constexpr int cannot_load = 3;
inline constexpr int app_quit = 4;
}  // namespace exit_code

class Session {
 public:
  explicit Session(const Options& options);
  ~Session();

  /// Opens the device side and loads the first scene. On failure returns the exit code.
  std::optional<int> start();
  /// Runs one frame: device events, the engine's frame, drawing. The frame lasts `seconds` when
  /// given (the driver's `frame`); otherwise 1/60 s headless or scripted, real time in a window.
  void frame(std::optional<double> seconds = std::nullopt);
  /// Set when the game cannot go on: a scene failed to load (3) or the player quit (4).
  std::optional<int> stop_code() const;
  /// Whether the window was closed (a window run ends then).
  bool window_closed() const { return window_closed_; }

  engine::Engine& engine() { return *engine_; }
  engine::Frontend& frontend() { return *frontend_; }
  const Options& options() const { return options_; }
  /// Resolves a screenshot path: relative paths go under --screenshots.
  std::string screenshot_path(const std::string& file) const;
  /// Where this run keeps its preferences.
  const std::string& prefs_folder() const { return prefs_folder_; }

 private:
  bool stops_on_load_error() const;
  /// Replaces the scene with the error screen showing `error`.
  void show_error_screen(const engine::SceneError& error);

  Options options_;
  std::unique_ptr<InputRecorder> recorder_;  ///< with --record
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Frontend> frontend_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::ads::Sdk> ads_;
  std::string prefs_folder_;
  /// A folder made for this run only (a headless, scripted or self-playing run without --prefs),
  /// removed with the session; empty when the run uses the player's own or the given folder.
  std::string own_prefs_folder_;
  std::optional<int> stop_code_;
  bool window_closed_ = false;
  std::optional<engine::SceneError> shown_error_;  ///< waits for the end of the frame
  double last_real_ = 0.0;
};

/// The installed assets folder.
std::string default_assets_dir();

}  // namespace app
