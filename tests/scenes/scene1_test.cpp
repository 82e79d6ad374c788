// Cooking scene 1 played through the pointer, as a player plays it: the real scene data from the
// assets folder, mouse events queued in screen pixels, frames of 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/kit/touch_button.h"
#include "game/scenes/scene1/s1_drag.h"
#include "tests/support/played_scene.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

/// The moments of the scene at which the player has something to do, in the order they come.
enum class Stage {
  bowl_draggable,    ///< the pot pulses on the counter
  bowl_on_stove,     ///< the pot is dropped on the stove; the knob arrow is armed
  kettle_draggable,  ///< the fire is lit; the kettle pulses
  plate_draggable,   ///< the water is in; the plate of pasta pulses
  spoon_draggable,   ///< the pasta is in; the spoon pulses
  stir_armed,        ///< the spoon stands in the pot; the arrow asks for the stirring
  stove_off_armed,   ///< the spoon is back on its hook; the second knob arrow is armed
  next_arrived,      ///< the fire is off; "next" has slid in
};

/// Scene 1 loaded from the game's own assets, and a player's hand on the mouse.
class Scene1 : public test_support::PlayedScene {
 protected:
  void SetUp() override { load(1); }

  bool draggable(std::string_view name) { return obj(name).get_component<game::s1_drag>(); }

  /// Plays on from wherever the scene is until `target` is reached.
  [[nodiscard]] bool play_to(Stage target) {
    const test_support::Move<Stage> moves[] = {
        {Stage::bowl_draggable, "the pot comes in",
         [&] { return run_until([&] { return draggable("bowl"); }, 3); }},
        {Stage::bowl_on_stove, "the pot goes onto the stove",
         [&] {
           drag("bowl", {{-2.27f, -0.8f}});
           return button("Arrow1").enabled();
         }},
        {Stage::kettle_draggable, "the knob lights the fire",
         [&] {
           seconds(0.5);
           tap("Arrow1");
           return run_until([&] { return draggable("water_kettle"); }, 3);
         }},
        {Stage::plate_draggable, "the kettle pours",
         [&] {
           drag("water_kettle", {{-1.2f, 0.2f}});
           return run_until([&] { return draggable("plate"); }, 8);
         }},
        {Stage::spoon_draggable, "the plate tips the pasta in",
         [&] {
           drag("plate", {{-1.4f, 0.5f}});
           return run_until([&] { return draggable("spoon"); }, 4);
         }},
        {Stage::stir_armed, "the spoon goes in",
         [&] {
           drag("spoon", {{-1.6f, 0.2f}});
           return button("Arrow1").enabled();
         }},
        {Stage::stove_off_armed, "the spoon stirs",
         [&] {
           seconds(0.5);
           tap("Arrow1");
           return run_until([&] { return button("Arrow2").enabled(); }, 5);
         }},
        {Stage::next_arrived, "the knob turns the fire off",
         [&] {
           seconds(0.5);
           tap("Arrow2");
           return run_until([&] { return obj("well_done").sound()->is_playing(); }, 2);
         }},
    };
    return test_support::play_moves<Stage>(moves, target, next_move_);
  }

  std::size_t next_move_ = 0;
};

