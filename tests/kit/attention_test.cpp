// Attention cues: the bobbing arrows, the pulse, and the placement of an arrow, watched frame by
// frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/kit/attention.h"
#include "tests/kit/kit_test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game::ArrowBob;
using game::ArrowSpace;
using kit_test::World;

// The arrow hangs under a holder away from the origin, so local and world placement give different
// results, and it starts invisible. The holder has no sprite and the pot no button, which the test
// of the helpers relies on.
const std::string scene = R"(
  {"name": "holder", "position": [1, 1, 0]},
  {"name": "Arrow", "parent": "holder", "position": [2, 0.5, 0], "sprite": "arrow_down", "alpha": 0},
  {"name": "pot", "position": [0, 0, 0], "sprite": "p_star"})";

/// Half a bob: the frame the effect starts in, then 0.5 s of tween.
constexpr int start_frame = 1;
constexpr int half_bob = 30;

/// The smallest and largest world x and y the object takes over `frames` frames.
struct Track {
  // The limits start far outside the scene, so the first sampled frame replaces all four.
  float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
};
// Advances the world itself and samples after each frame, so the position held before the call is
// not part of the track. Two calls in a row watch two successive stretches of time.
Track watch(World& w, const SceneObject& o, int frames) {
  Track t;
  for (int i = 0; i < frames; ++i) {
    w.frames(1);
    const Vec3 p = o.world_position();
    t.min_x = std::min(t.min_x, p.x);
    t.max_x = std::max(t.max_x, p.x);
    t.min_y = std::min(t.min_y, p.y);
    t.max_y = std::max(t.max_y, p.y);
  }
  return t;
}

// Each row samples one turning point of a loop: half a cycle in, where the offset is largest, or a
// full cycle in, where the object must be back. The two together tell a back-and-forth loop from
// one that stops at its far end.
TEST(AttentionCues, EachEffectRunsItsLoopingTween) {
  struct Case {
    const char* effect;
    int frames;     ///< after the start frame
    Vec3 position;  ///< world, then
    Vec3 scale;
  };
  const Vec3 at{3, 1.5f, 0};
  const Case cases[] = {
      {"LeftArrowEffect", half_bob, {3.2f, 1.5f, 0}, {1, 1, 1}},
      {"LeftArrowEffect", 2 * half_bob, at, {1, 1, 1}},
      {"DownArrowEffect", half_bob, {3, 1.3f, 0}, {1, 1, 1}},
      {"DownArrowEffect", 2 * half_bob, at, {1, 1, 1}},
      {"ScaleBtnEffect", half_bob, at, {1.1f, 1.1f, 1}},
      {"ScaleBtnEffect", 2 * half_bob, at, {1, 1, 1}},
      {"ArrowEffect", 12, at, {0.98f, 1, 1}},  // 0.02 at 0.1 a second: 0.2 s each way
      {"ArrowEffect", 24, at, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " after " + std::to_string(c.frames));
    World w;
    w.load(scene);
    SceneObject& arrow = w.object("Arrow");
    arrow.set_world_position({3, 1.5f, 0.7f});
    // Made from its class name through the registry, so one table can cover every effect.
    arrow.add_component(w.registry.make(c.effect));
    // The extra frame is the one in which the effect starts; its tween first advances in the frame
    // after that.
    w.frames(start_frame + c.frames);
    EXPECT_NEAR(arrow.world_position().x, c.position.x, 1e-4);
    EXPECT_NEAR(arrow.world_position().y, c.position.y, 1e-4);
    EXPECT_NEAR(arrow.local_scale().x, c.scale.x, 1e-4);
    EXPECT_NEAR(arrow.local_scale().y, c.scale.y, 1e-4);
    EXPECT_NEAR(arrow.local_scale().z, c.scale.z, 1e-4);
  }
}

TEST(AttentionCues, AnArrowBobTakesTheArrowToDepthZero) {
  World w;
  w.load(scene);
  SceneObject& arrow = w.object("Arrow");
  arrow.set_world_position({3, 1.5f, 0.7f});
  arrow.add_component<game::DownArrowEffect>();
  // Read when the first leg is complete, so the depth of 0.7 has had the whole leg to reach 0.
  w.frames(start_frame + half_bob);
  EXPECT_NEAR(arrow.world_position().z, 0.0f, 1e-5);
}

