// The components that do nothing: placed in a scene they stay idle, whatever their settings; the
// one-shot turn works when something begins it, though nothing in the game does.

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween.h"
#include "game/kit/effects/idle.h"
#include "game/kit/effects/slide_effect.h"
#include "tests/kit/kit_test_world.h"

namespace {

using kit_test::World;

// Puts each component into a one-object scene, runs it, and checks that the object's transform and
// tint, the tweens, the routines and the log are untouched. The last test instead starts the
// slideEffect routine by hand and follows it through its wait, its turn and its own removal. The
// flag isSlideEffectDone is static, shared by every instance and world, so tests that read it set
// it first.
TEST(IdleEffects, PlacedInASceneTheyChangeNothing) {
  struct Case {
    const char* component;  ///< as scene data writes it
  };
  const Case cases[] = {
      {R"({"class": "SlideEffect", "angle": 90, "time": 1, "speed": 30, "axis": "z"})"},
      {R"({"class": "SlideEffect"})"},
      {R"({"class": "TimeHandler", "f_Seconds": 20, "f_Munites": 1, "f_Miliseconds": 5})"},
      {R"({"class": "TimeHandler"})"},
      {R"({"class": "bg"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The flag outlives each World; without this a value left by an earlier test would decide the
    // check below.
    game::SlideEffect::isSlideEffectDone = true;
    World w;
    w.load(std::string(R"({"name": "deco", "position": [1, 2, 0], "rotation": 10,
                          "sprite": "p_star", "components": [)") +
           c.component + "]}");
    // Ten seconds, well past the 1 s time and 0.5 s wait that a slide would take if it began by
    // itself.
    w.frames(600);
    const engine::SceneObject& o = w.object("deco");
    EXPECT_EQ(o.world_position(), (engine::Vec3{1, 2, 0}));
    EXPECT_NEAR(o.world_euler().z, 10.0f, 1e-4);
    EXPECT_EQ(o.local_scale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(o.sprite()->tint, (engine::Color{}));
    EXPECT_EQ(o.components().size(), 1u) << "still attached";
    EXPECT_EQ(w.engine->tweens().live_count(), 0u);
    EXPECT_EQ(w.engine->routines().live_count(), 0u);
    EXPECT_TRUE(w.engine->log().lines().empty());
    EXPECT_TRUE(game::SlideEffect::isSlideEffectDone);
  }
}

TEST(IdleEffects, TimeHandlerKeepsItsSettings) {
  World w;
  w.load(R"({"name": "clock", "components": [{"class": "TimeHandler", "f_Munites": 2}]})");
  const auto& t = w.component<game::TimeHandler>("clock");
  // The scene sets only f_Munites, so 50 and 0 are the component's defaults.
  EXPECT_EQ(t.f_Seconds, 50.0f);
  EXPECT_EQ(t.f_Munites, 2.0f);
  EXPECT_EQ(t.f_Miliseconds, 0.0f);
}

TEST(IdleEffects, ASlideBegunTurnsTheNamedAxisAfterHalfASecondAndThenRemovesItself) {
  game::SlideEffect::isSlideEffectDone = true;
  World w;
  w.load(R"({"name": "deco", "sprite": "p_star"})");
  engine::SceneObject& o = w.object("deco");
  // The fields differ from the arguments passed below (45 and x against 90 and z), so the result
  // shows which set the routine used.
  auto& slide = o.add_component<game::SlideEffect>(45.0f, 2.0f, 0.0f, "x");
  w.frames(1);
  slide.start_routine(slide.slideEffect(90.0f, 1.0f, 0.0f, "z"));
  // No frame has run since the start, so the routine's first part, up to its wait, runs inside
  // start_routine.
  EXPECT_FALSE(game::SlideEffect::isSlideEffectDone);
  EXPECT_EQ(slide.angle, 45.0f) << "the routine uses its arguments, not the fields";
  EXPECT_EQ(slide.axis, "x");
  w.frames(29);
  EXPECT_EQ(w.engine->tweens().live_count(), 0u);
  w.frames(1);
  EXPECT_EQ(w.engine->tweens().live_count(), 1u) << "the turn is asked for after 0.5 s";
  // Half of the 1 s turn, so z must lie strictly between its ends.
  w.frames(30);
  EXPECT_GT(o.world_euler().z, 0.0f) << "z turns";
  EXPECT_LT(o.world_euler().z, 90.0f);
  EXPECT_EQ(o.world_euler().x, 0.0f) << "x, the field's axis, stays";
  // Its completion step, called by name, sets the class-wide flag.
  w.engine->call_step(o.handle(), "rotateDone");
  EXPECT_TRUE(game::SlideEffect::isSlideEffectDone);
  // 90 frames in all, 1.5 s: the wait plus the turn.
  w.frames(30);
  EXPECT_NEAR(o.world_euler().z, 90.0f, 1e-3);
  EXPECT_EQ(o.get_component<game::SlideEffect>(), nullptr) << "removed after 0.5 + 1 s";
}

}  // namespace