TEST_F(Scene1, FourDropsAndThreeTapsLeadToSceneTwo) {
  ASSERT_TRUE(play_to(Stage::bowl_draggable));
  EXPECT_WORLD_AT(obj("stove"), -2.27f, -1.47f);
  EXPECT_WORLD_AT(obj("bowl"), 2.53f, -1.5f);
  EXPECT_FALSE(button("Arrow1").enabled());
  EXPECT_FALSE(button("Arrow2").enabled());

  ASSERT_TRUE(play_to(Stage::bowl_on_stove));
  EXPECT_EQ(draw_order("bowl"), 20);
  EXPECT_EQ(draw_order("front"), 25);
  EXPECT_EQ(draw_order("water_img"), 21);
  EXPECT_EQ(draw_order("mix"), 22);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_EQ(obj("bowl").collider(), nullptr);
  EXPECT_EQ(obj("bowl").get_component<game::ScaleBtnEffect>(), nullptr);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  EXPECT_EQ(button("Arrow1").TouchDown, "stove_btn");
  seconds(1.0);
  EXPECT_WORLD_AT(obj("bowl"), -2.27f, -0.71f);

  ASSERT_TRUE(play_to(Stage::kettle_draggable));
  EXPECT_EQ(alpha("fire"), 1.0f);
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  EXPECT_WORLD_AT(obj("DepthMask"), 1.0f, obj("DepthMask").world_position().y);
  EXPECT_WORLD_AT(obj("water_kettle"), 2.37f, -0.9f);

  ASSERT_TRUE(play_to(Stage::plate_draggable));
  EXPECT_NEAR(obj("water_img").local_scale().x, 1.0f, 1e-5);
  EXPECT_NEAR(obj("water_img").local_scale().y, 1.0f, 1e-5);
  EXPECT_FALSE(obj("water").particles()->is_playing());
  EXPECT_WORLD_AT(obj("water_kettle"), game::done_x, -0.9f);
  EXPECT_NEAR(obj("water_kettle").world_euler().z, 0.0f, 1e-4);
  EXPECT_NEAR(obj("DepthMask").world_position().x, 2.0f, 1e-4);
  EXPECT_WORLD_AT(obj("plate"), 2.37f, -1.63f);

  ASSERT_TRUE(play_to(Stage::spoon_draggable));
  EXPECT_EQ(obj("pc1").parent(), &obj("bowl"));
  EXPECT_EQ(obj("pc2").parent(), &obj("bowl"));
  EXPECT_LOCAL_AT(obj("pc1"), -0.26f, 0.24f);
  EXPECT_LOCAL_AT(obj("pc2"), 0.17f, 0.23f);
  EXPECT_EQ(draw_order("pc1"), 23);
  EXPECT_EQ(draw_order("pc2"), 23);
  EXPECT_TRUE(obj("hot_particles1").particles()->is_playing());
  EXPECT_WORLD_AT(obj("plate"), game::done_x, -1.58f);
  EXPECT_NEAR(obj("DepthMask").world_position().x, 3.0f, 1e-4);
  EXPECT_WORLD_AT(obj("spoon"), 2.37f, -1.63f);

  ASSERT_TRUE(play_to(Stage::stir_armed));
  EXPECT_EQ(alpha("spoon2"), 1.0f);
  EXPECT_EQ(alpha("spoon"), 0.0f);
  EXPECT_EQ(draw_order("spoon2"), 20);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  EXPECT_EQ(button("Arrow1").TouchDown, "rotate_spoon");

  ASSERT_TRUE(play_to(Stage::stove_off_armed));
  EXPECT_LE(alpha("water_img"), 0.0f);
  EXPECT_FALSE(obj("spoon2").animator()->is_playing());
  EXPECT_LOCAL_AT(obj("spoon2"), -3.75f, 2.06f);
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  seconds(0.5);
  EXPECT_NEAR(obj("DepthMask").world_position().x, 4.0f, 1e-4);

  ASSERT_TRUE(play_to(Stage::next_arrived));
  EXPECT_EQ(alpha("fire"), 0.0f);
  EXPECT_EQ(alpha("Arrow2"), 0.0f);
  EXPECT_FALSE(button("Arrow2").enabled());
  EXPECT_WORLD_AT(obj("next"), 3.5f, -1.3f);
  EXPECT_NEAR(obj("DepthMask").world_position().x, 5.5f, 1e-4);
  EXPECT_TRUE(obj("audio1").sound()->is_playing());
  EXPECT_TRUE(obj("end_scene").particles()->is_playing());

  tap("next");
  frames(1);
  EXPECT_EQ(e().scene_index(), 2);
}

