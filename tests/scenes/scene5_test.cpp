// Cooking scene 5 played through the pointer: three eggs cracked into the bowl in any order, the
// cream cheese tipped in, the mixer run until the batter shows, the scene's edge cases and its
// geometry.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/kit/attention.h"
#include "game/scenes/scene5/s5_drag.h"
#include "game/scenes/scene5/scene5.h"
#include "tests/support/played_scene.h"
#include "tests/support/step_probe.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::GameManager;

/// Somewhere over the bowl, inside the drop zone.
constexpr Vec2 over_bowl{-0.5f, 0.2f};

/// Some of the scene's steps, counted (and timed) on the scene script's object.
constexpr std::string_view counted_steps[] = {"cake_in", "stop_anim", "show_next", "show_ad"};
using Probe = test_support::StepProbe<counted_steps>;

class Scene5 : public test_support::PlayedScene {
 protected:
  void SetUp() override {
    load_fresh(5);
    probe_ = &obj("scene5").add_component<Probe>();
  }

  bool draggable(std::string_view name) { return obj(name).get_component<game::s5_drag>(); }
  const GameManager& gm() { return GameManager::instance(); }
  float marker_x() { return obj("DepthMask1").world_position().x; }

  [[nodiscard]] bool eggs_wait() {
    return run_until([&] { return draggable("egg1") && draggable("egg3"); }, 3);
  }
  /// Cracks the eggs in this order, each one once the one before is done.
  [[nodiscard]] bool crack(std::initializer_list<int> order) {
    for (int n : order) {
      const std::string egg = "egg" + std::to_string(n);
      drag(egg, {over_bowl});
      if (draggable(egg)) return false;
      if (!run_until([&] { return alpha(egg) == 0.0f; }, 1.5)) return false;
    }
    return true;
  }
  [[nodiscard]] bool cheese_waits() {
    return eggs_wait() && crack({1, 2, 3}) && run_until([&] { return draggable("cake_plate"); }, 3);
  }
  [[nodiscard]] bool mixer_waits() {
    if (!cheese_waits()) return false;
    drag("cake_plate", {over_bowl});
    return run_until([&] { return draggable("mixer"); }, 4);
  }

  Probe* probe_ = nullptr;
};

TEST_F(Scene5, ThreeEggsTheCheeseAndTheMixerLeadToSceneSix) {
  ASSERT_TRUE(eggs_wait());
  EXPECT_LOCAL_AT(obj("bowl"), -0.5f, -0.56f);
  EXPECT_LOCAL_AT(obj("bar"), 0.0f, -2.76f);
  EXPECT_LOCAL_AT(obj("egg_plate"), 3.43f, -1.02f);
  EXPECT_TRUE(draggable("egg2"));

  // An egg over the bowl sits on its rim, cracks, its yolk spreads and its shell goes.
  drag("egg2", {over_bowl}, false);
  EXPECT_FALSE(draggable("egg2"));
  EXPECT_LOCAL_AT(obj("egg2"), -3.94f, 1.18f);
  EXPECT_EQ(draw_order("egg2"), 12);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_EQ(log_count("egg2"), 1);
  EXPECT_TRUE(obj("egg2").animator()->is_playing());
  EXPECT_TRUE(obj("egg_sound").sound()->is_playing());
  release_at(over_bowl);
  ASSERT_TRUE(run_until([&] { return alpha("egg2") == 0.0f; }, 1));
  EXPECT_EQ(obj("spread_2").local_scale().x, 1.0f);
  EXPECT_TRUE(gm().egg2_check);
  EXPECT_EQ(obj("egg2").sprite()->picture(), "s5_egg_3");

  ASSERT_TRUE(crack({1, 3}));
  ASSERT_TRUE(run_until([&] { return draggable("cake_plate"); }, 3));
  EXPECT_LOCAL_AT(obj("egg_plate"), 7.29f, -1.02f);
  EXPECT_LOCAL_AT(obj("cake_plate"), 3.43f, -1.02f);
  EXPECT_EQ(log_count("True"), 1);

  // The plate tips the cheese into the bowl and leaves still tipped.
  drag("cake_plate", {over_bowl});
  EXPECT_LOCAL_AT(obj("cake_plate"), 1.25f, 0.8f);
  EXPECT_EQ(draw_order("cake_plate"), 12);
  EXPECT_EQ(draw_order("cake"), 13);
  ASSERT_TRUE(run_until([&] { return draggable("mixer"); }, 4));
  EXPECT_LOCAL_AT(obj("cake_plate"), 7.29f, -1.02f);
  EXPECT_NEAR(obj("cake_plate").local_euler().z, 36.26f, 1e-3);
  EXPECT_NEAR(marker_x(), 4.4f, 1e-4);
  EXPECT_LOCAL_AT(obj("mixer"), -3.78f, 0.0f);

  // The mixer runs, and whirrs, until the yolks and the cheese are gone into the batter.
  drag("mixer", {over_bowl}, false);
  EXPECT_LOCAL_AT(obj("mixer"), -0.48f, 0.19f);
  EXPECT_TRUE(obj("mixer").animator()->is_playing());
  EXPECT_TRUE(obj("mixer").sound()->is_playing());
  release_at(over_bowl);
  ASSERT_TRUE(run_until([&] { return probe_->calls("show_ad") == 1; }, 8));
  EXPECT_FALSE(obj("mixer").animator()->is_playing());
  EXPECT_FALSE(obj("mixer").sound()->is_playing());
  EXPECT_LOCAL_AT(obj("mixer"), -5.94f, 1.68f);
  EXPECT_NEAR(marker_x(), 5.52f, 1e-4);
  EXPECT_WORLD_AT(obj("next"), 3.5f, -1.3f);
  EXPECT_TRUE(obj("did_it").sound()->is_playing());
  EXPECT_TRUE(obj("end_scene").particles()->is_playing());
  tap("next");
  frames(1);
  EXPECT_EQ(e().scene_index(), 6);
}

