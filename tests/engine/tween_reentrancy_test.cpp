// What a completion may do while the tween phase runs (destroy its own object, issue a new tween on
// the same object, stop tweens), and how tweens end with their object or their scene: silently.

#include <gtest/gtest.h>

#include "tests/engine/engine_test_world.h"

namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Vec3;
using engine_test::Probe;
using engine_test::World;

// Three ways to miss: a step nobody lists, a target without components, and a name differing only
// in case. Each is ignored quietly, with no call and no log line, and the tween still reaches its
// end value.
TEST(TweenCompletion, ANameNoComponentHasDoesNothing) {
  World w;
  SceneObject& box = w.object("box");
  w.probe(box).notes_updates = false;
  SceneObject& bare = w.object("bare");  // no script components at all
  engine::tween::move(box, {.x = 1.0f, .time = 0.1f, .onComplete = "no_such_step"});
  engine::tween::rotate(
      box, {.z = 10.0f, .time = 0.1f, .onComplete = "a", .onCompleteTarget = bare.handle()});
  engine::tween::scale(box, {.x = 2.0f, .time = 0.1f, .onComplete = "A"});  // names are exact
  w.frames(30);
  EXPECT_EQ(w.journal.sequence({"a", "b", "c", "A"}), std::vector<std::string>{});
  EXPECT_TRUE(w.engine.log().lines().empty());
  EXPECT_EQ(box.world_position().x, 1.0f);
}

// The calls follow the order in which the components were added. The box has no script of its own;
// the target alone decides who is called.
TEST(TweenCompletion, CallsTheStepOnEveryScriptComponentOfTheTargetThatHasIt) {
  World w;
  SceneObject& script = w.object("script");
  w.probe(script, "first").notes_updates = false;
  w.probe(script, "second").notes_updates = false;
  SceneObject& box = w.object("box");
  engine::tween::move(
      box, {.x = 1.0f, .time = 0.1f, .onComplete = "b", .onCompleteTarget = script.handle()});
  w.frames(10);
  EXPECT_EQ(w.journal.sequence({"b"}), (std::vector<std::string>{"first:b", "second:b"}));
}

struct OwnObjectCase {
  const char* name;
  std::function<void(SceneObject&)> act;  ///< what the completion does to its own object
  bool object_survives_the_frame;
};

TEST(TweenCompletion, ACompletionThatEndsItsOwnObjectsTweensStopsTheOthersCompletions) {
  const OwnObjectCase cases[] = {
      {"destroy", [](SceneObject& o) { o.engine().destroy(o); }, false},
      {"destroy at once", [](SceneObject& o) { o.engine().destroy_immediate(o); }, false},
      {"stop its tweens", [](SceneObject& o) { engine::tween::stop(o); }, true},
  };
  for (const OwnObjectCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& box = w.object("box");
    // Taken before anything runs, because after a destroy the box reference must not be used and
    // only the handle can tell whether the object still exists.
    const engine::ObjectHandle h = box.handle();
    Probe& p = w.probe(box);
    p.notes_updates = false;
    // Acts on "a" only. The journal counts that step once, and the action must then silence "b",
    // due in the same frame, and "c", which is still running.
    p.on_step = [&c](Probe& self, std::string_view step) {
      if (step == "a") c.act(self.object());
    };
    // Both end in the same frame; the move was issued first, so its completion runs first.
    engine::tween::move(box, {.x = 1.0f, .time = 0.5f, .onComplete = "a"});
    engine::tween::rotate(box, {.z = 10.0f, .time = 0.5f, .onComplete = "b"});
    engine::tween::scale(box, {.x = 3.0f, .time = 2.0f, .onComplete = "c"});
    // The scale would end after 2 seconds, frame 120, so 150 frames show that its completion was
    // stopped and not merely still to come.
    w.frames(150);
    EXPECT_EQ(w.journal.count("a"), 1);
    EXPECT_EQ(w.journal.count("b"), 0);
    EXPECT_EQ(w.journal.count("c"), 0);
    // The handle must find nothing after either destroy, while stopping the tweens leaves the
    // object in place.
    EXPECT_EQ(w.engine.get(h) != nullptr, c.object_survives_the_frame);
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
  }
}