TEST_F(Scene1, TheProgressMarkerMovesOnceForEachTask) {
  const struct {
    Stage after;
    float x;
  } cases[] = {
      {Stage::kettle_draggable, 1.0f}, {Stage::plate_draggable, 2.0f},
      {Stage::spoon_draggable, 3.0f},  {Stage::stove_off_armed, 4.0f},
      {Stage::next_arrived, 5.5f},
  };
  const float start = obj("DepthMask").world_position().x;
  EXPECT_LT(start, 1.0f);
  for (const auto& c : cases) {
    ASSERT_TRUE(play_to(c.after));
    seconds(0.6);  // the slide takes 0.5 s
    EXPECT_NEAR(obj("DepthMask").world_position().x, c.x, 1e-4);
  }
}

TEST_F(Scene1, TheKnobArrowDoesNothingBeforeThePotIsOnTheStove) {
  const Vec2 knob_arrow{-1.32f, -2.28f};
  frames(5);  // the stove is still sliding in
  tap_at(knob_arrow);
  ASSERT_TRUE(play_to(Stage::bowl_draggable));
  tap_at(knob_arrow);
  seconds(2.0);
  EXPECT_EQ(alpha("fire"), 0.0f);
  EXPECT_EQ(button("Arrow1").TouchDown, "stove_btn");
  EXPECT_WORLD_AT(obj("water_kettle"), 9.6f, -0.9f);  // still waiting where it was parked
  // Once the pot is on, the same tap lights the fire.
  ASSERT_TRUE(play_to(Stage::bowl_on_stove));
  seconds(0.5);
  tap_at(knob_arrow);
  EXPECT_EQ(alpha("fire"), 1.0f);
}

TEST_F(Scene1, TheKnobArrowWaitsHiddenForTheSpoon) {
  const Stage waiting[] = {Stage::kettle_draggable, Stage::plate_draggable, Stage::spoon_draggable};
  for (Stage stage : waiting) {
    ASSERT_TRUE(play_to(stage));
    SCOPED_TRACE(static_cast<int>(stage));
    SceneObject& arrow = obj("Arrow1");
    EXPECT_LOCAL_AT(arrow, -6.02f, -0.51f);
    EXPECT_EQ(alpha("Arrow1"), 0.0f);
    EXPECT_FALSE(button("Arrow1").enabled());
    EXPECT_EQ(button("Arrow1").TouchDown, "rotate_spoon");
    // Taps where it hides and on the knob start nothing.
    tap_at({-6.02f, -0.51f});
    tap_at({-1.32f, -2.28f});
    EXPECT_FALSE(obj("spoon2").animator()->is_playing());
    EXPECT_EQ(alpha("water_img"), 1.0f);
  }
  ASSERT_TRUE(play_to(Stage::stir_armed));
  EXPECT_TRUE(button("Arrow1").enabled());
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  // It swings about its new place, pointing at the spoon.
  float min_x = 1e9f, max_x = -1e9f;
  for (int i = 0; i < 70; ++i) {
    frames(1);
    const Vec3 p = obj("Arrow1").world_position();
    EXPECT_NEAR(p.y, 0.36f, 1e-4);
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
  }
  EXPECT_NEAR(min_x, -2.24f, 0.01f);
  EXPECT_NEAR(max_x, -2.04f, 0.01f);
}

