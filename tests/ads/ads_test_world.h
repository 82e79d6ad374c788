#pragma once
// A world for the advert tests: an engine with the advert and kit components, a preference store in
// a fresh temporary folder, a recording platform and the simulated test network, advanced frame by
// frame the way a run advances them (the engine's frame, then the network's tick).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads_setup.h"
#include "engine/ads/simulated_network.h"
#include "engine/core/platform_services.h"
#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/register.h"
#include "tests/support/scene_text.h"

namespace ads_test {

/// A folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("casserole-ads-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

/// The service with three interstitial identifiers "i0", "i1", "i2" and a package name.
inline const std::string service_object = R"({"name": "MobAdsNetwork", "components": [
    {"class": "MobAdsNetwork", "PackageName": "org.casserole.game",
     "InterstitialIds": ["i0", "i1", "i2"]}]})";

struct World {
  TempFolder folder;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::PreferenceStore> prefs;
  engine::RecordingPlatform platform;
  std::unique_ptr<engine::ads::SimulatedNetwork> network;

  /// `consent`: the stored "ConsentSet", or none stored.
  explicit World(engine::ads::SimulatedNetworkSettings settings = {},
                 std::optional<int> consent = std::nullopt) {
    game::register_kit(registry);
    game::register_ads(registry);
    engine = std::make_unique<engine::Engine>(engine::AssetPaths{CASSEROLE_ASSETS_DIR}, registry);
    prefs = std::make_unique<engine::PreferenceStore>(folder.string(), engine->log());
    if (consent) prefs->set("ConsentSet", *consent);
    engine->set_prefs(prefs.get());
    engine->set_platform(&platform);
    network = std::make_unique<engine::ads::SimulatedNetwork>(std::move(settings), engine->log());
    engine->set_ads(network.get());
  }
  ~World() {
    // The scene's components go first: they may still hold the network's advert objects.
    engine.reset();
  }

  /// Replaces the scene with the objects given as JSON (the inside of the "objects" list).
  void load(const std::string& objects) {
    test_support::load_scene_text(*engine, registry, test_support::scene_of_objects(objects));
  }
  /// Loads the advert test panel scene of the game's assets.
  void load_panel() {
    auto error = engine->load_scene_now("ads");
    ASSERT_FALSE(error) << error->describe();
  }

  /// Runs frames as a run does: the engine's frame, then the network's tick.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine->run_frame(engine::Clock::headless_frame_seconds);
      app::ads_tick(*network, *engine);
    }
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  /// Presses the object's centre with the mouse, holds it 6 frames and lets go (as the driver
  /// taps), then lets the button's press sequence end (0.4 s) so that it takes the next tap.
  void tap(std::string_view name) {
    engine::SceneObject* o = engine->find(name);
    ASSERT_NE(o, nullptr) << "no active object " << name;
    const engine::Vec2 at = engine->camera().world_to_screen(o->world_position());
    engine->input().queue(engine::InputEvent{engine::InputEvent::Kind::mouse_down, 0, at});
    frames(6);
    engine->input().queue(engine::InputEvent{engine::InputEvent::Kind::mouse_up, 0, at});
    frames(24);
  }

  /// The log lines that start with `prefix`, in order.
  std::vector<std::string> lines(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& l : engine->log().lines()) {
      if (l.text.starts_with(prefix)) out.push_back(l.text);
    }
    return out;
  }
  std::size_t count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : engine->log().lines()) n += l.text == text ? 1 : 0;
    return n;
  }
  /// The unit identifiers of the "ads: load FORMAT ..." lines, in order.
  std::vector<std::string> loaded_units(std::string_view format) const {
    std::vector<std::string> out;
    const std::string prefix = "ads: load " + std::string(format) + " ";
    for (const auto& l : lines(prefix)) {
      const std::string rest = l.substr(prefix.size());
      out.push_back(rest.substr(0, rest.find(' ')));
    }
    return out;
  }
  std::string label(std::string_view name) const {
    engine::SceneObject* o = engine->find_any(name);
    return o && o->text() ? o->text()->text : "<no label " + std::string(name) + ">";
  }
};

}  // namespace ads_test
