// Cooking scene 7, reached the way a player reaches it: scene 6 played through, "next" tapped,
// the loading screen. The carried dish arrives with every piece, the oven bakes it once for eight
// seconds, the finale praises three times, and no way out of scenes 6 and 7 leaves a dish behind
// where it does not belong or makes a second one.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/session.h"
#include "engine/core/platform_services.h"
#include "engine/render/camera.h"
#include "game/ads/mob_ads_network.h"
#include "game/kit/touch_button.h"
#include "tests/scenes/layering_run.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using layering_test::LayeringRun;
using layering_test::whole_scene6;

/// Every piece and layer the dish takes with it, and where it lies in the dish.
struct Inside {
  const char* name;
  float x, y;
};
constexpr Inside dish_contents[] = {
    {"p1", -0.45f, 0.25f},      {"p2", 0.47f, 0.25f},       {"p3", -0.54f, -0.14f},
    {"p4", 0.52f, -0.14f},      {"pc1", -0.45f, 0.25f},     {"pc2", 0.5f, 0.19f},
    {"pc3", -0.59f, -0.12f},    {"pc4", 0.43f, -0.07f},     {"pieces_1", -0.67f, 0.14f},
    {"pieces_2", 0.44f, 0.09f}, {"cream_img", 0.0f, 0.06f}, {"mixer_img", 0.0f, 0.06f},
};

/// Scene 6 played through and "next" tapped; stops in the loading screen's first frames.
void to_loading(LayeringRun& run) {
  ASSERT_TRUE(run.play(whole_scene6() + "wait 0.6\ntap next\nframes 1"));
  ASSERT_EQ(run.e().scene_index(), 8);
}

/// On to scene 7, its bar in and the arrow at the switch.
void to_oven(LayeringRun& run) {
  to_loading(run);
  ASSERT_TRUE(run.play("wait_until scene == 7 5\nwait_until Arrow.alpha == 1 2"));
}

/// The switch tapped and the baking over: the finale's buttons have arrived.
void to_finale(LayeringRun& run) {
  to_oven(run);
  ASSERT_TRUE(run.play("tap button\nwait_until baked.alpha == 1 9\nwait 1.2"));
}

TEST(Scene7, TheDishArrivesThroughTheLoadingScreenWithEveryPieceAtItsPlace) {
  LayeringRun run;
  to_loading(run);
  // Waiting below the view while the bar fills, the one and only dish.
  SceneObject* bowl = run.e().find("bowl");
  ASSERT_NE(bowl, nullptr);
  EXPECT_NEAR(bowl->world_position().x, -0.69f, 1e-4);
  EXPECT_NEAR(bowl->world_position().y, -7.08f, 1e-4);
  EXPECT_EQ(run.count("bowl"), 1);
  const engine::ObjectHandle carried = bowl->handle();

  ASSERT_TRUE(run.play("wait_until scene == 7 5"));
  EXPECT_EQ(run.count("bowl"), 1);
  bowl = run.e().find("bowl");
  ASSERT_EQ(bowl, run.e().get(carried));
  run.game.frames(1);  // the scene's start has run
  EXPECT_NEAR(bowl->world_position().x, -0.69f, 1e-4);
  EXPECT_NEAR(bowl->world_position().y, -1.08f, 1e-4);
  for (const Inside& in : dish_contents) {
    SCOPED_TRACE(in.name);
    SceneObject* piece = run.e().find(in.name);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), bowl);
    EXPECT_NEAR(piece->local_position().x, in.x, 1e-4);
    EXPECT_NEAR(piece->local_position().y, in.y, 1e-4);
  }
  // Nothing else of scene 6 came along.
  for (const char* left : {"plate", "cream_bowl", "next", "scene6", "Arrow1"}) {
    EXPECT_EQ(run.count(left), 0) << left;
  }
  ASSERT_TRUE(run.play("wait_until Arrow.alpha == 1 2"));
  EXPECT_NEAR(run.obj("Arrow").world_position().y, 0.25f, 1e-4);
  EXPECT_NEAR(run.obj("bar").world_position().y, -2.7f, 1e-4);
}

