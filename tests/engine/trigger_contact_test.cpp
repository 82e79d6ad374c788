// Trigger contacts: a trigger hears of each collider that starts to overlap it, trigger or not,
// once a contact; what is inactive, has no collider or lies apart is not reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/engine_test_world.h"

namespace {

/// Notes the name of every object that enters its trigger.
class Doorbell : public engine::Component {
 public:
  std::string_view class_name() const override { return "Doorbell"; }
  // Adds an entry per call without filtering duplicates, so the length of the list is the number
  // of contacts reported.
  void on_trigger_enter(engine::SceneObject& other) override { entered.push_back(other.name()); }
  std::vector<std::string> entered;
};

// The base World is built before the members, so object() can be used in their initialisers. Zone
// must stay declared ahead of bell, which is added to it.
struct TriggerWorld : engine_test::World {
  engine::SceneObject& zone = object("zone");
  Doorbell& bell = zone.add_component<Doorbell>();

  TriggerWorld() { zone.add_collider() = engine::Collider{{1, 1, 0.2f}, {}, true}; }
  engine::SceneObject& visitor(engine::Vec3 at, bool trigger, bool collider = true) {
    engine::SceneObject& o = object("visitor", at);
    if (collider) o.add_collider() = engine::Collider{{0.4f, 0.4f, 0.2f}, {}, trigger};
    return o;
  }
};

TEST(TriggerContacts, ATriggerHearsOfWhatStartsToOverlapIt) {
  struct Case {
    const char* what;
    engine::Vec3 at;
    bool trigger;
    bool collider;
    bool active;
    std::size_t reported;
  };
  // Collider sizes are full widths: zone and visitor reach 0.5 and 0.2 from their centres, so they
  // overlap below 0.7 apart. Hence 0.6 is a contact and 0.71 is not. Depth does not count.
  const Case cases[] = {
      {"a plain collider overlapping", {0.6f, 0, 0}, false, true, true, 1},
      {"another trigger overlapping", {0, 0.6f, 0}, true, true, true, 1},
      {"far off in depth still overlaps in the screen plane", {0, 0, 5}, false, true, true, 1},
      {"just apart", {0.71f, 0, 0}, false, true, true, 0},
      {"no collider", {0, 0, 0}, false, false, true, 0},
      {"inactive", {0, 0, 0}, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriggerWorld w;
    engine::SceneObject& v = w.visitor(c.at, c.trigger, c.collider);
    // Set before the first frame, so an inactive visitor has no frame in which it could touch the
    // zone.
    v.set_active(c.active);
    // Three frames rather than one, so that a contact reported again each frame would show as a
    // count above 1.
    w.frames(3);
    EXPECT_EQ(w.bell.entered.size(), c.reported);
  }
}

TEST(TriggerContacts, OnceAContactAndAgainAfterLeaving) {
  TriggerWorld w;
  engine::SceneObject& v = w.visitor({3, 0, 0}, true);
  w.frames(1);
  v.set_local_position({0.2f, 0, 0});
  w.frames(5);
  EXPECT_EQ(w.bell.entered, (std::vector<std::string>{"visitor"}));
  v.set_local_position({3, 0, 0});
  // This frame lets the visitor be seen apart. Without it the step from 0.2 to -0.2 would look
  // like one unbroken contact and the second entry would be missing.
  w.frames(1);
  v.set_local_position({-0.2f, 0, 0});
  w.frames(1);
  EXPECT_EQ(w.bell.entered, (std::vector<std::string>{"visitor", "visitor"}));
}

// Both objects carry a trigger and a bell, so one overlap gives one report on each side, each
// naming the other object.
TEST(TriggerContacts, TwoTriggersEachHearOfTheOther) {
  TriggerWorld w;
  engine::SceneObject& v = w.visitor({0.2f, 0, 0}, true);
  auto& other_bell = v.add_component<Doorbell>();
  w.frames(1);
  EXPECT_EQ(w.bell.entered, (std::vector<std::string>{"visitor"}));
  EXPECT_EQ(other_bell.entered, (std::vector<std::string>{"zone"}));
}

}  // namespace