TEST_F(Scene5, TheMarkerGoesWhereEachEggsNumberSends) {
  struct Case {
    std::array<int, 3> order;
    std::array<float, 3> marker;
  };
  const Case cases[] = {
      {{3, 1, 2}, {3.3f, 1.1f, 2.2f}},
      {{1, 2, 3}, {1.1f, 2.2f, 3.3f}},
      {{2, 3, 1}, {2.2f, 3.3f, 1.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order[0]) + std::to_string(c.order[1]) +
                 std::to_string(c.order[2]));
    load_fresh(5);
    ASSERT_TRUE(eggs_wait());
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string egg = "egg" + std::to_string(c.order[i]);
      const int logged = log_count(egg);
      ASSERT_TRUE(crack({c.order[i]}));
      seconds(0.2);
      EXPECT_NEAR(marker_x(), c.marker[i], 1e-4) << "after " << egg;
      EXPECT_EQ(log_count(egg), logged + 1);
    }
  }
}

TEST_F(Scene5, TheEggPlateLeavesOnceWhenTheLastShellIsGone) {
  ASSERT_TRUE(eggs_wait());
  ASSERT_TRUE(crack({1, 2}));
  drag("egg3", {over_bowl});
  // The third egg's flag comes 0.7 s after its drop (0.2 s delay, 0.5 s spread); until then the
  // plate stays where it is.
  const Vec3 resting = obj("egg_plate").local_position();
  ASSERT_TRUE(run_until([&] { return gm().egg3_check; }, 1));
  EXPECT_EQ(obj("egg_plate").local_position().x, resting.x);
  EXPECT_FALSE(obj("stars").particles()->is_playing());
  EXPECT_EQ(log_count("True"), 0);
  frames(1);
  EXPECT_EQ(log_count("True"), 1);
  EXPECT_TRUE(obj("stars").particles()->is_playing());
  ASSERT_TRUE(run_until([&] { return draggable("cake_plate"); }, 2));
  seconds(5.0);
  EXPECT_EQ(probe_->calls("cake_in"), 1);
  EXPECT_EQ(log_count("True"), 1);
  EXPECT_LOCAL_AT(obj("cake_plate"), 3.43f, -1.02f);
}

TEST_F(Scene5, EnteringAgainWaitsForItsOwnThreeEggs) {
  ASSERT_TRUE(cheese_waits());
  ASSERT_TRUE(gm().egg1_check && gm().egg2_check && gm().egg3_check);
  load(5);
  frames(1);
  EXPECT_FALSE(gm().egg1_check || gm().egg2_check || gm().egg3_check);
  ASSERT_TRUE(eggs_wait());
  seconds(2.0);
  EXPECT_LOCAL_AT(obj("egg_plate"), 3.43f, -1.02f);
  EXPECT_FALSE(draggable("cake_plate"));
  ASSERT_TRUE(crack({2}));
  EXPECT_LOCAL_AT(obj("egg_plate"), 3.43f, -1.02f);
}

