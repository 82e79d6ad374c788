// The kit demo scene from its scene file, played with a finger: the drag into the basket, the arrow
// button that appears, the praise.

#include <gtest/gtest.h>

#include "game/kit/attention.h"
#include "game/kit/demo/kit_demo.h"
#include "game/kit/demo/kit_demo_drag.h"
#include "game/kit/touch_button.h"
#include "tests/kit/kit_test_world.h"

namespace {

using engine::SceneObject;
using kit_test::World;

struct Demo : World {
  Demo() {
    auto error = engine->load_scene_now("kit");
    EXPECT_FALSE(error) << error->describe();
    frames(1);
  }

  /// A finger presses the tomato where it rests and slides it to (x, y) over `steps` frames.
  void slide_tomato(float x, float y, int steps) {
    const engine::Vec3 from = object("tomato").world_position();
    touch_down(1, from.x, from.y);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      touch_move(1, from.x + (x - from.x) * t, from.y + (y - from.y) * t);
      frames(1);
    }
    touch_up(1, x, y);
    frames(1);
  }
};

TEST(KitDemo, TheTomatoPulsesUntilItIsDroppedInTheBasket) {
  Demo d;
  SceneObject& tomato = d.object("tomato");
  ASSERT_TRUE(tomato.get_component<game::kit_demo_drag>());
  const auto zone = tomato.get_component<game::kit_demo_drag>()->drop_zone();
  ASSERT_TRUE(zone);
  // The basket's picture covers the zone, so the player sees where to drop.
  const SceneObject& basket = d.object("basket");
  EXPECT_LT(basket.world_position().x - basket.sprite()->size.x / 2, zone->left);
  EXPECT_GT(basket.world_position().x + basket.sprite()->size.x / 2, zone->right);
  EXPECT_LT(basket.world_position().y - basket.sprite()->size.y / 2, zone->lower);
  EXPECT_GT(basket.world_position().y + basket.sprite()->size.y / 2, zone->upper);

  d.frames(20);
  EXPECT_NE(tomato.local_scale().x, 1.0f) << "pulsing";
  d.slide_tomato(2.6f, -1.35f, 30);
  d.frames(30);
  EXPECT_FALSE(tomato.get_component<game::kit_demo_drag>());
  EXPECT_EQ(tomato.collider(), nullptr);
  EXPECT_NEAR(tomato.world_position().x, 2.6f, 1e-4);
  EXPECT_NEAR(tomato.world_position().y, -1.35f, 1e-4);
  EXPECT_EQ(game::get_alpha(*d.engine, "Arrow"), 0.0f);
}

TEST(KitDemo, TappingTheArrowThatAppearsPraises) {
  Demo d;
  const game::TouchButton& button = d.component<game::TouchButton>("Arrow1");
  EXPECT_FALSE(button.enabled());
  d.slide_tomato(2.6f, -1.35f, 30);
  d.frames(10);
  EXPECT_TRUE(button.enabled());
  EXPECT_EQ(button.TouchDown, "well_done");
  EXPECT_EQ(game::get_alpha(*d.engine, "Arrow1"), 1.0f);

  const engine::Vec3 at = d.object("Arrow1").world_position();
  d.touch_down(2, at.x, at.y);
  d.frames(6);
  d.touch_up(2, at.x, at.y);
  d.frames(6);
  EXPECT_TRUE(d.object("welldone").active_in_hierarchy());
  EXPECT_TRUE(d.object("praise").sound()->is_playing());
  EXPECT_EQ(d.object("praise").sound()->clip, "well_done");
  EXPECT_FALSE(button.enabled());
  EXPECT_TRUE(d.engine->log().contains("kit demo: well done"));
}

}  // namespace