TEST_F(Scene1, StirringFadesTheWaterIntoTheSauceIn112Steps) {
  ASSERT_TRUE(play_to(Stage::stir_armed));
  ASSERT_EQ(alpha("water_img"), 1.0f);
  ASSERT_EQ(alpha("mix"), 0.0f);
  seconds(0.5);
  tap("Arrow1");
  EXPECT_TRUE(obj("spoon2").animator()->is_playing());
  EXPECT_FALSE(button("Arrow1").enabled());
  EXPECT_EQ(alpha("Arrow1"), 0.0f);

  int fades = 0;
  float last = alpha("water_img");
  ASSERT_TRUE(run_until(
      [&] {
        if (alpha("water_img") != last) ++fades;
        last = alpha("water_img");
        return last <= 0.0f;
      },
      5));
  EXPECT_EQ(fades, 112);
  EXPECT_LT(alpha("water_img"), 0.0f);
  EXPECT_GT(alpha("water_img"), -0.009f);
  EXPECT_NEAR(alpha("mix"), 112 * 0.009f, 1e-4);
  EXPECT_NEAR(alpha("pc1"), 1.0f - 112 * 0.002f, 1e-4);
  EXPECT_NEAR(alpha("pc2"), 1.0f - 112 * 0.002f, 1e-4);

  // Nothing fades further; half a second later the spoon stops and goes back to its hook.
  const float water = alpha("water_img");
  seconds(0.45);
  EXPECT_EQ(alpha("water_img"), water);
  EXPECT_TRUE(obj("spoon2").animator()->is_playing());
  seconds(0.1);
  EXPECT_FALSE(obj("spoon2").animator()->is_playing());
}

TEST_F(Scene1, TheKettleTurnsBackBeforeItLeaves) {
  ASSERT_TRUE(play_to(Stage::kettle_draggable));
  drag("water_kettle", {{-1.2f, 0.2f}});
  SceneObject& kettle = obj("water_kettle");
  EXPECT_LOCAL_AT(kettle, -0.72f, 0.7f);
  seconds(1.0);
  EXPECT_NEAR(kettle.world_euler().z, 50.22f, 1e-3);
  // The water has risen when the kettle starts to turn back.
  ASSERT_TRUE(run_until([&] { return obj("water_img").local_scale().x == 1.0f; }, 3));
  seconds(0.95);
  EXPECT_NEAR(kettle.world_euler().z, 50.22f, 1e-3);
  seconds(0.5);
  const float halfway = kettle.world_euler().z;
  EXPECT_LT(halfway, 50.0f);
  EXPECT_LOCAL_AT(kettle, -0.72f, 0.7f);
  seconds(0.6);
  EXPECT_NEAR(kettle.world_euler().z, 0.0f, 1e-4);
  // It stays put half a second more, then slides off to the right.
  seconds(0.4);
  EXPECT_LOCAL_AT(kettle, -0.72f, 0.7f);
  seconds(0.7);
  EXPECT_WORLD_AT(kettle, game::done_x, -0.9f);
}