TEST(TweenCompletion, AStepMayIssueANewTweenOfTheSameKindOnTheSameObject) {
  World w;
  SceneObject& box = w.object("box");
  Probe& p = w.probe(box);
  p.notes_updates = false;
  // The move that called "a" has already finished at this point, so the new one of the same kind
  // is neither dropped nor in conflict with it.
  p.on_step = [](Probe& self, std::string_view step) {
    if (step == "a") {
      engine::tween::move(self.object(),
                          {.x = -2.0f, .time = 0.5f, .ease = Ease::linear, .onComplete = "b"});
    }
  };
  engine::tween::move(box, {.x = 10.0f, .time = 1.0f, .ease = Ease::linear, .onComplete = "a"});
  w.frames(75);
  // The second move starts at 10 when the first ends in frame 60 and covers 12 units in 30 frames.
  // At frame 75 it has run 15 of them, so x is 10 - 6 = 4.
  EXPECT_NEAR(box.world_position().x, 10.0f - 12.0f * 15.0f / 30.0f, 1e-4f);  // from where it ended
  w.frames(45);
  EXPECT_EQ(w.journal.frames_of("a"), (std::vector<std::int64_t>{60}));
  EXPECT_EQ(w.journal.frames_of("b"), (std::vector<std::int64_t>{90}));
  EXPECT_EQ(box.world_position().x, -2.0f);
}

TEST(TweenCompletion, AStepThatReissuesItsOwnFinishedRequestRunsAgainEachTime) {
  World w;
  SceneObject& box = w.object("box");
  Probe& p = w.probe(box);
  p.notes_updates = false;
  // From the second run on, y is already 1 and the tween has no distance to cover. It must still
  // take its full 60 frames before completing, or the step would reissue it too soon.
  const engine::TweenRequest bob{.y = 1.0f, .time = 1.0f, .ease = Ease::linear, .onComplete = "a"};
  p.on_step = [&bob](Probe& self, std::string_view) { engine::tween::move(self.object(), bob); };
  engine::tween::move(box, bob);
  // One frame past the third completion at 180, so the tween issued by that step is the single
  // live one counted below.
  w.frames(181);
  EXPECT_EQ(w.journal.frames_of("a"), (std::vector<std::int64_t>{60, 120, 180}));
  EXPECT_EQ(w.engine.tweens().live_count(), 1u);
}

// The request leaves out its completion, which the test fills in. destroy_after is the number of
// frames run before the destroying script is added, so the destroy falls in the frame after those.
struct DestroyedCase {
  const char* name;
  engine::TweenRequest request;
  int destroy_after;
  bool destroy_parent;  ///< the tweened object goes with its parent
  bool at_once;
};

