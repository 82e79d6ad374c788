// Cooking scene 4 played through the pointer: the grater over the pot, two blocks of cheese hung
// on the tappable arrow and grated in four strokes each, the scene's edge cases and its geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/kit/attention.h"
#include "game/scenes/scene4/s4_drag.h"
#include "game/scenes/scene4/scene4.h"
#include "tests/support/played_scene.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::GameManager;

/// How many components of this class the object carries.
int attached(const SceneObject& o, std::string_view class_name) {
  int n = 0;
  for (const auto& c : o.components()) n += c->class_name() == class_name ? 1 : 0;
  return n;
}

/// Somewhere over the pot, inside the drop zone of all three items.
constexpr Vec2 over_pot{0.2f, 0.0f};
/// Where the "Arrow1" button is tapped: its own collider, wherever it stands.
constexpr const char* grating_arrow = "Arrow1";

class Scene4 : public test_support::PlayedScene {
 protected:
  void SetUp() override { load_fresh(4); }

  bool draggable(std::string_view name) { return obj(name).get_component<game::s4_drag>(); }
  bool armed() { return button(grating_arrow).enabled(); }
  const GameManager& gm() { return GameManager::instance(); }

  /// The grater has come in and waits to be dragged.
  [[nodiscard]] bool grater_waits() {
    return run_until([&] { return draggable("chopper"); }, 3);
  }
  /// The grater is over the pot; the bar and the stand with the blocks have come in.
  [[nodiscard]] bool first_block_waits() {
    if (!grater_waits()) return false;
    drag("chopper", {over_pot});
    return run_until([&] { return draggable("pc1"); }, 3);
  }
  /// The named block hangs on the arrow, which is armed.
  [[nodiscard]] bool hung(std::string_view block) {
    drag(block, {over_pot});
    return armed();
  }
  /// One tap on the arrow, then frames until it is armed again (or `max_seconds` have passed).
  void stroke_and_wait(double max_seconds = 1.5) {
    tap(grating_arrow);
    (void)run_until([&] { return armed(); }, max_seconds);
  }
  [[nodiscard]] bool first_block_done() {
    if (!first_block_waits() || !hung("pc1")) return false;
    for (int i = 0; i < 4; ++i) stroke_and_wait();
    return run_until([&] { return draggable("pc2"); }, 1);
  }
  [[nodiscard]] bool both_blocks_done() {
    if (!first_block_done() || !hung("pc2")) return false;
    for (int i = 0; i < 4; ++i) stroke_and_wait();
    return run_until([&] { return obj("good_work").sound()->is_playing(); }, 3);
  }
};

