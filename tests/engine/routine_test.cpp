// Timed routines: waits in scaled game seconds counted in 1/60 s frames, chains that keep time, one
// routine beginning another, and the ways routines end (stopped, stopping themselves, with their
// component or object) without ever running the code after a cancelled wait.

#include <gtest/gtest.h>

#include "engine/routine/routine.h"
#include "tests/engine/engine_test_world.h"

namespace {

using engine::Routine;
using engine_test::Journal;
using engine_test::Probe;
using engine_test::World;

/// Counts its own destruction: a routine's frame going away destroys its locals.
struct Witness {
  int* destroyed;
  ~Witness() { ++*destroyed; }
};

Routine wait_once(Journal& j, engine::Engine& e, double seconds) {
  j.note("r", "before", e.clock().frame());
  co_await engine::wait(seconds);
  j.note("r", "after", e.clock().frame());
}

struct WaitCase {
  const char* name;
  double seconds;
  double time_scale;
  int frames;  ///< frames from the start of the wait to its resumption
};

TEST(Routine, WaitsCountScaledGameSecondsInFrames) {
  const WaitCase cases[] = {
      {"half a second", 0.5, 1.0, 30},
      {"one frame", 1.0 / 60.0, 1.0, 1},
      {"zero waits for the next frame", 0.0, 1.0, 1},
      {"a fraction of a frame rounds up", 0.101, 1.0, 7},
      {"two seconds", 2.0, 1.0, 120},
      {"half speed doubles the frames", 0.5, 0.5, 60},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.engine.clock().set_time_scale(c.time_scale);
    Probe& p = w.probe(w.object("script"));
    p.notes_updates = false;
    w.frames(3);
    p.start_routine(wait_once(w.journal, w.engine, c.seconds));
    const std::int64_t began = w.frame();
    w.frames(c.frames + 5);
    EXPECT_EQ(w.journal.frames_of("before"),
              std::vector<std::int64_t>{began});  // at once, in the call
    EXPECT_EQ(w.journal.frames_of("after"), std::vector<std::int64_t>{began + c.frames});
  }
}

TEST(Routine, ARealTimeWaitIgnoresTheTimeScale) {
  World w;
  w.engine.clock().set_time_scale(0.25);
  Probe& p = w.probe(w.object("script"));
  p.start_routine([](Journal& j, engine::Engine& e) -> Routine {
    co_await engine::wait_real(0.05);
    j.note("r", "after", e.clock().frame());
  }(w.journal, w.engine));
  w.frames(10);
  EXPECT_EQ(w.journal.frames_of("after"), std::vector<std::int64_t>{3});
}

Routine chain(Journal& j, engine::Engine& e, int steps, double each) {
  for (int i = 0; i < steps; ++i) co_await engine::wait(each);
  j.note("r", "done", e.clock().frame());
}

TEST(Routine, AChainOfWaitsCarriesEachOvershootForward) {
  // Ten waits of 0.11 s end after 1.1 s (frame 66), not after ten rounded-up waits of 7 frames.
  World w;
  Probe& p = w.probe(w.object("script"));
  p.start_routine(chain(w.journal, w.engine, 10, 0.11));
  w.frames(80);
  EXPECT_EQ(w.journal.frames_of("done"), std::vector<std::int64_t>{66});
}

Routine second(Journal& j, engine::Engine& e) {
  j.note("second", "begun", e.clock().frame());
  co_await engine::wait(0.5);
  j.note("second", "done", e.clock().frame());
}

Routine first(Probe& owner, Journal& j, engine::Engine& e) {
  co_await engine::wait(0.25);
  j.note("first", "done", e.clock().frame());
  owner.start_routine(second(j, e));  // its last action
}

TEST(Routine, ARoutineMayBeginAnotherAsItsLastAction) {
  World w;
  Probe& p = w.probe(w.object("script"));
  p.notes_updates = false;
  p.start_routine(first(p, w.journal, w.engine));
  w.frames(60);
  EXPECT_EQ(w.journal.sequence({"begun", "done"}),
            (std::vector<std::string>{"first:done", "second:begun", "second:done"}));
  EXPECT_EQ(w.journal.frames_of("begun"), std::vector<std::int64_t>{15});
  EXPECT_EQ(w.journal.frames_of("done"), (std::vector<std::int64_t>{15, 45}));
  EXPECT_EQ(w.engine.routines().live_count(), 0u);
}

Routine guarded(Journal& j, int& destroyed, std::string name, double seconds) {
  Witness witness{&destroyed};
  co_await engine::wait(seconds);
  j.note(name, "after", 0);
}

struct EndCase {
  const char* name;
  /// Ends the routines of `p` (or its object) after 10 frames.
  std::function<void(World&, Probe&)> end;
};

TEST(Routine, EndingARoutineCancelsItsPendingWaitForGood) {
  const EndCase cases[] = {
      {"stop all routines of the component", [](World&, Probe& p) { p.stop_all_routines(); }},
      {"remove the component", [](World&, Probe& p) { p.object().remove_component(p); }},
      {"destroy the object", [](World& w, Probe& p) { w.engine.destroy(p.object()); }},
      {"destroy the object at once",
       [](World& w, Probe& p) { w.engine.destroy_immediate(p.object()); }},
      {"destroy the parent", [](World& w, Probe& p) { w.engine.destroy(*p.object().parent()); }},
      {"load another scene", [](World& w, Probe&) { w.engine.load_scene(2); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    engine::SceneObject& parent = w.object("parent");
    engine::SceneObject& script = w.object("script");
    script.set_parent(&parent);
    Probe& p = w.probe(script);
    Probe& bystander = w.probe(w.object("bystander"));
    w.engine.make_persistent(bystander.object());
    int destroyed = 0;
    p.start_routine(guarded(w.journal, destroyed, "mine", 0.5));
    p.start_routine(guarded(w.journal, destroyed, "mine too", 0.2));
    bystander.start_routine(guarded(w.journal, destroyed, "other", 0.5));
    w.frames(10);
    c.end(w, p);
    w.frames(60);
    EXPECT_EQ(w.journal.sequence({"after"}), std::vector<std::string>{"other:after"});
    EXPECT_EQ(destroyed, 3);  // every frame is gone: the two cancelled ones and the finished one
    EXPECT_EQ(w.engine.routines().live_count(), 0u);
  }
}

Routine stops_its_own(Probe& owner, Journal& j, engine::Engine& e) {
  co_await engine::wait(0.1);
  owner.stop_all_routines();
  j.note("self", "rest of the step",
         e.clock().frame());  // runs on: the stop takes effect at the wait
  co_await engine::wait(0.1);
  j.note("self", "after", e.clock().frame());
}

TEST(Routine, ARoutineThatStopsItsOwnComponentsRoutinesNeverResumes) {
  World w;
  Probe& p = w.probe(w.object("script"));
  Probe& other = w.probe(w.object("other"));
  int destroyed = 0;
  p.start_routine(stops_its_own(p, w.journal, w.engine));
  p.start_routine(guarded(w.journal, destroyed, "sibling", 0.5));
  other.start_routine(guarded(w.journal, destroyed, "other", 0.5));
  w.frames(60);
  EXPECT_EQ(w.journal.sequence({"rest of the step", "after"}),
            (std::vector<std::string>{"self:rest of the step", "other:after"}));
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(w.engine.routines().live_count(), 0u);
}

TEST(Routine, ARoutineBegunOnARemovedComponentNeverRuns) {
  World w;
  Probe& p = w.probe(w.object("script"));
  p.object().remove_component(p);
  int destroyed = 0;
  p.start_routine(guarded(w.journal, destroyed, "late", 0.0));
  w.frames(5);
  EXPECT_EQ(w.journal.count("after"), 0);
  EXPECT_EQ(destroyed, 0);  // never began: its body did not run at all
  EXPECT_EQ(w.engine.routines().live_count(), 0u);
}

TEST(Routine, RoutinesResumeBeforeTheFramesUpdates) {
  World w;
  Probe& p = w.probe(w.object("script"));
  p.start_routine([](Journal& j, engine::Engine& e) -> Routine {
    co_await engine::wait(0.05);
    j.note("routine", "resumed", e.clock().frame());
  }(w.journal, w.engine));
  w.frames(4);
  const auto seq = w.journal.sequence({"resumed", "update"});
  ASSERT_EQ(seq.size(), 5u);
  EXPECT_EQ(seq[2], "routine:resumed");  // frame 3: before the script's update of that frame
  EXPECT_EQ(seq[3], "script:update");
}

}  // namespace
