// One place names the game's package: every advert service of the game's scenes (the menu's, the
// advert test panel's) reads it from there, and the store page opens with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/ads/mob_ads_network.h"
#include "game/ads/package_name.h"
#include "game/register.h"

namespace {

// Parses the shipped scene files one by one and checks the package name held by each advert
// service found among their objects' components. The scenes that had a service are gathered on the
// way, so the test also fails when a service appears in a new scene or vanishes from one. The
// shared constant itself is then checked for validity and for the store link built from it.
TEST(PackageName, EveryAdvertServiceOfTheGameCarriesTheGamesOwn) {
  engine::ComponentRegistry registry;
  game::register_components(registry);
  const std::string assets = std::string(CASSEROLE_TEST_DATA) + "/../../assets";
  std::vector<std::string> scenes_with_a_service;
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/scenes")) {
    // This file lies in the same folder but is left out of the parsing.
    if (entry.path().filename() == "build_table.json") continue;
    engine::SceneData data;
    auto error =
        engine::parse_scene_file(entry.path().string(), assets + "/sprites", registry, data);
    ASSERT_FALSE(error) << error->describe();
    for (const auto& object : data.objects) {
      for (const auto& component : object.components) {
        // The cast gives null for a component of another type, which skips it.
        if (const auto* service = dynamic_cast<const game::MobAdsNetwork*>(component.get())) {
          EXPECT_EQ(service->PackageName, game::game_package_name) << entry.path();
          scenes_with_a_service.push_back(data.name);
        }
      }
    }
  }
  // Directory order is unspecified, so the names are sorted before comparing. A scene with two
  // services would be listed twice and fail.
  std::sort(scenes_with_a_service.begin(), scenes_with_a_service.end());
  EXPECT_EQ(scenes_with_a_service, (std::vector<std::string>{"ads", "menu"}));
  EXPECT_TRUE(game::valid_package_name(game::game_package_name));
  EXPECT_EQ(game::store_link(game::game_package_name),
            "market://details?id=" + std::string(game::game_package_name));
}

}  // namespace