TEST_F(Scene1, ItemsDropOnlyStrictlyInsideTheirZone) {
  struct Case {
    Stage stage;
    const char* item;
    std::initializer_list<Vec2> path;
    bool dropped;
  };
  const Case cases[] = {
      // The pot and the kettle share the zone over the stove.
      {Stage::bowl_draggable, "bowl", {{-0.47f, 0.0f}}, false},
      {Stage::bowl_draggable, "bowl", {{-0.48f, 0.0f}}, true},
      {Stage::bowl_draggable, "bowl", {{1.0f, 0.38f}, {-2.0f, 0.38f}}, false},
      {Stage::bowl_draggable, "bowl", {{1.0f, -1.77f}, {-2.0f, -1.77f}}, false},
      {Stage::bowl_draggable, "bowl", {{1.0f, -1.76f}, {-2.0f, -1.76f}}, true},
      {Stage::bowl_draggable, "bowl", {{1.0f, 2.0f}, {-3.83f, 2.0f}, {-3.83f, 0.0f}}, false},
      {Stage::bowl_draggable, "bowl", {{1.0f, 2.0f}, {-3.82f, 2.0f}, {-3.82f, 0.0f}}, true},
      {Stage::kettle_draggable, "water_kettle", {{-0.3f, 0.0f}}, false},
      {Stage::kettle_draggable, "water_kettle", {{1.0f, 0.6f}, {-2.0f, 0.6f}}, false},
      {Stage::kettle_draggable, "water_kettle", {{-0.5f, 0.0f}}, true},
      // The plate and the spoon share a larger one, up to x 0.1 and y 1.08.
      {Stage::plate_draggable, "plate", {{-0.3f, 0.0f}}, true},
      {Stage::plate_draggable, "plate", {{1.0f, 1.08f}, {-2.0f, 1.08f}}, false},
      {Stage::plate_draggable, "plate", {{1.0f, 1.0f}, {-2.0f, 1.0f}}, true},
      {Stage::spoon_draggable, "spoon", {{0.1f, 0.0f}}, false},
      {Stage::spoon_draggable, "spoon", {{0.09f, 0.0f}}, true},
  };
  for (const Case& c : cases) {
    const Vec2 end = *(c.path.end() - 1);
    SCOPED_TRACE(std::string(c.item) + " to " + std::to_string(end.x) + ", " +
                 std::to_string(end.y));
    next_move_ = 0;
    SetUp();
    ASSERT_TRUE(play_to(c.stage));
    drag(c.item, c.path, false);
    if (!c.dropped) {
      // The item really is on the bound (no rounding on the way from the pointer).
      EXPECT_EQ(obj(c.item).world_position().x, end.x);
      EXPECT_EQ(obj(c.item).world_position().y, end.y);
      frames(1);
    }
    EXPECT_EQ(draggable(c.item), !c.dropped);
    mouse(engine::InputEvent::Kind::mouse_up, end);
    frames(1);
  }
}