TEST_F(Scene5, BreakInIgnoresAnyNameButTheEggs) {
  ASSERT_TRUE(eggs_wait());
  auto* script = obj("scene5").get_component<game::scene5>();
  const std::size_t lines = e().log().lines().size();
  for (const char* name : {"egg4", "Egg1", "egg", "", "cake_plate", " egg1"}) {
    script->break_in(name);
  }
  seconds(1.0);
  EXPECT_EQ(e().log().lines().size(), lines);
  EXPECT_NEAR(marker_x(), obj("bar").world_position().x - 3.0f, 1e-4);
  for (const char* spread : {"spread_1", "spread_2", "spread_3"}) {
    EXPECT_EQ(obj(spread).local_scale().x, 0.0f) << spread;
  }
}

TEST_F(Scene5, TheCheeseEndsInTheBowlLevelAndMovesWithIt) {
  ASSERT_TRUE(cheese_waits());
  drag("cake_plate", {over_bowl});
  ASSERT_TRUE(run_until([&] { return draggable("mixer"); }, 4));
  SceneObject& cheese = obj("cake");
  EXPECT_EQ(cheese.parent(), &obj("bowl"));
  EXPECT_LOCAL_AT(cheese, 0.1f, 0.03f);
  seconds(0.5);  // its turn back to level takes 1 s, half a second longer than the move
  EXPECT_NEAR(cheese.local_euler().z, 0.0f, 1e-3);
  const Vec3 before = cheese.world_position();
  obj("bowl").set_local_position(obj("bowl").local_position() + Vec3{0.5f, 0.25f, 0.0f});
  EXPECT_WORLD_AT(cheese, before.x + 0.5f, before.y + 0.25f);
}

TEST_F(Scene5, TheBatterIsFullAt4sAndTheShrinksEndAt52sWithOneShowNext) {
  ASSERT_TRUE(mixer_waits());
  // Into the bowl a frame at a time, to know the frame of the drop.
  const Vec3 start = obj("mixer").collider_centre();
  mouse(engine::InputEvent::Kind::mouse_down, {start.x, start.y});
  frames(1);
  std::int64_t dropped = -1;
  for (int i = 1; i <= 30 && dropped < 0; ++i) {
    const float t = static_cast<float>(i) / 30.0f;
    mouse(engine::InputEvent::Kind::mouse_move,
          {start.x + (over_bowl.x - start.x) * t, start.y + (over_bowl.y - start.y) * t});
    frames(1);
    if (!draggable("mixer")) dropped = e().clock().frame();
  }
  ASSERT_GE(dropped, 0);
  release_at(over_bowl);
  const auto at = [&](double s) {
    return dropped + static_cast<std::int64_t>(std::lround(s * 60.0));
  };
  // The batter grows from nothing, in 4 s, and stays.
  frames(static_cast<int>(at(4.0) - e().clock().frame() - 1));
  EXPECT_LT(obj("mix").local_scale().x, 1.0f);
  frames(1);
  EXPECT_EQ(obj("mix").local_scale().x, 1.0f);
  EXPECT_EQ(obj("mix").local_scale().y, 1.0f);
  // The three yolks and the cheese end together, 0.2 s later than 5 s, and each end calls
  // stop_anim: four calls in one frame, one show_next.
  frames(static_cast<int>(at(5.2) - e().clock().frame() - 1));
  EXPECT_GT(obj("cake").local_scale().x, 0.0f);
  EXPECT_TRUE(probe_->frames_of("stop_anim").empty());
  frames(1);
  for (const char* gone : {"spread_1", "spread_2", "spread_3", "cake"}) {
    EXPECT_EQ(obj(gone).local_scale().x, 0.0f) << gone;
  }
  const std::vector<std::int64_t> stop_anim = probe_->frames_of("stop_anim");
  ASSERT_EQ(stop_anim.size(), 4u);
  for (std::int64_t f : stop_anim) EXPECT_EQ(f, stop_anim[0]);
  EXPECT_FALSE(obj("mixer").animator()->is_playing());
  ASSERT_TRUE(run_until([&] { return probe_->calls("show_ad") > 0; }, 2));
  seconds(2.0);
  EXPECT_EQ(probe_->calls("show_next"), 1);
  EXPECT_EQ(probe_->calls("show_ad"), 1);
  EXPECT_EQ(probe_->frames_of("stop_anim").size(), 4u);
  EXPECT_EQ(obj("mix").local_scale().x, 1.0f);
}

