// The rule for two requests of one kind on one object, applied when the later one starts: a
// differing running tween is cancelled without its completion, an identical request is dropped, and
// of two starting in the same frame the later-issued one runs. A tween still in its delay is not
// running. Different kinds run side by side.

#include <gtest/gtest.h>

#include "tests/engine/engine_test_world.h"

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::SceneObject;
using engine::TweenRequest;
using engine::Vec3;
using engine_test::World;

// The completions and completion_frames run in parallel: the nth step was called in the nth frame.
// Frames are counted from the start of the world, at 60 to the second.
struct ConflictCase {
  const char* name;
  TweenRequest first;
  int frames_between;  ///< frames run after the first request, before the second
  TweenRequest second;
  float end_x;
  std::vector<std::string> completions;  ///< steps called, in order
  std::vector<std::int64_t> completion_frames;
};

// Only x is given, so the move leaves the other axes alone. Linear easing makes the distance
// covered proportional to the frames run, and an empty step means there is no completion to call.
TweenRequest linear_to(float x, float time, std::string step, float delay = 0.0f) {
  return {
      .x = x, .time = time, .delay = delay, .ease = Ease::linear, .onComplete = std::move(step)};
}

TEST(TweenConflict, TwoRequestsOfOneKindOnOneObject) {
  // Rocking reaches the end of its first leg, and calls "a", at frame 30. The next leg would end
  // at frame 60, but the request issued after frame 45 cancels it before that.
  TweenRequest rocking = linear_to(10.0f, 0.5f, "a");
  rocking.loop = LoopMode::pingPong;
  // For the case still in its delay, the first waits 60 frames and runs 30, ending at 90; the
  // second, issued after 6 frames, takes 15 and ends at 21, so both complete and x ends at 10.
  // Where both have a delay of 0.5, the first runs from frame 30 to 60 and the second would start
  // at about 36, finds it running and is dropped.
  const ConflictCase cases[] = {
      {"a differing request cancels the running one, without its completion",
       linear_to(10.0f, 1.0f, "a"),
       30,
       linear_to(-4.0f, 0.5f, "b"),
       -4.0f,
       {"box:b"},
       {60}},
      {"an identical request is dropped and the running one goes on unchanged",
       linear_to(10.0f, 1.0f, "a"),
       30,
       linear_to(10.0f, 1.0f, "a"),
       10.0f,
       {"box:a"},
       {60}},
      {"of two differing requests starting in one frame the later-issued runs",
       linear_to(10.0f, 1.0f, "a"),
       0,
       linear_to(-4.0f, 1.0f, "b"),
       -4.0f,
       {"box:b"},
       {60}},
      {"of two identical requests starting in one frame one runs",
       linear_to(10.0f, 1.0f, "a"),
       0,
       linear_to(10.0f, 1.0f, "a"),
       10.0f,
       {"box:a"},
       {60}},
      {"a request after the first has finished runs normally",
       linear_to(10.0f, 0.5f, "a"),
       40,
       linear_to(10.0f, 0.5f, "a"),
       10.0f,
       {"box:a", "box:a"},
       {30, 70}},
      {"a request still in its delay is not running",
       linear_to(10.0f, 0.5f, "a", 1.0f),
       6,
       linear_to(-4.0f, 0.25f, "b"),
       10.0f,
       {"box:b", "box:a"},
       {21, 90}},
      {"an identical request is dropped when it starts while the first runs",
       linear_to(10.0f, 0.5f, "a", 0.5f),
       6,
       linear_to(10.0f, 0.5f, "a", 0.5f),
       10.0f,
       {"box:a"},
       {60}},
      {"the same request with another completion differs",
       linear_to(10.0f, 1.0f, "a"),
       30,
       linear_to(10.0f, 1.0f, "b"),
       10.0f,
       {"box:b"},
       {90}},
      {"a looping tween is cancelled by a differing request",
       rocking,
       45,
       linear_to(-4.0f, 0.5f, "b"),
       -4.0f,
       {"box:a", "box:b"},
       {30, 75}},
  };
  for (const ConflictCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& box = w.object("box");
    // Switches off the note for each update, which would otherwise fill the journal over hundreds
    // of frames. Steps are still noted.
    w.probe(box).notes_updates = false;
    engine::tween::move(box, c.first);
    // With 0 frames between, no frame runs here, and both requests start in the same one.
    w.frames(c.frames_between);
    engine::tween::move(box, c.second);
    // The latest completion expected is at frame 90, so 200 more frames also give a wrongly
    // surviving tween time to complete and be noted.
    w.frames(200);
    // Compared exactly: a finished tween must land on its end value itself, not on a sum of small
    // steps.
    EXPECT_EQ(box.world_position().x, c.end_x);
    EXPECT_EQ(w.journal.sequence({"a", "b"}), c.completions);
    std::vector<std::int64_t> frames;
    for (const auto& n : w.journal.notes()) {
      if (n.what == "a" || n.what == "b") frames.push_back(n.frame);
    }
    EXPECT_EQ(frames, c.completion_frames);
    // Cancelled and dropped requests must leave no live record behind, just like finished ones.
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  }
}

