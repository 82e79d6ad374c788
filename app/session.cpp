#include "app/session.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <utility>

#include "app/ads_setup.h"
#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "game/core/error_screen.h"
#include "game/register.h"

namespace app {

std::string default_assets_dir() {
  if (const char* env = std::getenv("CASSEROLE_ASSETS"); env && *env) return env;
  return CASSEROLE_ASSETS_DIR;
}

namespace {
engine::NetworkReachability reachability_from(const std::string& name) {
  if (name == "carrier") return engine::NetworkReachability::carrier_data;
  if (name == "none") return engine::NetworkReachability::not_reachable;
  return engine::NetworkReachability::local_area;
}
}  // namespace

Session::Session(const Options& options) : options_(options) {
  game::register_components(registry_);
}

Session::~Session() {
  // The scene's components may still talk to the advert network while they go.
  engine_.reset();
  ads_.reset();
  prefs_.reset();
  if (!own_prefs_folder_.empty()) {
    std::error_code ignored;  // a folder that cannot go is left in the temporary folder
    std::filesystem::remove_all(own_prefs_folder_, ignored);
  }
}

namespace {
/// A fresh, empty folder under the system's temporary folder; empty when none could be made.
std::string make_own_folder() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::string pattern = (temp / "casserole-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
}  // namespace

std::optional<int> Session::start() {
  engine::AssetPaths assets{options_.assets.empty() ? default_assets_dir() : options_.assets};
  if (!std::filesystem::is_directory(assets.root)) {
    std::cerr << "error: the assets folder " << assets.root << " does not exist\n";
    return exit_code::cannot_load;
  }
  const auto reach = reachability_from(options_.network);
  frontend_ = options_.headless ? engine::make_headless_frontend(reach)
                                : engine::make_window_frontend(reach, !options_.network.empty());
  engine::FrontendConfig config;
  config.width = options_.width;
  config.height = options_.height;
  // The font travels with the assets; a folder without one (a test's) draws with the game's own.
  if (std::filesystem::is_regular_file(assets.font())) config.font_file = assets.font();
  std::string error;
  if (!frontend_->open(config, error)) {
    std::cerr << "error: " << error << "\n";
    return exit_code::cannot_load;
  }

  engine_ = std::make_unique<engine::Engine>(assets, registry_);
  engine::Frontend* out = frontend_.get();
  engine_->log().set_sink([out](const engine::LogLine& line) { out->write_log(line); });
  engine_->random().reseed(options_.seed);
  engine_->camera().set_screen(options_.width, options_.height);
  engine_->set_platform(frontend_.get());
  // A run that plays without a person (headless, scripted or self-playing) answers the menu's
  // questions itself: without --prefs it keeps its answers in a folder of its own, as a first
  // launch, and never in the player's.
  prefs_folder_ = options_.prefs;
  // A recording starts as a first launch too, so that its replay (in a fresh folder) meets the
  // same menu.
  if (prefs_folder_.empty() && (options_.headless || options_.autoplay ||
                                !options_.script.empty() || !options_.record.empty())) {
    own_prefs_folder_ = make_own_folder();
    if (own_prefs_folder_.empty()) {
      std::cerr
          << "error: cannot make a temporary folder for this run's preferences; give one with "
             "--prefs DIR\n";
      return exit_code::cannot_load;
    }
    prefs_folder_ = own_prefs_folder_;
  }
  if (prefs_folder_.empty()) prefs_folder_ = engine::PreferenceStore::default_folder();
  prefs_ = std::make_unique<engine::PreferenceStore>(prefs_folder_, engine_->log());
  engine_->set_prefs(prefs_.get());
  auto ads_error = make_ads(options_, *engine_, ads_);
  if (ads_error) {
    std::cerr << "casserole: --ads: " << *ads_error << "\n";
    return exit_code::bad_script;
  }
  engine_->set_ads(ads_.get());
  // The engine has written the error to the log already (one line, naming the file and place).
  engine_->set_scene_error_handler([this](const engine::SceneError& e) {
    if (stops_on_load_error()) {
      stop_code_ = exit_code::cannot_load;
    } else {
      shown_error_ = e;  // the error screen replaces the scene once the frame is over
    }
  });

  std::optional<engine::SceneError> load_error;
  const std::string& scene = options_.scene;
  const bool numeric = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
  load_error = numeric ? engine_->load_scene_now(std::stoi(scene)) : engine_->load_scene_now(scene);
  if (load_error) {
    std::cerr << "error: " << load_error->describe() << "\n";
    if (stops_on_load_error()) return exit_code::cannot_load;
    show_error_screen(*load_error);
  }
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<InputRecorder>();
    if (!recorder_->open(options_.record, options_, error)) {
      std::cerr << "error: " << error << "\n";
      return exit_code::cannot_load;
    }
  }
  last_real_ = frontend_->now_seconds();
  return std::nullopt;
}

void Session::frame(std::optional<double> seconds) {
  if (!frontend_->poll(*engine_)) window_closed_ = true;
  double dt = seconds.value_or(engine::Clock::headless_frame_seconds);
  if (!seconds && !options_.headless && options_.script.empty()) {
    const double now = frontend_->now_seconds();
    dt = now - last_real_;
    last_real_ = now;
  }
  if (recorder_) recorder_->frame(*engine_, *frontend_, dt);
  const int before = engine_->scene_index();
  const std::string before_name = engine_->scene_name();
  engine_->run_frame(dt);
  if (recorder_) recorder_->after_frame(*engine_);
  if (shown_error_) show_error_screen(*std::exchange(shown_error_, std::nullopt));
  if (ads_) ads_tick(*ads_, *engine_);
  if (engine_->scene_index() != before || engine_->scene_name() != before_name) {
    frontend_->scene_changed(*engine_);
  }
  frontend_->present(*engine_);
}

bool Session::stops_on_load_error() const {
  // A player in a window meets the error screen; a script or the built-in player stops.
  return options_.headless || !options_.script.empty() || options_.autoplay;
}

void Session::show_error_screen(const engine::SceneError& error) {
  engine::SceneData data;
  const auto broken =
      engine::parse_scene_text(game::error_screen_text(error.describe()), "the error screen",
                               engine_->assets().sprites(), registry_, data);
  if (broken) {
    // Only a fault of the game itself comes here: stop rather than leave the player stuck.
    std::cerr << "error: " << broken->describe() << "\n";
    stop_code_ = exit_code::cannot_load;
    return;
  }
  engine_->instantiate(std::move(data));
}

std::optional<int> Session::stop_code() const {
  if (stop_code_) return stop_code_;
  if (frontend_ && frontend_->quit_requested()) return exit_code::app_quit;
  return std::nullopt;
}

std::string Session::screenshot_path(const std::string& file) const {
  std::filesystem::path p(file);
  if (p.is_absolute()) return file;
  const std::string folder = options_.screenshots.empty() ? "." : options_.screenshots;
  std::error_code ignored;  // a folder that cannot be made shows in the screenshot's own error
  std::filesystem::create_directories(folder, ignored);
  return (std::filesystem::path(folder) / p).string();
}

}  // namespace app