TEST_F(Scene5, ItemsDropOnlyStrictlyInsideTheBowlsZone) {
  struct Case {
    std::vector<Vec2> path;  ///< from the plate, around the zone and onto a point by a bound
    bool dropped;
  };
  // The eggs rest on the plate at no round number, so they are tested a hair beyond the bounds
  // rather than on them.
  const Case cases[] = {
      {{{4.0f, 0.2f}, {1.411f, 0.2f}}, false},
      {{{4.0f, 0.2f}, {1.4f, 0.2f}}, true},
      {{{4.0f, 2.5f}, {-0.5f, 2.5f}, {-0.5f, 1.401f}}, false},
      {{{4.0f, 2.5f}, {-0.5f, 2.5f}, {-0.5f, 1.39f}}, true},
      {{{4.0f, 2.5f}, {-4.0f, 2.5f}, {-4.0f, 0.2f}, {-2.411f, 0.2f}}, false},
      {{{4.0f, 2.5f}, {-4.0f, 2.5f}, {-4.0f, 0.2f}, {-2.4f, 0.2f}}, true},
      {{{4.0f, -2.5f}, {-0.5f, -2.5f}, {-0.5f, -0.941f}}, false},
      {{{4.0f, -2.5f}, {-0.5f, -2.5f}, {-0.5f, -0.93f}}, true},
  };
  for (const Case& c : cases) {
    const Vec2 end = c.path.back();
    SCOPED_TRACE(std::to_string(end.x) + ", " + std::to_string(end.y));
    load_fresh(5);
    ASSERT_TRUE(eggs_wait());
    drag("egg1", c.path, false);
    EXPECT_EQ(draggable("egg1"), !c.dropped);
    if (!c.dropped) {
      // Still held, following the pointer.
      EXPECT_NEAR(obj("egg1").world_position().x, end.x, 1e-5);
      EXPECT_NEAR(obj("egg1").world_position().y, end.y, 1e-5);
    } else {
      // Wherever in the zone it was let go, it sits at the same place over the rim.
      EXPECT_LOCAL_AT(obj("egg1"), -3.94f, 1.18f);
    }
    release_at(end);
  }
}