TEST(TweenConflict, TheRuleStillFindsTheRunningTweenAfterEndedOnesAreCleared) {
  // Short tweens issued first, on other objects, end long before the box's second request starts;
  // clearing them away moves the box's running tween within the system's records.
  struct Case {
    const char* name;
    TweenRequest second;
    float end_x;
    std::vector<std::string> completions;
  };
  const Case cases[] = {
      {"a differing request cancels it", linear_to(-4.0f, 0.5f, "b"), -4.0f, {"box:b"}},
      {"an identical request is dropped", linear_to(10.0f, 1.0f, "a"), 10.0f, {"box:a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // Each crumb takes 0.1 seconds, 6 frames, so all eight have ended well before the second
    // request at frame 30, while the box's tween still has 30 frames to go.
    for (int i = 0; i < 8; ++i) {
      engine::tween::move(w.object("crumb" + std::to_string(i)), linear_to(1.0f, 0.1f, ""));
    }
    SceneObject& box = w.object("box");
    w.probe(box).notes_updates = false;
    engine::tween::move(box, linear_to(10.0f, 1.0f, "a"));
    w.frames(30);
    engine::tween::move(box, c.second);
    // Brings the total to 90 frames. Both the replacement, 30 + 30, and the kept tween, 60, end at
    // frame 60, so either outcome is settled by then.
    w.frames(60);
    EXPECT_EQ(box.world_position().x, c.end_x);
    EXPECT_EQ(w.journal.sequence({"a", "b"}), c.completions);
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  }
}

TEST(TweenConflict, TheLaterRequestStartsFromWhereTheCancelledOneLeftTheObject) {
  World w;
  SceneObject& box = w.object("box");
  engine::tween::move(box, linear_to(10.0f, 1.0f, ""));
  w.frames(30);
  // Giving only y still makes this a move, so it conflicts with the running move in x instead of
  // joining it.
  engine::tween::move(box, {.y = 2.0f, .time = 1.0f, .ease = Ease::linear});
  w.frames(30);
  // The first, issued earlier, advanced once more in the frame the second started and was cancelled
  // there: x stays where it left it, only y moves on.
  EXPECT_NEAR(box.world_position().x, 31.0f / 60.0f * 10.0f, 1e-4f);
  // The new tween does advance in the frame it starts, so 30 frames of 60 bring y to 1.
  EXPECT_NEAR(box.world_position().y, 30.0f / 60.0f * 2.0f, 1e-4f);
}

TEST(TweenConflict, DifferentKindsOnOneObjectRunTogether) {
  World w;
  SceneObject& box = w.object("box");
  w.probe(box).notes_updates = false;
  engine::tween::move(box, {.x = 3.0f, .time = 1.0f, .onComplete = "a"});
  engine::tween::rotate(box, {.z = 90.0f, .time = 1.0f, .onComplete = "b"});
  engine::tween::scale(box, {.x = 2.0f, .y = 2.0f, .time = 1.0f, .onComplete = "c"});
  SceneObject& pot = w.object("pot", {1, 1, 0});
  // A punch shifts the object and returns it to where it began, so it runs beside the turn and the
  // scale as a kind of its own.
  engine::tween::punch_position(pot, {.y = 0.5f, .time = 1.0f});
  engine::tween::rotate(pot, {.z = 30.0f, .time = 1.0f});
  engine::tween::scale(pot, {.x = 0.5f, .time = 1.0f});
  w.frames(30);
  // Checked at frame 30 of 60, when a kind that had cancelled another would show up as one no
  // longer running.
  EXPECT_TRUE(w.engine.tweens().is_running(box.handle(), engine::TweenKind::move));
  EXPECT_TRUE(w.engine.tweens().is_running(box.handle(), engine::TweenKind::rotate));
  EXPECT_TRUE(w.engine.tweens().is_running(box.handle(), engine::TweenKind::scale));
  EXPECT_TRUE(w.engine.tweens().is_running(pot.handle(), engine::TweenKind::punchPosition));
  w.frames(30);
  EXPECT_EQ(box.world_position().x, 3.0f);
  EXPECT_NEAR(box.world_euler().z, 90.0f, 1e-4f);
  EXPECT_EQ(box.local_scale().x, 2.0f);
  // All three end in frame 60, and their completions come in the order the requests were issued.
  EXPECT_EQ((w.journal.sequence({"a", "b", "c"})),
            (std::vector<std::string>{"box:a", "box:b", "box:c"}));
  // The punch must leave no remainder: the pot is back at exactly (1, 1), while its turn and scale
  // keep their new values.
  EXPECT_EQ(pot.local_position().x, 1.0f);
  EXPECT_EQ(pot.local_position().y, 1.0f);
  EXPECT_NEAR(pot.world_euler().z, 30.0f, 1e-4f);
  EXPECT_EQ(pot.local_scale().x, 0.5f);
}

// The two requests are identical in content, so only the object tells them apart. Comparing
// requests without it would drop the second and leave right at 0.
TEST(TweenConflict, OtherObjectsDoNotConflict) {
  World w;
  SceneObject& left = w.object("left");
  SceneObject& right = w.object("right");
  engine::tween::move(left, linear_to(10.0f, 1.0f, ""));
  engine::tween::move(right, linear_to(10.0f, 1.0f, ""));
  w.frames(60);
  EXPECT_EQ(left.world_position().x, 10.0f);
  EXPECT_EQ(right.world_position().x, 10.0f);
}

TEST(TweenConflict, FourIdenticalRequestsFromOneFrameOfCompletionsMoveOnce) {
  // Four pieces end together; each completion asks for the same move of the bar and the bar's own
  // completion follows once.
  World w;
  SceneObject& script = w.object("script");
  SceneObject& bar = w.object("bar");
  engine_test::Probe& p = w.probe(script);
  p.notes_updates = false;
  // Runs once for each piece, so four equal requests are issued within the completions of one
  // frame. The later three must be dropped, or "b" would be noted more than once.
  p.on_step = [&](engine_test::Probe&, std::string_view step) {
    if (step == "a") {
      engine::tween::move(bar, {.x = 0.0f,
                                .y = -2.88f,
                                .local = true,
                                .time = 0.5f,
                                .ease = Ease::easeInOutBounce,
                                .onComplete = "b",
                                .onCompleteTarget = script.handle()});
    }
  };
  // The pieces go to different places, 6 to 9, but share the duration of 30 frames, so all call
  // "a" in frame 30.
  for (int i = 0; i < 4; ++i) {
    SceneObject& piece = w.object("piece" + std::to_string(i));
    engine::tween::move(piece, {.x = 6.0f + static_cast<float>(i),
                                .time = 0.5f,
                                .ease = Ease::linear,
                                .onComplete = "a",
                                .onCompleteTarget = script.handle()});
  }
  w.frames(120);
  EXPECT_EQ(w.journal.frames_of("a"), (std::vector<std::int64_t>{30, 30, 30, 30}));
  // The bar's move is issued during frame 30 and lasts 30 frames, so its completion falls in frame
  // 60, and only once.
  EXPECT_EQ(w.journal.frames_of("b"), (std::vector<std::int64_t>{60}));
  EXPECT_NEAR(bar.local_position().y, -2.88f, 1e-6f);
}

}  // namespace