TEST(Scene7, TheOvenBakesOnceForEightSecondsAndASecondTapDoesNothing) {
  LayeringRun run;
  to_oven(run);
  // The press lands when the switch's button turns itself off.
  ASSERT_TRUE(run.play("pointer down 2.45 0.25\nwait_until button.button.enabled == false 1"));
  const double pressed_at = run.e().clock().time();
  ASSERT_TRUE(run.play("pointer up\nframes 1"));
  SceneObject& door = run.obj("oven_door");
  SceneObject& knob = run.obj("button");
  EXPECT_NEAR(door.local_position().x, -0.66f, 1e-4);
  // Shut over the baking space, at the oven's own size.
  EXPECT_NEAR(door.world_position().x, -0.66f, 1e-3);
  EXPECT_NEAR(door.world_position().y, -0.18f, 1e-3);
  EXPECT_NEAR(door.world_scale().x, 1.0f, 1e-5);
  EXPECT_FALSE(knob.get_component<game::TouchButton>()->enabled());
  EXPECT_EQ(run.obj("Arrow").sprite()->tint.a, 0.0f);
  EXPECT_TRUE(run.obj("oven_sound").sound()->is_playing());
  EXPECT_TRUE(run.obj("steam").particles()->is_playing());

  // Halfway through, a second tap changes nothing: the knob goes on turning from where it was.
  ASSERT_TRUE(run.play("wait 4"));
  const float turned = knob.world_euler().z;
  ASSERT_TRUE(run.play("tap button\nframes 1"));
  EXPECT_LT(knob.world_euler().z, turned);
  EXPECT_NEAR(door.local_position().x, -0.66f, 1e-4);

  ASSERT_TRUE(run.play("wait_until baked.alpha == 1 6"));
  // The 8 s turn starts 0.1 s after the press.
  EXPECT_NEAR(run.e().clock().time() - pressed_at, 8.1, 1.5 / 60.0);
  EXPECT_NEAR(knob.local_euler().z, 360.0f - 66.34f, 1e-3);
  EXPECT_NEAR(run.obj("DepthMask1").world_position().x, 5.52f, 1e-4);
  EXPECT_NEAR(door.local_position().x, -8.11f, 1e-4);
  EXPECT_NEAR(run.obj("bowl").world_position().x, -7.73f, 1e-4);
  EXPECT_NEAR(run.obj("bowl").world_position().y, -7.08f, 1e-4);
  // Neither the open door nor the raw dish shows in the widest or the tallest view.
  const float door_half_width = 2.3f;  // s7_oven_door is 460 px wide
  EXPECT_LT(door.world_position().x + door_half_width, -engine::Camera::envelope_half_width);
  EXPECT_LT(run.obj("bowl").world_position().y + 0.8f, -engine::Camera::envelope_half_height);
  EXPECT_FALSE(run.obj("oven_sound").sound()->is_playing());
  EXPECT_FALSE(run.obj("steam").particles()->is_playing());
  EXPECT_TRUE(run.obj("heat").particles()->is_playing());
  EXPECT_TRUE(run.obj("end_scene").particles()->is_playing());

  // Afterwards too: the oven stays open and the dish baked.
  ASSERT_TRUE(run.play("wait 1.5\ntap button\nwait 1"));
  EXPECT_NEAR(door.local_position().x, -8.11f, 1e-4);
  EXPECT_FALSE(run.obj("oven_sound").sound()->is_playing());
}

TEST(Scene7, TheFinaleButtonsSpringInAndMissionCompletePlaysThreeTimes) {
  LayeringRun run;
  to_oven(run);
  ASSERT_TRUE(run.play("tap button\nwait_until baked.alpha == 1 9"));
  // The door opened in the frame before this one.
  const double opened = run.e().clock().time() - 1.0 / 60.0;
  engine::SoundSource& mission = *run.obj("mission").sound();
  std::vector<std::pair<double, std::uint64_t>> plays;  // (when, how many in that frame)
  std::uint64_t serial = mission.play_serial();
  for (int frame = 0; frame < 90; ++frame) {
    run.game.frames(1);
    if (mission.play_serial() != serial) {
      plays.emplace_back(run.e().clock().time() - opened, mission.play_serial() - serial);
      serial = mission.play_serial();
    }
  }
  // "replay" arrives first, "home" and "rate" together; each arrival starts the praise afresh.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NEAR(plays[0].first, 0.8, 0.02);
  EXPECT_EQ(plays[0].second, 1u);
  EXPECT_NEAR(plays[1].first, 1.0, 0.02);
  EXPECT_EQ(plays[1].second, 2u);
  EXPECT_TRUE(mission.is_playing());
  const struct {
    const char* name;
    float y;
  } buttons[] = {{"home", 1.5f}, {"replay", 0.0f}, {"rate", -1.5f}};
  for (const auto& b : buttons) {
    EXPECT_NEAR(run.obj(b.name).world_position().x, 4.0f, 1e-4) << b.name;
    EXPECT_NEAR(run.obj(b.name).world_position().y, b.y, 1e-4) << b.name;
  }
}

/// The persistent objects named "bowl": the carried dish, if there is one.
int carried_dishes(LayeringRun& run) {
  int n = 0;
  for (SceneObject* o : run.e().objects()) n += o->name() == "bowl" && o->persistent() ? 1 : 0;
  return n;
}

