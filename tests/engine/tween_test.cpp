// Tweens as the scene steps rely on them: defaults, durations, start values read after the delay,
// rotation end-angle correction, looping, punches, pause, resume and stop. Frames are 1/60 s; a
// request issued before frame N+1 first advances in frame N+1.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/engine_test_world.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::SceneObject;
using engine::TweenKind;
using engine::TweenRequest;
using engine::Vec3;
using engine_test::World;

// Turns a kind held as table data into the matching engine call. The request is taken by value and
// moved on, so a table row passed in stays intact and can be issued again, as the pause test does
// for its twin.
void issue(SceneObject& o, TweenKind kind, TweenRequest r) {
  switch (kind) {
    case TweenKind::move:
      return engine::tween::move(o, std::move(r));
    case TweenKind::rotate:
      return engine::tween::rotate(o, std::move(r));
    case TweenKind::scale:
      return engine::tween::scale(o, std::move(r));
    case TweenKind::punchPosition:
      return engine::tween::punch_position(o, std::move(r));
  }
}

/// The values a tween of this kind animates, as the object reads them back.
Vec3 animated(const SceneObject& o, TweenKind kind) {
  // Move and punch share a reading because both shift the position. Scale is read in local terms
  // and rotation in world angles, so a test that gives the object a parent has to choose parent
  // values that keep these readings meaningful.
  switch (kind) {
    case TweenKind::move:
    case TweenKind::punchPosition:
      return o.world_position();
    case TweenKind::rotate:
      return o.world_euler();
    case TweenKind::scale:
      return o.local_scale();
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return {};
}

// Compares bit for bit. It serves the checks where the engine must leave a value alone or land on
// the very same one, such as a held pause, a stop or the end of a punch; a tolerance there would
// hide a slow drift.
void expect_vec_eq(Vec3 actual, Vec3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// For values that pass through arithmetic, such as angles read back or positions turned by a
// parent, where the last bits may differ.
void expect_vec_near(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The request names neither time, speed nor ease, so the numbers below show the defaults: a length
// of 60 frames, and a curve of 1 - 2^(-10t).
TEST(Tween, LeftOutTimeAndSpeedMeanOneSecondOfEaseOutExpo) {
  World w;
  SceneObject& box = w.object("box");
  engine::tween::move(box, {.x = 10.0f});
  w.frames(30);
  // Half of the second has passed, so t is 0.5 and x is 10 * (1 - 2^-5) = 9.6875. A linear default
  // would read 5 here.
  EXPECT_NEAR(box.world_position().x, 10.0f * (1.0f - std::exp2(-5.0f)), 1e-4);
  w.frames(29);
  // Frame 59: the curve is already very near 10, so both the value and the live count are checked
  // to show that the tween has not ended early.
  EXPECT_LT(box.world_position().x, 10.0f);
  EXPECT_EQ(w.engine.tweens().live_count(), 1u);
  w.frames(1);
  // The last frame sets the end value itself, so the comparison is exact, and the tween is gone in
  // that same frame.
  EXPECT_EQ(box.world_position().x, 10.0f);
  EXPECT_EQ(w.engine.tweens().live_count(), 0u);
}

// One request from an object at the origin with scale 1 and no turn, with the frame it must end
// in.
struct DurationCase {
  const char* name;
  TweenKind kind;
  TweenRequest request;
  int frames;  ///< the frame in which the tween reaches its end
  Vec3 end;    ///< as read back (angles in [0, 360))
};

TEST(Tween, DurationComesFromTimeOrFromSpeedWhichWins) {
  // Frames are 60 times the seconds. With speed, the seconds are distance over speed: (3, 4) is 5
  // units, so speed 5 gives 60 frames and the 10 s time is ignored; (2, 3, 6) is 7 units. From 0
  // to 350 degrees the corrected turn is 10, and 10 / 5 = 2 s. Scale goes from 1 to 3, 2 units in
  // 2 s. A delay of 0.25 s and a time of 0.5 s make 45 frames.
  const DurationCase cases[] = {
      {"time", TweenKind::move, {.x = 2.0f, .time = 0.5f}, 30, {2, 0, 0}},
      {"speed wins over time",
       TweenKind::move,
       {.x = 3.0f, .y = 4.0f, .time = 10.0f, .speed = 5.0f},
       60,
       {3, 4, 0}},
      {"speed over a distance in space",
       TweenKind::move,
       {.position = Vec3{2, 3, 6}, .speed = 7.0f},
       60,
       {2, 3, 6}},
      {"speed in degrees", TweenKind::rotate, {.z = 90.0f, .speed = 45.0f}, 120, {0, 0, 90}},
      {"speed over the corrected angle",
       TweenKind::rotate,
       {.z = 350.0f, .speed = 5.0f},
       120,
       {0, 0, 350}},
      {"speed in scale units", TweenKind::scale, {.x = 3.0f, .speed = 1.0f}, 120, {3, 1, 1}},
      {"zero time ends on the next frame",
       TweenKind::move,
       {.x = 5.0f, .time = 0.0f},
       1,
       {5, 0, 0}},
      {"speed with nothing to travel ends on the next frame",
       TweenKind::move,
       {.x = 0.0f, .speed = 2.0f},
       1,
       {0, 0, 0}},
      {"delay adds to the time",
       TweenKind::move,
       {.x = 1.0f, .time = 0.5f, .delay = 0.25f},
       45,
       {1, 0, 0}},
  };
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row keeps the live count, which covers the whole engine, free of
    // earlier tweens.
    World w;
    SceneObject& box = w.object("box");
    issue(box, c.kind, c.request);
    // Stops one frame short of the end. For the rows that end in frame 1 this runs no frame at
    // all, so the check below also shows that a request counts as live from the moment it is
    // issued.
    w.frames(c.frames - 1);
    EXPECT_EQ(w.engine.tweens().live_count(), 1u);
    w.frames(1);
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
    // A rotation that ended at -10 is read back as 350, which is why the table gives its ends in
    // that form.
    expect_vec_near(animated(box, c.kind), c.end, 1e-4f);
  }
}

// The distance for a speed is measured at the end of the delay, not when the request is issued.
// Here that means 1 unit and an end in frame 90; measuring at once would give 2 units and an end
// in frame 150.
TEST(Tween, SpeedIsWorkedOutWhenTheTweenStartsAfterItsDelay) {
  World w;
  SceneObject& box = w.object("box");
  engine::tween::move(box, {.x = 2.0f, .speed = 1.0f, .delay = 0.5f, .ease = Ease::linear});
  w.frames(15);
  box.set_world_position({1, 0, 0});  // moved while the request waits: one unit left to travel
  // 15 more frames finish the 30 of the delay, and 59 leave the one-second move a single frame
  // short.
  w.frames(15 + 59);
  EXPECT_EQ(w.engine.tweens().live_count(), 1u);
  w.frames(1);
  EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  EXPECT_EQ(box.world_position().x, 2.0f);
}

// The object is placed, the request issued, and the object changed again before the delay is over;
// the components the request leaves out must then end at the changed values.
struct LeftOutCase {
  const char* name;
  TweenKind kind;
  TweenRequest request;
  std::function<void(SceneObject&)> place;   ///< where the object is when the request is issued
  std::function<void(SceneObject&)> change;  ///< what happens to it during the delay
  std::function<Vec3(SceneObject&)> read;
  Vec3 end;
};

TEST(Tween, LeftOutComponentsKeepTheValuesTheObjectHasWhenTheTweenStarts) {
  // In each row, place and change differ in at least one component that the request leaves out. In
  // the first, y and z go from (2, 3) to (-4, 7) during the delay and the end keeps -4 and 7;
  // values captured at the issue would give (5, 2, 3).
  const LeftOutCase cases[] = {
      {"move, world",
       TweenKind::move,
       {.x = 5.0f, .time = 0.5f, .delay = 0.5f},
       [](SceneObject& o) {
         o.set_world_position({1, 2, 3});
       },
       [](SceneObject& o) {
         o.set_world_position({1, -4, 7});
       },
       [](SceneObject& o) { return o.world_position(); },
       {5, -4, 7}},
      {"move, local",
       TweenKind::move,
       {.y = 5.0f, .local = true, .time = 0.5f, .delay = 0.5f},
       [](SceneObject& o) {
         o.set_local_position({1, 2, 0});
       },
       [](SceneObject& o) {
         o.set_local_position({-3, 2, 1});
       },
       [](SceneObject& o) { return o.local_position(); },
       {-3, 5, 1}},
      {"rotate",
       TweenKind::rotate,
       {.x = 10.0f, .time = 0.5f, .delay = 0.5f},
       [](SceneObject& o) {
         o.set_local_euler({0, 0, 30});
       },
       [](SceneObject& o) {
         o.set_local_euler({0, 20, 60});
       },
       [](SceneObject& o) { return o.world_euler(); },
       {10, 20, 60}},
      {"scale",
       TweenKind::scale,
       {.y = 2.0f, .time = 0.5f, .delay = 0.5f},
       [](SceneObject& o) {
         o.set_local_scale({1, 1, 1});
       },
       [](SceneObject& o) {
         o.set_local_scale({3, 1, 0.5f});
       },
       [](SceneObject& o) { return o.local_scale(); },
       {3, 2, 0.5f}},
  };
  for (const LeftOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // The offset of 10 makes world and local positions differ, so a move carried out in the wrong
    // space ends 10 units off. The parent is neither turned nor scaled, so the box's world angles
    // equal its local ones.
    SceneObject& parent = w.object("parent", {10, 0, 0});
    SceneObject& box = w.object("box");
    // Parented before place runs, so that the positions set there are already relative to this
    // parent.
    box.set_parent(&parent);
    c.place(box);
    issue(box, c.kind, c.request);
    // Frame 10 lies inside the 30-frame delay, which is what makes the change count.
    w.frames(10);
    c.change(box);
    // Delay and time take 60 frames together, so by frame 70 the tween has ended with some to
    // spare.
    w.frames(60);
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
    expect_vec_near(c.read(box), c.end, 1e-4f);
  }
}

// One start and end angle with the turn that must be made between them, sign and whole turns
// included.
struct RotationCase {
  const char* name;
  float start;   ///< the object's z angle as set (read back in [0, 360))
  float end;     ///< the requested end angle
  float turned;  ///< the signed turn the correction leads to
};

TEST(Tween, RotationCorrectsTheEndAngleOnceAgainstTheStartAngle) {
  // The start is read in [0, 360). An end more than 180 above it loses 360 once, and one more than
  // 180 below gains 360 once; exactly 180 either way is left alone. From 0 to -1080 the end
  // becomes -720, not the nearest equivalent angle. From 200 to 0 it becomes 360, a turn of +160.
  const RotationCase cases[] = {
      {"0 to 350 turns back 10", 0, 350, -10},
      {"0 to -1080 turns 720", 0, -1080, -720},
      {"0 to 720 turns 360", 0, 720, 360},
      {"0 to 180 is used as it is", 0, 180, 180},
      {"0 to 181 lies more than 180 above", 0, 181, -179},
      {"0 to -180 is used as it is", 0, -180, -180},
      {"0 to -181 lies more than 180 below", 0, -181, 179},
      {"350 to 10 turns on 20", 350, 10, 20},
      {"10 to 350 turns back 20", 10, 350, -20},
      {"200 to 0 turns on 160", 200, 0, 160},
      {"a start of -30 is read as 330", -30, 0, 30},
      {"90 to -1080 turns 810", 90, -1080, -810},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& spoon = w.object("spoon");
    spoon.set_local_euler({0, 0, c.start});
    engine::tween::rotate(spoon, {.z = c.end, .time = 1.0f, .ease = Ease::linear});
    // The end angle alone cannot tell turns apart: -720 and -1080 both read as 0. A quarter of the
    // way they are at -180 and -270, so the samples on the way show both direction and number of
    // turns.
    for (int quarter = 1; quarter <= 4; ++quarter) {
      w.frames(15);
      const float expected = c.start + c.turned * static_cast<float>(quarter) / 4.0f;
      // The expected angle may lie outside [0, 360) while the one read back lies inside, so they
      // are compared by their angular difference.
      EXPECT_NEAR(engine_test::angle_difference(spoon.world_euler().z, expected), 0.0f, 1e-3f)
          << "after " << quarter << " quarter(s): " << spoon.world_euler().z;
    }
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  }
}

// The parent's 40 degrees separate local from world readings. Locally the lid starts at 0 and the
// end of 350 becomes -10, so halfway it is at -5, read as 355, while the world angle is 40 - 5 =
// 35.
TEST(Tween, RotationInLocalAnglesCorrectsAgainstTheLocalStart) {
  World w;
  SceneObject& parent = w.object("parent");
  parent.set_local_euler({0, 0, 40});
  SceneObject& lid = w.object("lid");
  lid.set_parent(&parent);
  lid.set_local_euler({0, 0, 0});
  engine::tween::rotate(lid, {.z = 350.0f, .local = true, .time = 1.0f, .ease = Ease::linear});
  w.frames(30);
  EXPECT_NEAR(lid.local_euler().z, 355.0f, 1e-3f);
  EXPECT_NEAR(lid.world_euler().z, 35.0f, 1e-3f);
  w.frames(30);
  EXPECT_NEAR(lid.local_euler().z, 350.0f, 1e-3f);
  EXPECT_NEAR(lid.world_euler().z, 30.0f, 1e-3f);
}

TEST(Tween, ASpinFromNinetyTurnsEightHundredTenDegreesAndRestartsAtNinety) {
  // To z -1080 at 45 degrees a second, looping: the end is corrected once to -720.
  World w;
  // Starting away from 0 matters: the restart at 90 can then be told from the end at -720, which
  // reads as 0.
  SceneObject& wheel = w.object("wheel");
  wheel.set_local_euler({0, 0, 90});
  engine::tween::rotate(
      wheel, {.z = -1080.0f, .speed = 45.0f, .ease = Ease::linear, .loop = LoopMode::loop});
  w.frames(540);  // half a cycle of 810 / 45 = 18 s
  // Half of the turn is 405 degrees, so the wheel stands at 90 - 405 = -315, which is the same as
  // 45.
  EXPECT_NEAR(engine_test::angle_difference(wheel.world_euler().z, 90.0f - 405.0f), 0.0f, 1e-2f);
  w.frames(540);
  EXPECT_NEAR(engine_test::angle_difference(wheel.world_euler().z, 0.0f), 0.0f, 1e-2f);
  w.frames(1);
  // The next cycle begins at 90 again and has run for one frame, 45 / 60 = 0.75 degrees, so it
  // reads 89.25. Had it gone on from the end, it would read 359.25.
  EXPECT_NEAR(wheel.world_euler().z, 90.0f - 45.0f / 60.0f, 1e-2f);
}

TEST(Tween, APingPongRotationRocksBetweenItsStartAndItsEnd) {
  // A quarter turn of 5 degrees, then to z -5 at 45 degrees a second back and forth: from an object
  // at 30 it rocks between 35 and -5; from 0 symmetrically between 5 and -5.
  for (float start : {30.0f, 0.0f}) {
    SCOPED_TRACE(start);
    World w;
    SceneObject& button = w.object("button");
    button.set_local_euler({0, 0, start});
    // Must come before the tween, which takes its start from the object: the rock then begins at
    // 35 or 5, not at the angle set above.
    button.rotate_by({0, 0, 5});
    engine::tween::rotate(
        button, {.z = -5.0f, .speed = 45.0f, .ease = Ease::linear, .loop = LoopMode::pingPong});
    float lowest = 1000.0f;
    float highest = -1000.0f;
    // From 35 to -5 is 40 degrees, about 53 frames each way, so 300 frames pass both turning
    // points several times.
    for (int i = 0; i < 300; ++i) {
      w.frames(1);
      // As a signed difference from 0, a reading of 355 becomes -5; with the raw reading the
      // minimum and maximum would make no sense.
      const float signed_angle = engine_test::angle_difference(button.world_euler().z, 0.0f);
      lowest = std::min(lowest, signed_angle);
      highest = std::max(highest, signed_angle);
    }
    // A frame turns the button by 0.75 degrees, so a sample need not fall right on a turning
    // point. Reaching the ends is therefore checked loosely, overstepping them tightly.
    EXPECT_NEAR(lowest, -5.0f, 0.5f);
    EXPECT_NEAR(highest, start + 5.0f, 0.5f);
    EXPECT_GE(lowest, -5.0f - 1e-3f);
    EXPECT_LE(highest, start + 5.0f + 1e-3f);
  }
}

// One loop mode with its delay, and what must be seen over a run of several cycles.
struct LoopCase {
  const char* name;
  LoopMode loop;
  float delay;
  std::vector<std::int64_t> completions;    ///< frames of the completion calls
  std::vector<std::pair<int, float>> x_at;  ///< x after that many frames
  int run;
};

TEST(Tween, LoopsRepeatTheirDelayAndCallTheCompletionOncePerCycle) {
  // Linear from x 0 to 10 in 1 s.
  const LoopCase cases[] = {
      {"loop",
       LoopMode::loop,
       0.0f,
       {60, 120, 180},
       {{30, 5.0f}, {61, 10.0f / 60.0f}, {90, 5.0f}},
       190},
      {"pingPong",
       LoopMode::pingPong,
       0.0f,
       {60, 120, 180},
       {{30, 5.0f}, {61, 10.0f - 10.0f / 60.0f}, {90, 5.0f}, {120, 0.0f}, {150, 5.0f}},
       190},
      {"loop with a delay",
       LoopMode::loop,
       0.5f,
       {90, 180, 270},
       {{29, 0.0f}, {60, 5.0f}, {100, 10.0f}, {119, 10.0f}, {135, 2.5f}},
       280},
      {"pingPong with a delay",
       LoopMode::pingPong,
       0.5f,
       {90, 180, 270},
       {{60, 5.0f}, {100, 10.0f}, {135, 7.5f}, {200, 0.0f}, {225, 2.5f}},
       280},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& arrow = w.object("arrow");
    w.probe(arrow).notes_updates = false;
    engine::tween::move(arrow, {.x = 10.0f,
                                .time = 1.0f,
                                .delay = c.delay,
                                .ease = Ease::linear,
                                .loop = c.loop,
                                .onComplete = "a"});
    // A cursor into x_at. The rows must list their frames in rising order and within run, or the
    // cursor waits on an entry that no longer comes and the later ones go unread.
    std::size_t next_sample = 0;
    for (int f = 1; f <= c.run; ++f) {
      w.frames(1);
      if (next_sample < c.x_at.size() && c.x_at[next_sample].first == f) {
        EXPECT_NEAR(arrow.world_position().x, c.x_at[next_sample].second, 1e-3f) << "frame " << f;
        ++next_sample;
      }
    }
    // Each run ends after the third completion and before the fourth, so the list must match in
    // full, with no extra or missing call.
    EXPECT_EQ(w.journal.frames_of("a"), c.completions);
    EXPECT_EQ(w.engine.tweens().live_count(), 1u);
  }
}

// A leg lasts 24 frames, so frame 100 is 4 frames into the fifth one, moving up from y 2.
TEST(Tween, ALoopWithoutACompletionCallsNothingAndStopLeavesItWhereItIs) {
  World w;
  SceneObject& arrow = w.object("arrow", {1, 2, 0});
  w.probe(arrow).notes_updates = false;
  engine::tween::move(
      arrow, {.y = 2.3f, .time = 0.4f, .ease = Ease::easeOutQuad, .loop = LoopMode::pingPong});
  w.frames(100);
  EXPECT_TRUE(w.journal.notes().size() == 3u);  // awake, enable, start: no step
  const Vec3 here = arrow.world_position();
  // Makes sure that the stop catches the arrow away from its start; otherwise the unchanged
  // position afterwards would prove little.
  EXPECT_GT(here.y, 2.0f);
  engine::tween::stop(arrow);
  w.frames(60);
  expect_vec_eq(arrow.world_position(), here);
  EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  // The stop and the frames after it add no note, so ending a loop this way does not count as a
  // completion.
  EXPECT_EQ(w.journal.notes().size(), 3u);
}

struct PunchCase {
  const char* name;
  Vec3 start;        ///< local position
  float turn;        ///< the object's own z angle
  bool with_parent;  ///< under a turned, scaled, moved parent
};

// Two cycles are watched: the shape of the shake a quarter of the way in, then the exact return at
// the end of each cycle.
TEST(Tween, APunchShakesAlongTheObjectsOwnAxesAndEndsExactlyWhereItBegan) {
  const PunchCase cases[] = {
      {"upright root", {1.1f, -2.3f, 0.7f}, 0.0f, false},
      {"turned root", {0.3f, 0.1f, 0.0f}, 90.0f, false},
      {"turned child", {-0.69f, -1.08f, 0.0f}, 33.0f, true},
  };
  // Different x and y amplitudes, so a turn in the wrong direction or swapped axes show up. For
  // the root turned by 90 degrees, (0.4, 0.1) becomes a shake along (-0.1, 0.4).
  const Vec3 amplitude{0.4f, 0.1f, 0.0f};
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // Made for every row but attached only where the row asks for it; its uneven scale would
    // distort the shake if the amplitude were taken in the parent's units.
    SceneObject& parent = w.object("parent", {2.5f, -1.0f, 0.0f});
    parent.set_local_euler({0, 0, 25});
    parent.set_local_scale({2, 0.5f, 1});
    SceneObject& pot = w.object("pot");
    if (c.with_parent) pot.set_parent(&parent);
    pot.set_local_position(c.start);
    pot.set_local_euler({0, 0, c.turn});
    const Vec3 rest = pot.world_position();
    engine::tween::punch_position(pot, {.x = amplitude.x,
                                        .y = amplitude.y,
                                        .time = 1.0f,
                                        .ease = Ease::easeOutBounce,
                                        .loop = LoopMode::loop});
    w.frames(15);
    // Frame 15 of 60 is 0.25 of the punch. The expected value uses punch_value at exactly that
    // point, although the request names a bounce ease, so the ease has no say in a punch. The
    // parent's scale does not appear either: the amplitude is a world length.
    const Vec3 expected =
        engine::rotate_z(amplitude * engine::punch_value(0.25f), pot.world_euler().z);
    expect_vec_near(pot.world_position() - rest, expected, 1e-4f);
    w.frames(45);
    // Local position, because that is what was set; a world position computed through the parent
    // could differ by rounding.
    expect_vec_eq(pot.local_position(), c.start);
    // Frame 97, 37 frames into the second cycle, where the pot must be away from its rest again.
    w.frames(37);
    EXPECT_GT(length(pot.world_position() - rest), 1e-4f);
    w.frames(23);
    expect_vec_eq(pot.local_position(), c.start);  // every cycle ends at the start
  }
}

// The punch adds its offset to wherever the object is instead of writing start plus offset. With
// the latter, the last frame would put the pot back at 0 and lose the 3 units of the nudge.
TEST(Tween, APunchFollowsWhatElseMovesTheObject) {
  World w;
  SceneObject& pot = w.object("pot");
  engine::tween::punch_position(pot, {.y = 0.5f, .time = 1.0f});
  w.frames(20);
  pot.translate_self({3, 0, 0});  // a step nudges it mid-shake
  w.frames(40);
  expect_vec_near(pot.world_position(), {3, 0, 0}, 1e-6f);
}

// A request, the frame after which it is paused and how many frames the pause lasts.
struct PauseCase {
  const char* name;
  TweenKind kind;
  TweenRequest request;
  int pause_at;
  int paused_for;
};

TEST(Tween, APausedTweenResumesAndEndsAtTheSameValuesAsOneNeverPaused) {
  const PauseCase cases[] = {
      {"move, mid-way",
       TweenKind::move,
       {.x = 2.53f, .y = -1.5f, .time = 1.0f, .ease = Ease::linear},
       20,
       40},
      {"move, in its delay",
       TweenKind::move,
       {.x = 0.7f, .time = 0.5f, .delay = 0.5f, .ease = Ease::easeOutElastic},
       10,
       25},
      {"rotate",
       TweenKind::rotate,
       {.z = -1080.0f, .time = 1.0f, .ease = Ease::easeInOutBounce},
       45,
       7},
      {"scale",
       TweenKind::scale,
       {.x = 0.3f, .y = 1.7f, .time = 0.75f, .ease = Ease::easeOutBounce},
       1,
       90},
      {"punch", TweenKind::punchPosition, {.x = 0.4f, .time = 0.5f}, 12, 12},
  };
  // Two equal objects get the same request in the same frame and only one is paused, so the twin
  // shows the values the paused one must reach.
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& paused = w.object("paused", {0.1f, 0.2f, 0.3f});
    SceneObject& twin = w.object("twin", {0.1f, 0.2f, 0.3f});
    w.probe(paused).notes_updates = false;
    w.probe(twin).notes_updates = false;
    // A copy, since the table row is const and both tweens need a completion name.
    TweenRequest r = c.request;
    r.onComplete = "a";
    issue(paused, c.kind, r);
    issue(twin, c.kind, r);
    w.frames(c.pause_at);
    engine::tween::pause(paused);
    const Vec3 held = animated(paused, c.kind);
    w.frames(c.paused_for);
    expect_vec_eq(animated(paused, c.kind), held);
    engine::tween::resume(paused);
    // Ample for both: the longest case, the scale, needs 45 frames plus a pause of 90.
    w.frames(200);
    // Exact equality holds only if the resumed tween keeps its original start and end and goes on
    // from the same elapsed time; starting afresh from the held values would alter the curve or
    // the rounding.
    expect_vec_eq(animated(paused, c.kind), animated(twin, c.kind));
    // Both tweens write the same name, so the first entry is the twin's and the second the paused
    // one's. The size is asserted because the next line indexes both.
    const auto twin_done = w.journal.frames_of("a");
    ASSERT_EQ(twin_done.size(), 2u);
    EXPECT_EQ(twin_done[1] - twin_done[0], c.paused_for);  // the paused one ends that much later
  }
}

