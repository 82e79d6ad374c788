// The game clock: a frame's step is capped at 1/3 s and scaled; headless frames are 1/60 s.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "tests/engine/engine_test_world.h"

namespace {

// One frame on a fresh clock: the real time that passed, the scale set before it, and the game
// time it should add.
struct StepCase {
  double real_seconds;
  double time_scale;
  double expected_delta;
};

// The order of cap and scale shows in the case of 1 s at scale 2: capped first it gives 1/3 * 2 =
// 2/3, scaled first it would give 1/3. A negative step counts as zero.
TEST(GameClock, AFramesStepIsCappedAtAThirdOfASecondThenScaled) {
  const StepCase cases[] = {
      {1.0 / 60.0, 1.0, 1.0 / 60.0}, {0.25, 1.0, 0.25},      {1.0 / 3.0, 1.0, 1.0 / 3.0},
      {0.5, 1.0, 1.0 / 3.0},         {30.0, 1.0, 1.0 / 3.0}, {-1.0, 1.0, 0.0},
      {1.0, 2.0, 2.0 / 3.0},         {0.1, 0.5, 0.05},       {0.1, 0.0, 0.0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.real_seconds << " s at scale " << c.time_scale);
    engine::Clock clock;
    clock.set_time_scale(c.time_scale);
    clock.advance(c.real_seconds);
    EXPECT_NEAR(clock.delta(), c.expected_delta, 1e-7);
    EXPECT_NEAR(clock.time(), c.expected_delta, 1e-12);
    // Real time takes the cap but not the scale, so it still moves by 0.1 when the scale is 0.
    EXPECT_NEAR(clock.real_time(), std::clamp(c.real_seconds, 0.0, 1.0 / 3.0), 1e-12);
    // A frame is counted even when its step is zero.
    EXPECT_EQ(clock.frame(), 1);
  }
}

// A linear tween of one unit in one second makes the position equal to the elapsed game time, here
// 1/60 + 1/3 = 0.35.
TEST(GameClock, ALongStallMovesTweensOnlyAThirdOfASecond) {
  engine_test::World w;
  engine::SceneObject& box = w.object("box");
  engine::tween::move(box, {.x = 1.0f, .time = 1.0f, .ease = engine::Ease::linear});
  w.engine.run_frame(1.0 / 60.0);
  w.engine.run_frame(5.0);  // the app came back from the background
  EXPECT_NEAR(box.world_position().x, 1.0f / 60.0f + 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(w.engine.clock().time(), 1.0 / 60.0 + 1.0 / 3.0, 1e-9);
}

// The constant is compared exactly, then 600 frames must add up to 10 s without visible drift.
TEST(GameClock, HeadlessFramesAreASixtiethOfASecond) {
  EXPECT_EQ(engine::Clock::headless_frame_seconds, 1.0 / 60.0);
  engine_test::World w;
  w.frames(600);
  EXPECT_EQ(w.engine.clock().frame(), 600);
  EXPECT_NEAR(w.engine.clock().time(), 10.0, 1e-9);
  EXPECT_NEAR(w.engine.clock().real_time(), 10.0, 1e-9);
}

// Time spent paused must not be made up afterwards: 30 + 30 + 30 frames end at 1.0 s, not 1.5 s.
TEST(GameClock, APausedEngineKeepsGameTimeStill) {
  engine_test::World w;
  w.frames(30);
  w.engine.set_paused(true);
  w.frames(30);
  EXPECT_NEAR(w.engine.clock().time(), 0.5, 1e-9);
  w.engine.set_paused(false);
  w.frames(30);
  EXPECT_NEAR(w.engine.clock().time(), 1.0, 1e-9);
}

}  // namespace
