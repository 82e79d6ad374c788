// The decorations that turn: the rocking button, the endless spin and the long slow spin, watched
// frame by frame from the angle their object starts at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tween.h"
#include "tests/kit/kit_test_world.h"

namespace {

using kit_test::World;

constexpr double frame = 1.0 / 60.0;

int frames_for(double seconds) {
  return static_cast<int>(std::lround(seconds / frame));
}

/// An angle read back from an object ([0, 360)) as a signed one in (-180, 180].
float signed_angle(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}

/// How far apart two angles are, the short way round.
float angle_gap(float a, float b) {
  return std::fabs(signed_angle(std::fmod(std::fmod(a - b, 360.0f) + 360.0f, 360.0f)));
}

/// A scene with one decoration turned to `start_z`, carrying `effect`, after its start frame.
void load_turned(World& w, const char* effect, float start_z) {
  w.load(R"({"name": "deco", "position": [1, 1, 0], "rotation": )" + std::to_string(start_z) +
         R"(, "sprite": "p_star", "components": [{"class": ")" + effect + R"("}]})");
  w.frames(1);  // it starts, turns and issues its tween; the tween runs from the next frame
}

TEST(TurningEffects, TheAngleFollowsTheCorrectedEndAngleCycleAfterCycle) {
  struct Case {
    const char* what;
    const char* effect;
    float start_z;
    double seconds;  ///< after the start frame
    float z;         ///< world angle then, as read back ([0, 360))
  };
  const Case cases[] = {
      // Upright: towards -720 at 45 a second, 16 s a cycle, and the restart is seamless.
      {"LoopRotate from 0, a quarter turn in", "LoopRotate", 0, 2, 270},
      {"LoopRotate from 0, half a cycle", "LoopRotate", 0, 8, 0},
      {"LoopRotate from 0, a cycle done", "LoopRotate", 0, 16, 0},
      {"LoopRotate from 0, a frame into the next cycle", "LoopRotate", 0, 16 + frame, 359.25f},
      {"LoopRotate from 0, three cycles and 2 s", "LoopRotate", 0, 50, 270},
      // Turned to 90: the same corrected end, so 810 degrees a cycle (18 s), back to 90 each time.
      {"LoopRotate from 90, half a cycle", "LoopRotate", 90, 9, 45},
      {"LoopRotate from 90, a frame before the cycle ends", "LoopRotate", 90, 18 - frame, 0.75f},
      {"LoopRotate from 90, a cycle done", "LoopRotate", 90, 18, 0},
      {"LoopRotate from 90, a frame after the restart", "LoopRotate", 90, 18 + frame, 89.25f},
      {"LoopRotate from 90, a frame after the second restart", "LoopRotate", 90, 36 + frame,
       89.25f},
      // The long slow spin: +5, then towards -15000 + 360 at 20 a second.
      {"Rotation, turned 5 at its start", "Rotation", 0, 0, 5},
      {"Rotation, a second in", "Rotation", 0, 1, 345},
      {"Rotation, a second before it ends", "Rotation", 0, 731.25, 140},
      {"Rotation, at its end (-14640)", "Rotation", 0, 732.25, 120},
      {"Rotation, long after its end", "Rotation", 0, 800, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    load_turned(w, c.effect, c.start_z);
    w.frames(frames_for(c.seconds));
    const float z = w.object("deco").world_euler().z;
    EXPECT_LT(angle_gap(z, c.z), 0.02f) << "angle " << z << ", expected " << c.z;
  }
}

TEST(TurningEffects, RotationTakesTheWholeDifferenceAtItsSpeedAndThenStops) {
  World w;
  load_turned(w, "Rotation", 0);
  const engine::SceneObject& deco = w.object("deco");
  // From 5 to -14640 at 20 a second: 732.25 s, 43935 frames.
  w.frames(43934);
  EXPECT_TRUE(w.engine->tweens().is_running(deco.handle(), engine::TweenKind::rotate));
  w.frames(1);
  EXPECT_FALSE(w.engine->tweens().is_running(deco.handle(), engine::TweenKind::rotate));
  EXPECT_EQ(w.engine->tweens().live_count(), 0u);
}

TEST(TurningEffects, ButtonEffectRocksFiveDegreesBeyondWhereItStartedAndBackToMinusFive) {
  struct Case {
    float start_z;
    float highest;
    float lowest;
    double half_swing;  ///< seconds from one end to the other at 45 a second
  };
  for (const Case c : {Case{0, 5, -5, 10.0 / 45.0}, Case{30, 35, -5, 40.0 / 45.0}}) {
    SCOPED_TRACE("from z " + std::to_string(c.start_z));
    World w;
    load_turned(w, "ButtonEffect", c.start_z);
    const engine::SceneObject& deco = w.object("deco");
    EXPECT_NEAR(signed_angle(deco.world_euler().z), c.highest, 1e-3f) << "the turn at the start";
    float highest = -1e9f;
    float lowest = 1e9f;
    int lowest_frame = -1;
    for (int i = 1; i <= frames_for(6 * c.half_swing); ++i) {
      w.frames(1);
      const float z = signed_angle(deco.world_euler().z);
      highest = std::max(highest, z);
      if (z < lowest) {
        lowest = z;
        lowest_frame = i;
      }
    }
    EXPECT_NEAR(highest, c.highest, 0.02f);
    EXPECT_NEAR(lowest, c.lowest, 0.02f);
    EXPECT_NEAR(lowest_frame, c.half_swing / frame, 1.0) << "first reaches -5 after one swing";
  }
}

}  // namespace