TEST(Tween, StopEndsEveryTweenOfTheObjectWhereItIsWithoutCompletion) {
  struct StopCase {
    const char* name;
    TweenRequest request;
    int stop_after;
  };
  // Every stop comes before the first completion would be due, the looping row at frame 5 of 12
  // for example. With a time of 0 and no frame run, the box would have jumped to 4 in the very
  // next frame.
  const StopCase cases[] = {
      {"running", {.x = 4.0f, .time = 1.0f, .onComplete = "a"}, 20},
      {"in its delay", {.x = 4.0f, .time = 1.0f, .delay = 0.5f, .onComplete = "a"}, 10},
      {"issued but not yet begun", {.x = 4.0f, .time = 0.0f, .onComplete = "a"}, 0},
      {"looping", {.x = 4.0f, .time = 0.2f, .loop = LoopMode::loop, .onComplete = "a"}, 5},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& box = w.object("box", {1, 1, 0});
    w.probe(box).notes_updates = false;
    engine::tween::move(box, c.request);
    // A second kind on the same object: it lasts 120 frames, so it is still running at each stop
    // and shows that the stop is not limited to the move.
    engine::tween::rotate(box, {.z = 45.0f, .time = 2.0f, .onComplete = "b"});
    w.frames(c.stop_after);
    const Vec3 where = box.world_position();
    const Vec3 angle = box.world_euler();
    engine::tween::stop(box);
    // Longer than either tween had left, so a completion or a movement that was merely put off
    // would still show up.
    w.frames(150);
    expect_vec_eq(box.world_position(), where);
    expect_vec_eq(box.world_euler(), angle);
    EXPECT_EQ(w.journal.count("a"), 0);
    EXPECT_EQ(w.journal.count("b"), 0);
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  }
}

}  // namespace
