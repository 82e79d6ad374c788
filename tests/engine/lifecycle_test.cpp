// The order in which the engine calls a scene's components: every awake and on_enable of a loaded
// scene before any start, every start before the first update, and a component attached by a step
// started only after that step has returned, on the next frame.

#include <gtest/gtest.h>

#include "tests/engine/engine_test_world.h"

namespace {

using engine_test::Probe;
using engine_test::World;

// The filter given to the journal's sequence. "disable" is not in it, so a test that cares about
// disabling passes a list of its own.
const std::vector<std::string> hooks = {"awake", "enable", "start", "update"};

TEST(Lifecycle, AWholeSceneWakesBeforeAnyOfItStartsAndStartsBeforeItsFirstUpdate) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now("lifecycle"));
  // No frame has run yet, so these eight entries come from the load alone. Each object gets awake
  // and enable together before the next object's turn, and a child follows its parent.
  EXPECT_EQ(w.journal.sequence(hooks),
            (std::vector<std::string>{"first:awake", "first:enable", "first/other:awake",
                                      "first/other:enable", "second:awake", "second:enable",
                                      "third:awake", "third:enable"}));
  // Cleared so that the next sequence holds only what the frames add.
  w.journal.clear();
  // Two frames give twelve entries: four starts, once only, then four updates in each frame, in
  // the same object order as the load.
  w.frames(2);
  EXPECT_EQ(w.journal.sequence(hooks),
            (std::vector<std::string>{"first:start", "first/other:start", "second:start",
                                      "third:start", "first:update", "first/other:update",
                                      "second:update", "third:update", "first:update",
                                      "first/other:update", "second:update", "third:update"}));
}

TEST(Lifecycle, AReferenceFieldIsResolvedBeforeAwake) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now("lifecycle"));
  Probe* second = w.probe_of("second");
  ASSERT_NE(second, nullptr);
  // No frame is run before this check, so the load itself must have resolved the reference.
  EXPECT_EQ(second->target.get(w.engine), w.engine.find("third"));
  EXPECT_EQ(second->target.name, "third");
}

TEST(Lifecycle, AnInactiveObjectWakesWhenItIsFirstActivated) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now("lifecycle"));
  w.frames(1);
  // Four active objects: 8 entries of awake and enable from the load, then 4 starts and 4 updates
  // from the one frame.
  EXPECT_EQ(w.journal.sequence(hooks).size(), 8u + 4u + 4u);
  EXPECT_EQ(w.journal.count("asleep"), 0);
  w.journal.clear();
  // find_any reaches the object while it is still inactive. Awake and enable run inside
  // set_active, as the check before the next frame shows; start waits for that frame.
  w.engine.find_any("asleep")->set_active(true);
  EXPECT_EQ(w.journal.sequence(hooks), (std::vector<std::string>{"asleep:awake", "asleep:enable"}));
  w.frames(1);
  // Switching off and on again repeats enable but not awake.
  w.engine.find_any("asleep")->set_active(false);
  w.engine.find_any("asleep")->set_active(true);
  const auto seq = w.journal.sequence({"awake", "enable", "start", "disable"});
  EXPECT_EQ(seq, (std::vector<std::string>{"asleep:awake", "asleep:enable", "asleep:start",
                                           "asleep:disable", "asleep:enable"}));
}

struct AttachCase {
  const char* name;
  /// Makes `attach` run inside a step of the scene script during frame 2.
  std::function<void(World&, Probe& script, std::function<void()> attach)> arrange;
};

TEST(Lifecycle, AComponentAttachedInAStepStartsOnTheNextFrameAfterTheStepReturned) {
  const AttachCase cases[] = {
      {"in an update",
       [](World&, Probe& script, std::function<void()> attach) {
         // The mutable lambda keeps `done` from one call to the next, so the attaching happens
         // once, in the update of frame 2.
         script.on_update = [attach, done = false](Probe& self) mutable {
           if (done || self.engine().clock().frame() != 2) return;
           done = true;
           attach();
         };
       }},
      {"in a tween completion",
       [](World&, Probe& script, std::function<void()> attach) {
         // Frame 1 is run here, before the tween exists, so that its completion falls in frame 2.
         // The test sees that the count is no longer 0 and leaves out its own first frame.
         script.object().engine().run_frame(1.0 / 60.0);
         // With a time of 0 the tween ends on the next frame, and its completion step arrives in
         // on_step, which attaches whatever the step's name.
         engine::tween::move(script.object(), {.x = 1.0f, .time = 0.0f, .onComplete = "a"});
         script.on_step = [attach](Probe&, std::string_view) { attach(); };
       }},
  };
  for (const AttachCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    engine::SceneObject& pot = w.object("pot");
    Probe& script = w.probe(w.object("script"));
    script.notes_updates = false;
    // The lambda holds `w` and `pot` by reference and is kept inside the world's own probe, so it
    // must be called only while this round's world lives.
    c.arrange(w, script, [&] {
      w.journal.note("script", "attaching", w.frame());
      w.probe(pot, "effect");
      // The two notes bracket the attaching: awake and enable must fall between them, inside the
      // call, and start after them.
      w.journal.note("script", "returned", w.frame());
    });
    if (w.frame() == 0) w.frames(1);
    // Frames 2 and 3: the attaching, then the effect's start and first update.
    w.frames(2);
    std::vector<std::string> seen;
    for (const auto& n : w.journal.notes()) {
      // The script's own hooks are dropped and its two markers kept; every note of the effect
      // stays, so an extra or early call would show.
      if (n.who == "script" && n.what != "attaching" && n.what != "returned") continue;
      seen.push_back(n.who + ":" + n.what + "@" + std::to_string(n.frame));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"script:attaching@2", "effect:awake@2", "effect:enable@2",
                                        "script:returned@2", "effect:start@3", "effect:update@3"}));
  }
}

TEST(Lifecycle, ADisabledComponentGetsNoFramesAndIsEnabledAgainWithoutAnotherStart) {
  World w;
  engine::SceneObject& pot = w.object("pot");
  Probe& p = w.probe(pot);
  w.frames(1);
  p.set_enabled(false);
  // These two frames must add nothing to the journal. After enabling again, one frame gives an
  // update with no second start before it.
  w.frames(2);
  p.set_enabled(true);
  w.frames(1);
  EXPECT_EQ(w.journal.sequence({"awake", "enable", "start", "update", "disable"}),
            (std::vector<std::string>{"pot:awake", "pot:enable", "pot:start", "pot:update",
                                      "pot:disable", "pot:enable", "pot:update"}));
}

}  // namespace