TEST(AttentionCues, PlacingShowsTheArrowWhereItWasPut) {
  struct Case {
    const char* what;
    ArrowSpace space;
    Vec3 world;
  };
  // Both rows pass the same numbers, (-2, 0.5). In local space they are added to the holder's (1,
  // 1), giving (-1, 1.5).
  const Case cases[] = {
      {"world", ArrowSpace::world, {-2, 0.5f, 0}},
      {"local, under its holder at (1, 1)", ArrowSpace::local, {-1, 1.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(scene);
    game::place_arrow(*w.engine, "Arrow", -2, 0.5f, c.space, ArrowBob::down);
    const SceneObject& arrow = w.object("Arrow");
    // Checked before any frame has run: visibility, tint and place are set by the call itself, not
    // by the effect later.
    EXPECT_EQ(game::get_alpha(*w.engine, "Arrow"), 1.0f);
    EXPECT_EQ(arrow.sprite()->tint, (engine::Color{1, 1, 1, 1}));
    EXPECT_NEAR(arrow.world_position().x, c.world.x, 1e-5);
    EXPECT_NEAR(arrow.world_position().y, c.world.y, 1e-5);
    // 61 frames hold the start frame and one full bob. The highest y is therefore the place itself
    // and the lowest 0.2 below it, while x must not move at all.
    const Track t = watch(w, arrow, start_frame + 2 * half_bob);
    EXPECT_NEAR(t.max_y, c.world.y, 1e-4);
    EXPECT_NEAR(t.min_y, c.world.y - 0.2f, 1e-4);
    EXPECT_NEAR(t.min_x, c.world.x, 1e-4);
    EXPECT_NEAR(t.max_x, c.world.x, 1e-4);
  }
}

// A second placement has to replace the first effect and its tween. A leftover tween would draw
// the arrow back towards (-2, 0.5) and widen the tracked range, and a leftover component would
// raise the count above 1.
TEST(AttentionCues, PlacingTwiceLeavesOneBobAboutTheSecondPlace) {
  struct Case {
    const char* what;
    int frames_between;
  };
  // With 0 frames between, the second call comes before the first effect has had a frame to start
  // in; with 17 it interrupts a bob already under way.
  for (const Case c : {Case{"in one frame", 0}, Case{"some frames apart", 17}}) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(scene);
    game::place_arrow(*w.engine, "Arrow", -2, 0.5f, ArrowSpace::world, ArrowBob::down);
    w.frames(c.frames_between);
    game::place_arrow(*w.engine, "Arrow", 3, -1, ArrowSpace::world, ArrowBob::down);
    const SceneObject& arrow = w.object("Arrow");
    const Track t = watch(w, arrow, start_frame + 2 * half_bob);
    EXPECT_EQ(kit_test::attached(arrow, "DownArrowEffect"), 1);
    EXPECT_NEAR(t.min_x, 3, 1e-4);
    EXPECT_NEAR(t.max_x, 3, 1e-4);
    EXPECT_NEAR(t.max_y, -1, 1e-4);
    EXPECT_NEAR(t.min_y, -1.2f, 1e-4);
  }
}

// Changing direction must remove the other kind of effect, not just one of the same kind. If the
// downward bob survived, y would leave 2 in the track below.
TEST(AttentionCues, LeftArrowAfterDownArrowBobsSideways) {
  World w;
  w.load(scene);
  game::place_arrow(*w.engine, "Arrow", -2, 0.5f, ArrowSpace::world, ArrowBob::down);
  w.frames(20);
  game::place_arrow(*w.engine, "Arrow", 1, 2, ArrowSpace::world, ArrowBob::left);
  const SceneObject& arrow = w.object("Arrow");
  const Track t = watch(w, arrow, start_frame + 2 * half_bob);
  EXPECT_EQ(kit_test::attached(arrow, "DownArrowEffect"), 0);
  EXPECT_EQ(kit_test::attached(arrow, "LeftArrowEffect"), 1);
  EXPECT_NEAR(t.min_y, 2, 1e-4);
  EXPECT_NEAR(t.max_y, 2, 1e-4);
  EXPECT_NEAR(t.min_x, 1, 1e-4);
  EXPECT_NEAR(t.max_x, 1.2f, 1e-4);
}

// Alpha only affects how the arrow is drawn, and the bob runs on. Each watch lasts 60 frames, a
// full bob, so it meets both ends wherever in the cycle it begins.
TEST(AttentionCues, AHiddenArrowKeepsBobbingInPlace) {
  World w;
  w.load(scene);
  game::place_arrow(*w.engine, "Arrow", 1, 2, ArrowSpace::world, ArrowBob::left);
  w.frames(10);
  game::set_alpha(*w.engine, "Arrow", 0.0f);
  const SceneObject& arrow = w.object("Arrow");
  const Track hidden = watch(w, arrow, 2 * half_bob);
  EXPECT_NEAR(hidden.min_x, 1, 1e-4);
  EXPECT_NEAR(hidden.max_x, 1.2f, 1e-4);
  game::set_alpha(*w.engine, "Arrow", 1.0f);
  const Track shown = watch(w, arrow, 2 * half_bob);
  EXPECT_NEAR(shown.min_x, 1, 1e-4);
  EXPECT_NEAR(shown.max_x, 1.2f, 1e-4);
}

// The scene does have an arrow of a similar name, and it must not receive the effect in place of
// the missing one.
TEST(AttentionCues, PlacingAMissingArrowDoesNothing) {
  World w;
  w.load(scene);
  game::place_arrow(*w.engine, "Arrow9", 1, 2, ArrowSpace::world, ArrowBob::left);
  w.frames(2);
  EXPECT_EQ(kit_test::attached(w.object("Arrow"), "LeftArrowEffect"), 0);
}

// Each setter is first given a target that is missing or lacks the needed part, and must return
// without effect. The getter answers 0 in both situations, so a result of 0 does not prove that an
// invisible sprite exists.
TEST(AttentionCues, HelpersSkipMissingObjectsAndParts) {
  World w;
  w.load(scene);
  game::set_alpha(*w.engine, "nothing", 0.5f);
  game::set_alpha(*w.engine, "holder", 0.5f);  // no sprite
  game::set_draw_order(*w.engine, "nothing", 3);
  game::play(*w.engine, "nothing");
  game::set_button_enabled(*w.engine, "pot", false);  // no button
  EXPECT_EQ(game::get_alpha(*w.engine, "nothing"), 0.0f);
  EXPECT_EQ(game::get_alpha(*w.engine, "holder"), 0.0f);
  // The same helpers on an object that has a sprite, to show that they do act; only the alpha
  // changes and the rest of the tint stays white.
  game::set_alpha(*w.engine, "pot", 0.25f);
  EXPECT_EQ(w.object("pot").sprite()->tint, (engine::Color{1, 1, 1, 0.25f}));
  game::set_draw_order(*w.engine, "pot", 31);
  EXPECT_EQ(w.object("pot").sprite()->drawOrder, 31);
}

}  // namespace