TEST(TweenCompletion, TweensOfADestroyedObjectCallNothing) {
  // With 29 frames run first, the destroy falls in frame 30, the very frame in which the 0.5
  // second move would complete. With 0, it falls in the first frame, before a tween of no duration
  // gets to finish.
  const DestroyedCase cases[] = {
      {"running", {.x = 1.0f, .time = 0.5f}, 10, false, false},
      {"ending in the frame of the destroy", {.x = 1.0f, .time = 0.5f}, 29, false, false},
      {"in its delay", {.x = 1.0f, .time = 0.5f, .delay = 1.0f}, 10, false, false},
      {"issued in the frame of the destroy", {.x = 1.0f, .time = 0.0f}, 0, false, false},
      {"with its parent", {.x = 1.0f, .time = 0.5f}, 10, true, false},
      {"at once", {.x = 1.0f, .time = 0.5f}, 10, false, true},
  };
  for (const DestroyedCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& script = w.object("script");
    w.probe(script).notes_updates = false;
    SceneObject& tray = w.object("tray");
    SceneObject& cup = w.object("cup");
    cup.set_parent(&tray);
    engine::TweenRequest r = c.request;
    r.onComplete = "a";
    // The completion goes to an object that survives, so silence shows that the tween itself ended
    // and not just that its target was gone.
    r.onCompleteTarget = script.handle();
    engine::tween::move(cup, r);
    // A looping turn has no end of its own, so a count of zero live tweens at the end proves that
    // it went with the cup.
    engine::tween::rotate(cup, {.z = 5.0f,
                                .time = 0.5f,
                                .loop = engine::LoopMode::loop,
                                .onComplete = "b",
                                .onCompleteTarget = script.handle()});
    w.frames(c.destroy_after);
    // The destroy is asked for mid-frame (in the next frame's updates, before the tweens advance),
    // by a script of another object, as the game does it.
    SceneObject& victim = c.destroy_parent ? tray : cup;
    Probe& killer = w.probe(w.object("killer"));
    killer.notes_updates = false;
    // The flag keeps later updates from using victim again, as the reference is no longer valid
    // once the object is gone.
    killer.on_update = [&, done = false](Probe&) mutable {
      if (done) return;
      done = true;
      c.at_once ? w.engine.destroy_immediate(victim) : w.engine.destroy(victim);
    };
    // Long enough for the delayed move, which would complete 90 frames after it was issued, to be
    // noted if it had survived.
    w.frames(121);
    EXPECT_EQ(w.journal.count("a"), 0);
    EXPECT_EQ(w.journal.count("b"), 0);
    EXPECT_EQ(w.engine.tweens().live_count(), 0u);
    // Holds for the parent case as well: destroying the tray takes the cup and the cup's tweens
    // along.
    EXPECT_EQ(w.engine.find_any("cup"), nullptr);
  }
}

TEST(TweenCompletion, LoadingAnotherSceneEndsTheOldScenesTweensWithoutCompletions) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  SceneObject& keeper = w.object("keeper");  // survives the load, so a completion could reach it
  w.engine.make_persistent(keeper);
  w.probe(keeper).notes_updates = false;
  SceneObject* box = w.engine.find("box");
  ASSERT_NE(box, nullptr);
  engine::tween::move(
      *box, {.x = 4.0f, .time = 1.0f, .onComplete = "a", .onCompleteTarget = keeper.handle()});
  // Its delay of 2 seconds lasts until frame 120 and the load comes after 20, so this one covers a
  // tween that is waiting rather than running.
  engine::tween::rotate(*box, {.z = 4.0f,
                               .time = 0.5f,
                               .delay = 2.0f,
                               .onComplete = "b",
                               .onCompleteTarget = keeper.handle()});
  SceneObject* lid = w.engine.find("lid");
  engine::tween::scale(
      *lid, {.x = 4.0f, .time = 1.0f, .onComplete = "c", .onCompleteTarget = keeper.handle()});
  w.frames(20);
  // The load is only requested here and happens in the next frame, so box is still a valid object
  // for the punch issued below.
  w.engine.load_scene(2);
  engine::tween::punch_position(
      *box, {.x = 1.0f,
             .time = 0.1f,
             .onComplete = "a",
             .onCompleteTarget = keeper.handle()});  // issued in the frame of the load
  w.frames(1);
  EXPECT_EQ(w.engine.scene_index(), 2);
  // The delayed turn would have completed at 2.5 seconds, frame 150. With 221 frames run in all, a
  // tween that outlived its scene would have called the keeper by now.
  w.frames(200);
  EXPECT_EQ(w.journal.sequence({"a", "b", "c"}), std::vector<std::string>{});
  EXPECT_EQ(w.engine.tweens().live_count(), 0u);
}

}  // namespace