TEST_F(Scene4, TheGraterTwoBlocksAndEightStrokesLeadToSceneFive) {
  ASSERT_TRUE(grater_waits());
  EXPECT_LOCAL_AT(obj("pot"), 0.0f, 0.0f);
  EXPECT_LOCAL_AT(obj("chopper"), -3.55f, 0.0f);
  EXPECT_EQ(alpha("shadow"), 1.0f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_FALSE(armed());

  drag("chopper", {over_pot});
  EXPECT_FALSE(draggable("chopper"));
  EXPECT_EQ(obj("chopper").collider(), nullptr);
  EXPECT_EQ(draw_order("chopper"), 21);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  seconds(1.0);
  EXPECT_LOCAL_AT(obj("chopper"), -0.07f, 0.07f);
  ASSERT_TRUE(run_until([&] { return draggable("pc1"); }, 2));
  EXPECT_LOCAL_AT(obj("bar"), 0.0f, -2.76f);
  EXPECT_LOCAL_AT(obj("plate"), 3.6f, 0.74f);

  ASSERT_TRUE(hung("pc1"));
  EXPECT_EQ(obj("pc1").parent(), &obj("Arrow1"));
  EXPECT_EQ(draw_order("pc1"), 25);
  EXPECT_EQ(button(grating_arrow).TouchDown, "rub");

  // Each stroke, on either block, as one table: the block shrinks a step, its heap shows more (the
  // alpha is not clamped), the marker moves 0.69 on and the stroke's flag is set.
  struct Stroke {
    const char* block;
    const char* heap;
    float scale;
    float heap_alpha;
    float marker_x;
    bool GameManager::*flag;
  };
  const Stroke strokes[] = {
      {"pc1", "p1", 0.9f, 0.7f, 0.69f, &GameManager::check_1},
      {"pc1", "p1", 0.6f, 2.1f, 1.38f, &GameManager::check_2},
      {"pc1", "p1", 0.3f, 4.2f, 2.07f, &GameManager::check_3},
      {"pc1", "p1", 0.0f, 6.3f, 2.76f, &GameManager::check_4},
      {"pc2", "p2", 0.9f, 0.7f, 3.45f, &GameManager::check_5},
      {"pc2", "p2", 0.6f, 2.1f, 4.14f, &GameManager::check_6},
      {"pc2", "p2", 0.3f, 4.2f, 4.83f, &GameManager::check_7},
      {"pc2", "p2", 0.0f, 6.3f, 5.52f, &GameManager::check_8},
  };
  int n = 0;
  for (const Stroke& s : strokes) {
    SCOPED_TRACE("stroke " + std::to_string(n + 1));
    if (n == 4) {
      ASSERT_TRUE(run_until([&] { return draggable("pc2"); }, 1));
      ASSERT_TRUE(hung("pc2"));
      EXPECT_EQ(button(grating_arrow).TouchDown, "rub2");
    }
    EXPECT_FALSE(gm().*s.flag);
    tap(grating_arrow);
    EXPECT_TRUE(gm().*s.flag);
    EXPECT_EQ(n < 4 ? gm().count_pc1 : gm().count_pc2, n % 4 + 1);
    seconds(0.6);
    EXPECT_NEAR(obj(s.block).local_scale().x, s.scale, 1e-5);
    EXPECT_NEAR(obj(s.block).local_scale().y, s.scale, 1e-5);
    EXPECT_NEAR(alpha(s.heap), s.heap_alpha, 1e-4);
    EXPECT_NEAR(obj("DepthMask1").world_position().x, s.marker_x, 1e-4);
    (void)run_until([&] { return armed(); }, 1);
    ++n;
  }
  EXPECT_EQ(button(grating_arrow).TouchDown, "rub2");

  // The grater goes back to the counter and "next" comes with the praise.
  ASSERT_TRUE(run_until([&] { return obj("good_work").sound()->is_playing(); }, 3));
  EXPECT_LOCAL_AT(obj("chopper"), -3.55f, 0.0f);
  EXPECT_WORLD_AT(obj("next"), 3.5f, -1.3f);
  EXPECT_TRUE(obj("end_scene").particles()->is_playing());
  EXPECT_FALSE(armed());
  tap("next");
  frames(1);
  EXPECT_EQ(e().scene_index(), 5);
}

TEST_F(Scene4, TapsBetweenStrokesAreNotCounted) {
  ASSERT_TRUE(first_block_waits());
  ASSERT_TRUE(hung("pc1"));
  tap(grating_arrow);
  ASSERT_EQ(gm().count_pc1, 1);
  // The arrow rises (0.5 s) and comes back (0.2 s) before it takes a tap again: five taps, one
  // after the other, on the arrow wherever it is by then, all fall in that time and count for
  // nothing.
  for (int i = 0; i < 5; ++i) {
    tap(grating_arrow);
    EXPECT_EQ(gm().count_pc1, 1) << "tap " << i + 1 << " during the stroke";
  }
  EXPECT_FALSE(armed());
  ASSERT_TRUE(run_until([&] { return armed(); }, 1));
  tap(grating_arrow);
  EXPECT_EQ(gm().count_pc1, 2);
  EXPECT_NEAR(alpha("p1"), 2.1f, 1e-4);
}

TEST_F(Scene4, AfterAStrokeTheArrowRestsAtLocalY06AndBobsThere) {
  ASSERT_TRUE(first_block_waits());
  ASSERT_TRUE(hung("pc1"));
  SceneObject& arrow = obj("Arrow1");
  // Placed at local y 0.56, it has been bobbing (0.2 world units down, 0.16 in its parent's space)
  // since.
  EXPECT_NEAR(arrow.local_position().x, -0.06f, 1e-4);
  EXPECT_LE(arrow.local_position().y, 0.56f + 1e-4);
  EXPECT_GE(arrow.local_position().y, 0.56f - 0.16f - 1e-4);
  const float block_below_arrow = arrow.world_position().y - obj("pc1").world_position().y;
  tap(grating_arrow);
  // At the top of the stroke the block has risen with the arrow.
  float top = -10.0f;
  ASSERT_TRUE(run_until(
      [&] {
        top = std::max(top, arrow.local_position().y);
        return armed();
      },
      1.0));
  EXPECT_NEAR(top, 1.5f, 1e-4);
  EXPECT_NEAR(arrow.world_position().y - obj("pc1").world_position().y, block_below_arrow, 1e-4);
  EXPECT_LOCAL_AT(arrow, -0.06f, 0.6f);
  const float rest = arrow.world_position().y;
  float lowest = rest, highest = rest;
  for (int i = 0; i < 70; ++i) {
    frames(1);
    lowest = std::min(lowest, arrow.world_position().y);
    highest = std::max(highest, arrow.world_position().y);
  }
  EXPECT_NEAR(highest, rest, 1e-4);
  EXPECT_NEAR(lowest, rest - 0.2f, 0.01f);
}

TEST_F(Scene4, TheFourthStrokeLeavesTheArrowDisarmed) {
  ASSERT_TRUE(first_block_waits());
  ASSERT_TRUE(hung("pc1"));
  for (int i = 0; i < 3; ++i) stroke_and_wait();
  tap(grating_arrow);
  // The arrow is put aside at once, the fourth rise cut short; it stays disarmed while the second
  // block waits, however long.
  frames(1);
  EXPECT_LOCAL_AT(obj("Arrow1"), -7.88f, -2.27f);
  seconds(3.0);
  EXPECT_LOCAL_AT(obj("Arrow1"), -7.88f, -2.27f);
  EXPECT_FALSE(armed());
  EXPECT_EQ(obj("Arrow1").get_component<game::DownArrowEffect>(), nullptr);
  // The first block shrinks to nothing on the arrow all the same.
  EXPECT_EQ(obj("pc1").local_scale().x, 0.0f);
  // The second block's fourth stroke disarms it for good.
  ASSERT_TRUE(hung("pc2"));
  for (int i = 0; i < 4; ++i) stroke_and_wait();
  seconds(3.0);
  EXPECT_FALSE(armed());
  EXPECT_EQ(gm().count_pc2, 4);
}

TEST_F(Scene4, EachReactionRunsOnceOnTheFrameItsStrokesAreDone) {
  ASSERT_TRUE(first_block_waits());
  ASSERT_TRUE(hung("pc1"));
  for (int i = 0; i < 3; ++i) stroke_and_wait();
  EXPECT_EQ(log_count("True"), 0);
  EXPECT_FALSE(draggable("pc2"));
  tap(grating_arrow);
  // The tap's step and the reaction fall in the same frame or the next.
  frames(1);
  EXPECT_EQ(log_count("True"), 1);
  EXPECT_TRUE(draggable("pc2"));
  EXPECT_TRUE(obj("stars").particles()->is_playing());
  seconds(2.0);
  EXPECT_EQ(log_count("True"), 1);
  EXPECT_EQ(attached(obj("pc2"), "s4_drag"), 1);

  ASSERT_TRUE(hung("pc2"));
  for (int i = 0; i < 4; ++i) stroke_and_wait();
  EXPECT_EQ(log_count("True"), 2);
  seconds(3.0);
  EXPECT_EQ(log_count("True"), 2);
  EXPECT_LOCAL_AT(obj("chopper"), -3.55f, 0.0f);
}

TEST_F(Scene4, EnteringAgainStartsFromNoStrokes) {
  ASSERT_TRUE(both_blocks_done());
  ASSERT_EQ(gm().count_pc2, 4);
  tap("next");
  frames(2);
  ASSERT_EQ(e().scene_index(), 5);
  // The shared state still says both blocks are done when scene 4 opens again.
  load(4);
  ASSERT_EQ(gm().count_pc2, 4);
  ASSERT_TRUE(gm().check_8);
  frames(1);
  EXPECT_EQ(gm().count_pc1, 0);
  EXPECT_EQ(gm().count_pc2, 0);
  for (bool GameManager::*flag :
       {&GameManager::check_1, &GameManager::check_2, &GameManager::check_3, &GameManager::check_4,
        &GameManager::check_5, &GameManager::check_6, &GameManager::check_7,
        &GameManager::check_8}) {
    EXPECT_FALSE(gm().*flag);
  }
  const int reactions = log_count("True");
  ASSERT_TRUE(first_block_waits());
  EXPECT_EQ(log_count("True"), reactions);
  EXPECT_FALSE(draggable("pc2"));
  ASSERT_TRUE(hung("pc1"));
  tap(grating_arrow);
  EXPECT_EQ(gm().count_pc1, 1);
  EXPECT_NEAR(alpha("p1"), 0.7f, 1e-4);
}

TEST_F(Scene4, ItemsDropOnlyStrictlyInsideThePotsZone) {
  struct Case {
    const char* item;
    std::initializer_list<Vec2> path;  ///< from outside the zone onto a point on or in a bound
    bool dropped;
  };
  const Case cases[] = {
      {"chopper", {{-3.0f, 0.0f}, {-1.87f, 0.0f}}, false},
      {"chopper", {{-3.0f, 0.0f}, {-1.86f, 0.0f}}, true},
      {"chopper", {{-3.55f, 2.5f}, {3.0f, 2.5f}, {2.28f, 0.0f}}, false},
      {"chopper", {{-3.55f, 2.5f}, {3.0f, 2.5f}, {2.27f, 0.0f}}, true},
      {"chopper", {{-3.55f, 2.5f}, {0.0f, 2.5f}, {0.0f, 1.5f}}, false},
      {"chopper", {{-3.55f, 2.5f}, {0.0f, 2.5f}, {0.0f, 1.49f}}, true},
      {"chopper", {{-3.55f, -2.5f}, {0.0f, -2.5f}, {0.0f, -1.47f}}, false},
      {"chopper", {{-3.55f, -2.5f}, {0.0f, -2.5f}, {0.0f, -1.46f}}, true},
      // The blocks share the zone (their resting place is not a round number, so they are tested
      // a hair beyond the bounds rather than on them).
      {"pc1", {{3.5f, 0.0f}, {2.281f, 0.0f}}, false},
      {"pc1", {{3.5f, 0.0f}, {2.27f, 0.0f}}, true},
      {"pc1", {{3.22f, 2.5f}, {0.5f, 2.5f}, {0.5f, 1.501f}}, false},
      {"pc1", {{3.22f, 2.5f}, {0.5f, 2.5f}, {0.5f, 1.49f}}, true},
  };
  for (const Case& c : cases) {
    const Vec2 end = *(c.path.end() - 1);
    SCOPED_TRACE(std::string(c.item) + " to " + std::to_string(end.x) + ", " +
                 std::to_string(end.y));
    load_fresh(4);
    ASSERT_TRUE(std::string_view(c.item) == "pc1" ? first_block_waits() : grater_waits());
    drag(c.item, c.path, false);
    if (!c.dropped) {
      // The item really is where it was taken (on the bound, for the grater), and it keeps
      // following the pointer.
      EXPECT_NEAR(obj(c.item).world_position().x, end.x, 1e-6);
      EXPECT_NEAR(obj(c.item).world_position().y, end.y, 1e-6);
      if (std::string_view(c.item) == "chopper") {
        const Vec3 at = obj(c.item).world_position();
        EXPECT_TRUE(at.x == end.x || at.y == end.y);
      }
      frames(1);
    }
    EXPECT_EQ(draggable(c.item), !c.dropped);
    release_at(end);
  }
}

TEST_F(Scene4, PressingTheGraterGlidesTheHintOverThePotAndReleasingPutsItBack) {
  ASSERT_TRUE(grater_waits());
  SceneObject& hint = obj("Arrow");
  drag("chopper", {{-3.0f, 2.5f}}, false);
  EXPECT_EQ(draw_order("chopper"), 20);
  // The glide takes 1 s, and then the hint stays there without bobbing.
  seconds(1.0);
  EXPECT_LOCAL_AT(hint, -0.06f, 0.72f);
  seconds(1.0);
  EXPECT_LOCAL_AT(hint, -0.06f, 0.72f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  release_at({-3.0f, 2.5f});
  EXPECT_WORLD_AT(obj("chopper"), -3.55f, 0.0f);
  EXPECT_EQ(draw_order("chopper"), 15);
  EXPECT_WORLD_AT(hint, -3.55f, 2.09f);
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  float lowest = 10.0f;
  for (int i = 0; i < 70; ++i) {
    frames(1);
    lowest = std::min(lowest, hint.world_position().y);
  }
  EXPECT_NEAR(lowest, 2.09f - 0.2f, 0.01f);
  EXPECT_TRUE(draggable("chopper"));
}

TEST_F(Scene4, ReleasingABlockLeavesTheFirstBlocksTweensPaused) {
  ASSERT_TRUE(first_block_waits());
  SceneObject& first = obj("pc1");
  const Vec3 rest = first.world_position();
  // Let go away from the grater, twice: the block is back where it rested, its pulse frozen.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    drag("pc1", {{3.0f, 2.5f}}, false);
    EXPECT_EQ(alpha("Arrow"), 1.0f);
    release_at({3.0f, 2.5f});
    EXPECT_WORLD_AT(first, rest.x, rest.y);
    EXPECT_EQ(draw_order("pc1"), 13);
    EXPECT_EQ(alpha("Arrow"), 0.0f);
    const float frozen = first.local_scale().x;
    seconds(0.7);
    EXPECT_EQ(first.local_scale().x, frozen);
    EXPECT_TRUE(draggable("pc1"));
  }
  // It still drops.
  ASSERT_TRUE(hung("pc1"));

  // The second block, let go, pulses again; but the first block's last shrink, still running, is
  // halted where it is.
  for (int i = 0; i < 3; ++i) stroke_and_wait();
  tap(grating_arrow);
  ASSERT_TRUE(run_until([&] { return draggable("pc2"); }, 0.1));
  seconds(0.2);
  const float shrinking = first.local_scale().x;
  ASSERT_GT(shrinking, 0.0f);
  drag("pc2", {{3.0f, 2.5f}}, false, 5);
  release_at({3.0f, 2.5f});
  const float halted = first.local_scale().x;
  EXPECT_GT(halted, 0.0f);
  const float second = obj("pc2").local_scale().x;
  seconds(0.7);
  EXPECT_EQ(first.local_scale().x, halted);
  EXPECT_NE(obj("pc2").local_scale().x, second);
}

/// Where things are inside the pictures (pixels of the SVG, 100 to a world unit, y down).
namespace art {
constexpr float px = 0.01f;
// s4_grater.svg, 120 x 270: the face with the cutting slots, and the bottom edge.
constexpr float face_top = (135 - 50) * px;
constexpr float face_bottom = (135 - 234) * px;
constexpr float grater_bottom = (135 - 252) * px;
constexpr float grater_half_width = 50 * px;
// s4_pot.svg, 234 x 143: the rim's middle line.
constexpr float pot_rim = (71.5f - 36) * px;
}  // namespace art

TEST_F(Scene4, TheGeometryPlays) {
  ASSERT_TRUE(first_block_waits());
  seconds(1.0);
  // The grater stands in the pot: its foot below the rim, hidden behind the front wall.
  const Vec3 grater = obj("chopper").world_position();
  const Vec3 pot = obj("pot").world_position();
  EXPECT_LT(grater.y + art::grater_bottom, pot.y + art::pot_rim);
  EXPECT_GT(grater.y + art::grater_bottom, pot.y - 0.5f);
  EXPECT_NEAR(grater.x, pot.x, 0.05f);
  EXPECT_GT(draw_order("pot_front"), draw_order("chopper"));

  // A hung block keeps to the grater's face through the whole stroke, and the arrow's tip stays
  // just above it.
  ASSERT_TRUE(hung("pc1"));
  SceneObject& block = obj("pc1");
  const float block_half = obj("pc1").sprite()->size.y * 0.5f;
  float lowest = 10.0f, highest = -10.0f;
  tap(grating_arrow);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const float y = block.world_position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    EXPECT_NEAR(block.world_position().x, grater.x, art::grater_half_width);
  }
  EXPECT_GT(lowest - block_half, grater.y + art::face_bottom);
  EXPECT_LT(highest, grater.y + art::face_top);
  const float tip = obj("Arrow1").world_position().y - 0.41f;
  EXPECT_GT(tip, block.world_position().y);
  EXPECT_LT(tip, block.world_position().y + 0.5f);

  // Put aside, the arrow and what is left of the block wait beyond the widest screen.
  for (int i = 0; i < 3; ++i) stroke_and_wait();
  frames(1);
  for (const char* name : {"Arrow1", "pc1"}) {
    const SceneObject& o = obj(name);
    const float half_width = o.sprite()->size.x * 0.5f * std::abs(o.world_scale().x);
    EXPECT_LT(o.world_position().x + half_width, -engine::Camera::envelope_half_width - 0.2f)
        << name;
  }
}

}  // namespace