TEST_F(Scene1, ARejectedItemGoesBackButItsContentsStayOnTop) {
  struct Case {
    Stage stage;
    const char* item;
    Vec2 rest;
    std::initializer_list<std::pair<const char*, int>> orders;  ///< after the release
  };
  const Case cases[] = {
      {Stage::bowl_draggable, "bowl", {2.53f, -1.5f}, {{"bowl", 10}, {"front", 25}}},
      {Stage::kettle_draggable, "water_kettle", {2.37f, -0.9f}, {{"water_kettle", 12}}},
      {Stage::plate_draggable, "plate", {2.37f, -1.63f}, {{"plate", 12}, {"pc1", 31}, {"pc2", 31}}},
      {Stage::spoon_draggable, "spoon", {2.37f, -1.63f}, {{"spoon", 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    next_move_ = 0;
    SetUp();
    ASSERT_TRUE(play_to(c.stage));
    drag(c.item, {{1.0f, 2.0f}}, false);
    EXPECT_EQ(alpha("Arrow"), 1.0f);  // the hint shows where the item belongs
    mouse(engine::InputEvent::Kind::mouse_up, {1.0f, 2.0f});
    frames(1);
    SceneObject& item = obj(c.item);
    EXPECT_WORLD_AT(item, c.rest.x, c.rest.y);
    for (const auto& [name, order] : c.orders) EXPECT_EQ(draw_order(name), order) << name;
    EXPECT_EQ(alpha("Arrow"), 0.0f);
    EXPECT_TRUE(draggable(c.item));
    // The pulse goes on.
    const float scale = item.local_scale().x;
    frames(5);
    EXPECT_NE(item.local_scale().x, scale);
  }
}

/// Where things are inside the pictures (pixels of the SVG, 100 to a world unit, y down), so the
/// scene's numbers can be checked against the art.
namespace art {
constexpr float px = 0.01f;
// stove.svg, 260 x 230: the burner the pot stands on and the knob.
constexpr Vec2 burner{(130 - 130) * px, (115 - 95) * px};
constexpr Vec2 knob{(162 - 130) * px, (115 - 196) * px};
constexpr float knob_radius = 22 * px;
// bowl.svg, 180 x 110: the bottom of the pot and its opening (an ellipse).
constexpr float pot_bottom = (55 - 106) * px;
constexpr Vec2 opening{0.0f, (55 - 28) * px};
constexpr float opening_rx = 65 * px;
// arrow_left.svg, 90 x 70: the tip is at the left edge.
constexpr float arrow_tip = -45 * px;
// spoon2_*.svg, 110 x 150: the point the handle sways about, down in the pot.
constexpr Vec2 stir_pivot{(64 - 55) * px, (75 - 146) * px};
}  // namespace art

TEST_F(Scene1, TheGeometryPlays) {
  ASSERT_TRUE(play_to(Stage::bowl_on_stove));
  // The knob arrow's tip touches the knob from the right.
  const Vec3 arrow = obj("Arrow1").local_position();
  const Vec3 stove = obj("stove").world_position();
  const Vec2 knob{stove.x + art::knob.x, stove.y + art::knob.y};
  EXPECT_NEAR(-1.32f + art::arrow_tip, knob.x + art::knob_radius, 0.06f);
  EXPECT_NEAR(arrow.y, knob.y, 0.02f);
  // The pot stands on the burner.
  seconds(1.0);
  const Vec3 pot = obj("bowl").world_position();
  const float pot_scale = obj("bowl").world_scale().y;
  EXPECT_NEAR(pot.x, stove.x + art::burner.x, 0.01f);
  EXPECT_NEAR(pot.y + art::pot_bottom * pot_scale, stove.y + art::burner.y, 0.06f);
  const Vec2 opening{pot.x, pot.y + art::opening.y * pot_scale};
  const float rx = art::opening_rx * obj("bowl").world_scale().x;
  auto inside_opening = [&](float x) { return x > opening.x - rx && x < opening.x + rx; };

  // The kettle's stream falls into the pot.
  ASSERT_TRUE(play_to(Stage::kettle_draggable));
  drag("water_kettle", {{-1.2f, 0.2f}});
  ASSERT_TRUE(run_until([&] { return obj("water").particles()->is_playing(); }, 2));
  seconds(0.6);
  const Vec3 spout = obj("water").world_position();
  EXPECT_GT(spout.y, opening.y);
  int falling = 0;
  for (const engine::Particle& drop : obj("water").particles()->particles()) {
    if (drop.age < 0.8f * drop.life) continue;
    ++falling;
    EXPECT_TRUE(inside_opening(drop.position.x)) << drop.position.x;
    EXPECT_LT(drop.position.y, opening.y + 0.15f);
  }
  EXPECT_GT(falling, 0);

  // The pasta lands in the pot.
  ASSERT_TRUE(play_to(Stage::spoon_draggable));
  for (const char* piece : {"pc1", "pc2"}) {
    const Vec3 p = obj(piece).world_position();
    EXPECT_TRUE(inside_opening(p.x)) << piece;
    EXPECT_NEAR(p.y, opening.y, 0.15f) << piece;
  }

  // The stirring spoon stands in the pot, its lower end hidden in it.
  ASSERT_TRUE(play_to(Stage::stir_armed));
  const Vec3 spoon = obj("spoon2").world_position();
  EXPECT_TRUE(inside_opening(spoon.x + art::stir_pivot.x));
  EXPECT_LT(spoon.y + art::stir_pivot.y, opening.y);
  EXPECT_GT(spoon.y + art::stir_pivot.y, pot.y + art::pot_bottom);

  // Afterwards it hangs below the hook on the wall.
  ASSERT_TRUE(play_to(Stage::stove_off_armed));
  const Vec3 hook = obj("wall_hook").world_position();
  const Vec3 hung = obj("spoon2").world_position();
  EXPECT_NEAR(hung.x, hook.x, 0.2f);
  EXPECT_LT(hung.y, hook.y);
  EXPECT_GT(hung.y + obj("spoon2").sprite()->size.y * 0.5f, hook.y);
}

}  // namespace