TEST(Scene7, HomeAndReplayLeaveNoDishBehindAndTheNextPlayCarriesAFreshOne) {
  const struct {
    const char* button;
    int scene;
    int bowls;  ///< in the scene opened: the menu has none, scene 1 its own
  } cases[] = {{"home", 0, 0}, {"replay", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    LayeringRun run;
    to_finale(run);
    const engine::ObjectHandle baked_dish = run.e().find("bowl")->handle();
    ASSERT_TRUE(run.play(std::string("tap ") + c.button + "\nframes 2"));
    EXPECT_EQ(run.e().scene_index(), c.scene);
    EXPECT_EQ(run.e().get(baked_dish), nullptr);
    EXPECT_EQ(carried_dishes(run), 0);
    EXPECT_EQ(run.count("bowl"), c.bowls);
    for (const char* piece : {"p1", "pc4", "pieces_2", "mixer_img"}) {
      EXPECT_EQ(run.count(piece), 0) << piece;
    }
    // Layering again fills and carries a new dish, the only one.
    run.e().load_scene(6);
    ASSERT_TRUE(run.play("frames 1\n" + whole_scene6()));
    EXPECT_EQ(carried_dishes(run), 1);
    EXPECT_EQ(run.count("bowl"), 1);
  }
}

TEST(Scene7, NoWayOutOfScenesSixAndSevenLeavesADishWhereItDoesNotBelong) {
  struct Case {
    const char* from;  ///< "6": scene 6 ended with the dish carried; "7": in scene 7 with it
    int to;            ///< the build index opened next (as the loading screen or a jump does)
    int carried;       ///< carried dishes afterwards
    int bowls;         ///< objects named "bowl" afterwards
  };
  const Case cases[] = {
      {"6", 8, 1, 1},  // the way to the oven
      {"6", 7, 1, 1},  // straight into the oven
      {"6", 0, 0, 0}, {"6", 1, 0, 1}, {"6", 6, 0, 1}, {"6", 2, 0, -1},
      {"7", 7, 1, 1},  // scene 7 again: still the one dish
      {"7", 8, 1, 1}, {"7", 0, 0, 0}, {"7", 1, 0, 1}, {"7", 6, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("from ") + c.from + " to " + std::to_string(c.to));
    LayeringRun run;
    if (std::string(c.from) == "7") {
      to_oven(run);
    } else {
      ASSERT_TRUE(run.play(whole_scene6()));
    }
    ASSERT_EQ(carried_dishes(run), 1);
    run.e().load_scene(c.to);
    run.game.frames(2);
    ASSERT_EQ(run.e().scene_index(), c.to);
    EXPECT_EQ(carried_dishes(run), c.carried);
    if (c.bowls >= 0) {
      EXPECT_EQ(run.count("bowl"), c.bowls);
    }
    if (c.carried == 0 && c.bowls == 1) {
      // The scene's own, waiting where it starts.
      EXPECT_FALSE(run.e().find("bowl")->persistent());
      EXPECT_GT(std::abs(run.e().find("bowl")->world_position().x), 2.0f);
    }
  }
}

TEST(Scene7, RateOpensTheStorePageOnlyForAValidPackageNameAndTheFinaleStays) {
  const struct {
    const char* package;  ///< nullptr: no advert service in the run
    int pages;            ///< store pages opened by two presses
  } cases[] = {
      {"com.casserole.cookinggame", 2}, {"casserole", 0}, {"org.game&id=1", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package ? c.package : "no service");
    LayeringRun run;
    engine::RecordingPlatform device;
    run.e().set_platform(&device);
    if (c.package) {
      SceneObject& ads = run.e().create_object("ads");
      ads.add_component<game::MobAdsNetwork>().PackageName = c.package;
    }
    to_finale(run);
    ASSERT_TRUE(run.play("tap rate\nwait 0.5\ntap rate\nwait 0.5"));
    EXPECT_EQ(static_cast<int>(device.opened_urls.size()), c.pages);
    for (const auto& url : device.opened_urls) {
      EXPECT_EQ(url, std::string("market://details?id=") + c.package);
    }
    EXPECT_EQ(run.e().scene_index(), 7);
    EXPECT_NEAR(run.obj("home").world_position().x, 4.0f, 1e-4);
    EXPECT_EQ(run.obj("baked").sprite()->tint.a, 1.0f);
    EXPECT_TRUE(run.obj("home").get_component<game::TouchButton>()->is_active_and_enabled());
    EXPECT_EQ(carried_dishes(run), 1);
  }
}

/// The text of an asset file.
std::string asset(const std::string& relative) {
  std::ifstream in(app::default_assets_dir() + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Scene7, TheBakedDishIsTheMenusCasserole) {
  // The finale's dish is drawn from the same shapes as the casserole on the menu's backdrop, only
  // smaller: every shape of its dish group is one of the backdrop's (line weights aside).
  const std::string baked = asset("sprites/s7_baked.svg");
  const std::string menu = asset("sprites/menu_bg.svg");
  const std::regex weight(R"( stroke-width="[0-9.]+")");
  const std::string menu_shapes = std::regex_replace(menu, weight, "");
  const std::size_t group = baked.find(" scale(0.66)\">");
  ASSERT_NE(group, std::string::npos);
  std::istringstream lines(baked.substr(baked.find('\n', group) + 1));
  int shapes = 0;
  for (std::string line; std::getline(lines, line) && line != "</g>";) {
    EXPECT_NE(menu_shapes.find(std::regex_replace(line, weight, "")), std::string::npos) << line;
    ++shapes;
  }
  EXPECT_GT(shapes, 20);
}

}  // namespace