TEST_F(Scene5, AnItemLetGoOutsideGoesBackAndPulsesAgain) {
  struct Case {
    const char* item;
    int order;  ///< its draw order at rest
  };
  const Case cases[] = {{"egg3", 12}, {"cake_plate", 10}, {"mixer", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    load_fresh(5);
    if (std::string_view(c.item) == "egg3") {
      ASSERT_TRUE(eggs_wait());
    } else if (std::string_view(c.item) == "cake_plate") {
      ASSERT_TRUE(cheese_waits());
    } else {
      ASSERT_TRUE(mixer_waits());
    }
    seconds(0.3);
    SceneObject& item = obj(c.item);
    const Vec3 rest = item.world_position();
    // Up and over to the right, never through the bowl's zone.
    drag(c.item, {{rest.x, 2.5f}, {3.0f, 2.5f}}, false);
    EXPECT_EQ(draw_order(c.item), 20);
    EXPECT_EQ(alpha("Arrow"), 1.0f);
    EXPECT_WORLD_AT(obj("Arrow"), -0.47f, obj("Arrow").world_position().y);
    const float held = item.local_scale().x;
    frames(5);
    EXPECT_EQ(item.local_scale().x, held);  // the pulse holds while the item is held
    release_at({3.0f, 2.5f});
    EXPECT_WORLD_AT(item, rest.x, rest.y);
    EXPECT_EQ(draw_order(c.item), c.order);
    EXPECT_EQ(alpha("Arrow"), 0.0f);
    frames(5);
    EXPECT_NE(item.local_scale().x, held);
    EXPECT_TRUE(draggable(c.item));
    if (std::string_view(c.item) == "cake_plate") {
      EXPECT_EQ(draw_order("cake"), 21);  // what the press gave it is not taken back
    }
  }
}

TEST_F(Scene5, NextOpensSceneSixWhateverTheChainHasDone) {
  frames(2);
  obj("scene5").get_component<game::scene5>()->next();
  frames(1);
  EXPECT_EQ(e().scene_index(), 6);
}

/// Where things are inside the pictures (pixels of the SVG, 100 to a world unit, y down).
namespace art {
constexpr float px = 0.01f;
// s5_bowl.svg, 250 x 150: the rim's middle line and its half width; the opening's half height.
constexpr float rim = (75 - 50) * px;
constexpr float rim_half_width = 118 * px;
constexpr float opening_half_height = 24 * px;
// s5_mixer_*.svg, 95 x 150: the tips of the beaters and the top of the handle.
constexpr float beater_tips = (75 - 148) * px;
constexpr float handle_top = (75 - 6) * px;
// s5_hook.svg, 34 x 30: the bottom of its bend.
constexpr float hook_bend = (15 - 23) * px;
}  // namespace art

TEST_F(Scene5, TheGeometryPlays) {
  ASSERT_TRUE(eggs_wait());
  const Vec3 bowl = obj("bowl").world_position();
  const float rim = bowl.y + art::rim;
  // A dropped egg sits over the bowl, just above its rim.
  drag("egg1", {over_bowl});
  const SceneObject& egg = obj("egg1");
  const float egg_half_height = 0.5f * 0.72f;
  EXPECT_NEAR(egg.world_position().x, bowl.x, 0.3f);
  EXPECT_GT(egg.world_position().y - egg_half_height, rim - 0.05f);
  EXPECT_LT(egg.world_position().y - egg_half_height, rim + 0.3f);
  // The yolk lies inside the opening.
  ASSERT_TRUE(crack({2, 3}));
  for (const char* spread : {"spread_1", "spread_2", "spread_3"}) {
    const Vec3 s = obj(spread).world_position();
    EXPECT_LT(std::abs(s.x - bowl.x), art::rim_half_width - 0.3f) << spread;
    EXPECT_LT(std::abs(s.y - rim), art::opening_half_height) << spread;
  }
  // The plates wait, and leave, beyond the widest screen.
  ASSERT_TRUE(run_until([&] { return draggable("cake_plate"); }, 3));
  const auto beyond_right = [](const SceneObject& o) {
    const float half_width = o.sprite()->size.x * 0.5f * o.world_scale().x;
    return o.world_position().x - half_width > engine::Camera::envelope_half_width + 0.2f;
  };
  EXPECT_TRUE(beyond_right(obj("egg_plate")));
  drag("cake_plate", {over_bowl});
  ASSERT_TRUE(run_until([&] { return draggable("mixer"); }, 4));
  // Tipped, the plate is wider on screen: half its width and half its height, turned.
  const SceneObject& plate = obj("cake_plate");
  const float a = plate.world_euler().z * 3.14159265f / 180.0f;
  const engine::Vec2 size{plate.sprite()->size.x * plate.world_scale().x,
                          plate.sprite()->size.y * plate.world_scale().y};
  const float half = 0.5f * (size.x * std::cos(a) + size.y * std::sin(a));
  EXPECT_GT(plate.world_position().x - half, engine::Camera::envelope_half_width + 0.2f);
  // The cheese sits in the opening.
  EXPECT_LT(std::abs(obj("cake").world_position().y - rim), art::opening_half_height + 0.05f);

  // The mixer's beaters reach into the bowl; put away, it hangs from the hook under the shelf.
  drag("mixer", {over_bowl});
  const Vec3 mixer = obj("mixer").world_position();
  EXPECT_LT(mixer.y + art::beater_tips, rim);
  EXPECT_GT(mixer.y + art::beater_tips, bowl.y - 0.5f);
  ASSERT_TRUE(run_until([&] { return probe_->calls("show_next") == 1; }, 8));
  const Vec3 hung = obj("mixer").world_position();
  const Vec3 hook = obj("hook").world_position();
  EXPECT_NEAR(hung.x, hook.x, 0.1f);
  EXPECT_NEAR(hung.y + art::handle_top, hook.y + art::hook_bend, 0.08f);
  EXPECT_GT(hung.x - 0.5f * obj("mixer").sprite()->size.x, -engine::Camera::design_half_width);
}

}  // namespace
