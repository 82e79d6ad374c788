// The loading screens: visits counted over a run, the picture and the advert of every third visit,
// one scene change per visit, and the plain bar that only fills and logs.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/component_registry.h"
#include "game/core/loading.h"
#include "game/core/scene_flow.h"
#include "game/register.h"
#include "tests/menus/menu_session.h"

namespace {

using menu_test::Launch;
using menu_test::TempFolder;

void store_consent(const std::string& folder, int value) {
  engine::Log log;
  engine::PreferenceStore(folder, log).set("ConsentSet", value);
}

struct NetworkCase {
  const char* network;
  bool advert_picture_on_due_visits;
  bool adverts_load;  ///< without a network no advert loads, so the one asked for never shows
};

void PrintTo(const NetworkCase& c, std::ostream* os) {
  *os << c.network;
}

class LoadingVisits : public testing::TestWithParam<NetworkCase> {};

TEST_P(LoadingVisits, EveryThirdVisitAsksForAnAdvert) {
  TempFolder prefs;
  store_consent(prefs.path(), 1);
  Launch run(prefs.path(), "0", GetParam().network);
  ASSERT_TRUE(run.started());
  ASSERT_EQ(run.play("wait 1.5"), 0);  // the advert service initialises and loads

  for (int visit = 1; visit <= 9; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    const bool due = visit % 3 == 0;
    const int shows_before = run.log_lines_starting("ads: show interstitial");
    run.engine().load_scene(game::build::loading);
    run.frames(2);  // the loading screen is made, then starts
    ASSERT_EQ(run.engine().scene_index(), game::build::loading);
    EXPECT_EQ(game::GameManager::instance().adCheck, visit);
    const engine::SceneObject* picture = run.engine().find("loading_picture");
    ASSERT_NE(picture, nullptr);
    const bool advert_picture = due && GetParam().advert_picture_on_due_visits;
    EXPECT_EQ(picture->sprite()->picture(), advert_picture ? "loading_pic_ad" : "loading_pic");

    // Back to the menu, the recorded scene, through an advert on the due visits.
    ASSERT_EQ(run.play("wait_until scene == 0 10"), 0);
    EXPECT_EQ(run.log_lines_starting("ads: show interstitial") - shows_before,
              due && GetParam().adverts_load ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Network, LoadingVisits,
                         testing::Values(NetworkCase{"lan", true, true},
                                         NetworkCase{"carrier", false, true},
                                         NetworkCase{"none", false, false}),
                         [](const auto& p) { return std::string(p.param.network); });

TEST(LoadingBar, FillsInAboutThreeSecondsThenOpensTheRecordedScene) {
  TempFolder prefs;
  Launch run(prefs.path(), "8");
  ASSERT_TRUE(run.started());
  // 100 at 30 a second: about 3.3 s; the bar is half full at the half-way mark.
  ASSERT_EQ(run.play("wait 1.7\nexpect scene == 8\nwait 1.55\nexpect scene == 8"), 0);
  const engine::SceneObject* fill = run.engine().find("loading_fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->sprite()->fill, 0.975f, 0.01f);
  // Nothing recorded a scene yet this run: the menu.
  EXPECT_EQ(run.play("wait_until scene == 0 0.2"), 0);
}

/// A small world of its own: a scene table of three empty scenes in a temporary folder.
struct BareWorld {
  TempFolder folder;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Engine> engine;

  BareWorld() {
    game::GameManager::reset_for_new_run();
    game::register_components(registry);
    const auto scenes = std::filesystem::path(folder.path()) / "scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "build_table.json") << R"(["a.json", "b.json", "c.json"])";
    for (const char* name : {"a", "b", "c"}) {
      std::ofstream(scenes / (std::string(name) + ".json"))
          << R"({"name": ")" << name << R"(", "objects": []})";
    }
    engine = std::make_unique<engine::Engine>(engine::AssetPaths{folder.path()}, registry);
    engine->load_scene_now(0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->run_frame(1.0 / 60.0);
  }
};

TEST(LoadingBar, AsksForTheSceneOnlyOnceEvenIfItKeepsGettingFrames) {
  BareWorld w;
  game::GameManager::instance().sceneNumber = 2;
  // A bar that outlives the scene change keeps getting frames: it must not ask again.
  engine::SceneObject& holder = w.engine->create_object("bar");
  auto& bar = holder.add_component<game::LoadingBar>();
  bar.Speed = 600.0f;
  w.engine->make_persistent(holder);
  for (int i = 0; i < 60 && w.engine->scene_index() != 2; ++i) w.frames(1);
  ASSERT_EQ(w.engine->scene_index(), 2);
  ASSERT_FALSE(w.engine->load_scene_now(1));
  w.frames(120);
  EXPECT_EQ(w.engine->scene_index(), 1);
  EXPECT_EQ(game::GameManager::instance().adCheck, 1);
}

TEST(Loading, FillsToItsTargetAndLogsOnceWhenPastFortyFivePercent) {
  struct Case {
    float target;
    float final_fill;  ///< always the amount in hundredths
    int show_ad_lines;
  };
  const Case cases[] = {{100, 1.0f, 1}, {50, 0.5f, 1}, {45, 0.45f, 0}, {200, 2.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    BareWorld w;
    engine::SceneObject& image = w.engine->create_object("bar_image");
    image.add_sprite().fill = 0.0f;
    auto& loading = w.engine->create_object("loading").add_component<game::Loading>();
    loading.loadingBarImage.handle = image.handle();
    loading.TargetAmount = c.target;
    w.frames(60 * 10);
    EXPECT_FLOAT_EQ(image.sprite()->fill, c.final_fill);
    int lines = 0;
    for (const auto& line : w.engine->log().lines()) lines += line.text == "Show Ad" ? 1 : 0;
    EXPECT_EQ(lines, c.show_ad_lines);
    EXPECT_EQ(w.engine->scene_index(), 0);  // it never opens a scene
  }
}

}  // namespace
