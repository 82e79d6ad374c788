// The scene graph as steps use it: finding objects by exact name, deferred destroys and component
// removals, handles of destroyed objects, parents set and cleared keeping the world placement, and
// angles read back in [0, 360).

#include <gtest/gtest.h>

#include "tests/engine/engine_test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine_test::Probe;
using engine_test::World;

// Compares axis by axis, so a failure names the axis that is off. EXPECT rather than ASSERT lets
// the remaining checks still run. The default tolerance leaves room for the float rounding of
// passing a value through a parent's turn and scale and back.
void expect_near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Turns are degrees about z. child_turn is set while the child has no parent, so it is the child's
// world turn, which parenting must then preserve.
struct ParentCase {
  const char* name;
  Vec3 parent_position;
  float parent_turn;
  Vec3 parent_scale;
  float child_turn;
};

// Keeping the world placement means the local values are rewritten when the parent changes. In the
// second case the child at (3, 4, -1) lies (1, 3, -1) from the parent. Turned back by 90 degrees
// that is (3, -1, -1), and divided by the scale (2, 2, 1) it gives the local position (1.5, -0.5,
// -1).
TEST(SceneGraph, SettingAndClearingAParentKeepsTheWorldPlacement) {
  const ParentCase cases[] = {
      {"moved parent", {2, 1, 0}, 0, {1, 1, 1}, 0},
      {"turned and scaled parent", {2, 1, 0}, 90, {2, 2, 1}, 0},
      {"both turned, unequal scale", {-1.5f, 0.3f, 2}, 48.23f, {0.5f, 1.5f, 1}, 77.31f},
      {"turned past a whole turn", {0, 0, 0}, 400, {1, 1, 1}, -30},
  };
  for (const ParentCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    SceneObject& parent = w.object("parent", c.parent_position);
    parent.set_local_euler({0, 0, c.parent_turn});
    parent.set_local_scale(c.parent_scale);
    SceneObject& child = w.object("child", {3, 4, -1});
    child.set_local_euler({0, 0, c.child_turn});
    child.set_local_scale({1.2f, 0.8f, 1});
    // Placement is read before set_parent and serves as the reference for the checks below.
    // Reading it later would compare the result with itself.
    const Vec3 world = child.world_position();
    const Vec3 euler = child.world_euler();
    child.set_parent(&parent);
    EXPECT_EQ(child.parent(), &parent);
    expect_near(child.world_position(), world);
    // Angles are compared by their difference around the circle, since readings just above 0 and
    // just below 360 are nearly the same direction. In the last case the child reads 330, not the
    // -30 that was set.
    EXPECT_NEAR(engine_test::angle_difference(child.world_euler().z, euler.z), 0.0f, 1e-3f);
    expect_near(child.world_scale(), {1.2f, 0.8f, 1});
    // The step is in world space, so the child must move by the same (1, 0, 0) however the parent
    // is turned or scaled.
    parent.set_world_position(parent.world_position() + Vec3{1, 0, 0});  // children follow
    expect_near(child.world_position(), world + Vec3{1, 0, 0});
    const Vec3 carried = child.world_position();
    child.set_parent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    // Without a parent, local and world are the same space, so both must equal the carried
    // position and the local scale must return to the one first set.
    expect_near(child.local_position(), carried);
    expect_near(child.world_position(), carried);
    EXPECT_NEAR(engine_test::angle_difference(child.world_euler().z, euler.z), 0.0f, 1e-3f);
    expect_near(child.local_scale(), {1.2f, 0.8f, 1});
    EXPECT_TRUE(parent.children().empty());
  }
}

// The second set_parent would close a loop a, b, a. It is refused without effect: a stays a root
// and the existing link from b to a is untouched. Anything that walks up the parents relies on
// this to reach an end.
TEST(SceneGraph, AParentCannotBecomeItsOwnDescendant) {
  World w;
  SceneObject& a = w.object("a");
  SceneObject& b = w.object("b");
  b.set_parent(&a);
  a.set_parent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(SceneGraph, AnglesAreReadBackBetweenZeroAndThreeHundredSixty) {
  const std::pair<float, float> cases[] = {
      {-10, 350}, {370, 10},        {720, 0},          {-720, 0},
      {-1080, 0}, {359.5f, 359.5f}, {-0.25f, 359.75f}, {360, 0},
  };
  // Each pair is the angle set and the angle expected back: -10 gives -10 + 360 = 350, and -1080,
  // three whole turns, gives 0. SCOPED_TRACE prints the angle set when a check fails.
  for (const auto& [set, read] : cases) {
    SCOPED_TRACE(set);
    World w;
    SceneObject& o = w.object("o");
    o.set_local_euler({set, 0, set});
    EXPECT_NEAR(o.local_euler().z, read, 1e-3f);
    EXPECT_NEAR(o.world_euler().z, read, 1e-3f);
    EXPECT_NEAR(o.world_euler().x, read, 1e-3f);
    // The tolerance above would accept -0.0005 where 0 is expected, so the range is checked on its
    // own, with 0 allowed and 360 excluded.
    EXPECT_GE(o.world_euler().z, 0.0f);
    EXPECT_LT(o.world_euler().z, 360.0f);
  }
  World w;
  SceneObject& parent = w.object("parent");
  parent.set_local_euler({0, 0, 300});
  SceneObject& child = w.object("child");
  // The parent is set first, so the 100 given next is a local angle. The world turn is 300 + 100 =
  // 400, which must wrap to 40: sums are brought into range as well as angles set directly.
  child.set_parent(&parent);
  child.set_local_euler({0, 0, 100});
  EXPECT_NEAR(child.world_euler().z, 40.0f, 1e-3f);
}

TEST(SceneGraph, FindsByExactNameAmongActiveObjectsOnly) {
  World w;
  // The test goes on only if the load reports no error, because the lookups below depend on this
  // scene's objects and box is dereferenced without a null check.
  ASSERT_FALSE(w.engine.load_scene_now(0));
  EXPECT_NE(w.engine.find("box"), nullptr);
  // A different case, a trailing space and a mere beginning of the name each have to miss, so
  // names are neither folded, trimmed nor matched by prefix.
  EXPECT_EQ(w.engine.find("Box"), nullptr);
  EXPECT_EQ(w.engine.find("box "), nullptr);
  EXPECT_EQ(w.engine.find("bo"), nullptr);
  EXPECT_EQ(w.engine.find("hidden"), nullptr);  // inactive itself
  EXPECT_NE(w.engine.find_any("hidden"), nullptr);
  SceneObject* box = w.engine.find("box");
  // Only box's own flag changes. The lid keeps active_self true but is no longer active in the
  // hierarchy, which is what find goes by. find_any ignores both, so it can still reach the lid
  // here.
  box->set_active(false);
  EXPECT_EQ(w.engine.find("lid"), nullptr);  // its parent is inactive
  EXPECT_NE(w.engine.find_any("lid"), nullptr);
  EXPECT_FALSE(w.engine.find_any("lid")->active_in_hierarchy());
  EXPECT_TRUE(w.engine.find_any("lid")->active_self());
  // Switching the parent back on is enough to find the lid again, since its own flag was not
  // touched.
  box->set_active(true);
  EXPECT_NE(w.engine.find("lid"), nullptr);
}

TEST(SceneGraph, APersistentObjectIsFoundAfterALoadAndTheOthersAreGone) {
  World w;
  ASSERT_FALSE(w.engine.load_scene_now(0));
  SceneObject* box = w.engine.find("box");
  const engine::ObjectHandle box_handle = box->handle();
  const engine::ObjectHandle lid_handle = w.engine.find("lid")->handle();
  // Box becomes a root before it is made persistent, so no parent belonging to the old scene is
  // involved in the load. The lid stays its child.
  box->set_parent(nullptr);
  w.engine.make_persistent(*box);
  const engine::ObjectHandle marker = w.engine.find("menu_marker")->handle();
  ASSERT_FALSE(w.engine.load_scene_now(2));
  // Comparing with the handle ties the found object to the one from before the load, rather than
  // to another of the same name.
  EXPECT_EQ(w.engine.find("box"), w.engine.get(box_handle));
  EXPECT_EQ(w.engine.find("lid"), w.engine.get(lid_handle));  // its child comes along
  EXPECT_NE(w.engine.find("plain_marker"), nullptr);
  // The marker was not made persistent, so it must be gone both by handle and by name.
  EXPECT_EQ(w.engine.get(marker), nullptr);
  EXPECT_EQ(w.engine.find("menu_marker"), nullptr);
}

TEST(SceneGraph, ADestroyedObjectIsFoundUntilTheEndOfTheFrameAndItsHandleFindsNothingAfter) {
  World w;
  SceneObject& pot = w.object("pot");
  SceneObject& lid = w.object("lid");
  lid.set_parent(&pot);
  const engine::ObjectHandle pot_handle = pot.handle();
  const engine::ObjectHandle lid_handle = lid.handle();
  std::vector<std::string> seen_later_in_the_frame;
  Probe& destroyer = w.probe(w.object("destroyer"));
  // The done flag limits the destroy to one frame: in a later one find would return null, which is
  // dereferenced here. The lambda is mutable because it changes its own copy of the flag.
  destroyer.on_update = [&, done = false](Probe&) mutable {
    if (done) return;
    done = true;
    w.engine.destroy(*w.engine.find("pot"));
  };
  // Added after the destroyer so that its update follows the destroy within the same frame, which
  // is when pot and lid must still be found.
  Probe& looker = w.probe(w.object("looker"));
  looker.on_update = [&](Probe&) {
    if (w.engine.find("pot")) seen_later_in_the_frame.push_back("pot");
    if (w.engine.find("lid")) seen_later_in_the_frame.push_back("lid");
  };
  w.frames(1);
  EXPECT_EQ(seen_later_in_the_frame, (std::vector<std::string>{"pot", "lid"}));
  EXPECT_EQ(w.engine.get(pot_handle), nullptr);
  // Only pot was passed to destroy; the lid goes with it as its child.
  EXPECT_EQ(w.engine.get(lid_handle), nullptr);
  EXPECT_EQ(w.engine.find("pot"), nullptr);
  EXPECT_EQ(w.engine.find_any("lid"), nullptr);
  // A new object may take the slot; the old handle still finds nothing.
  SceneObject& fresh = w.object("fresh");
  EXPECT_EQ(w.engine.get(pot_handle), nullptr);
  EXPECT_EQ(w.engine.get(fresh.handle()), &fresh);
}

TEST(SceneGraph, DestroyingAtOnceHidesTheObjectFromThatCallOn) {
  World w;
  SceneObject& pot = w.object("pot");
  Probe& p = w.probe(pot);
  const engine::ObjectHandle h = pot.handle();
  w.frames(1);
  w.engine.destroy_immediate(pot);
  EXPECT_EQ(w.engine.get(h), nullptr);
  EXPECT_EQ(w.engine.find("pot"), nullptr);
  // The component hears of the disable exactly once, already during the call and not at the end of
  // the frame.
  EXPECT_EQ(w.journal.sequence({"disable"}), std::vector<std::string>{"pot:disable"});
  (void)p;
  w.frames(1);
  EXPECT_EQ(w.engine.objects().size(), 0u);
}

TEST(SceneGraph, ARemovedComponentGetsNoFurtherCallsAndGoesAtTheEndOfTheFrame) {
  World w;
  SceneObject& pot = w.object("pot");
  Probe& first = w.probe(pot, "first");
  Probe& second = w.probe(pot, "second");
  w.frames(1);
  // Drops the notes of the first frame, in which both probes updated, so that the sequence below
  // covers only the frame of the removal.
  w.journal.clear();
  // First updates before second, so the removal comes before second's turn in that frame. Second
  // therefore gets a disable but no update.
  first.on_update = [&](Probe&) { pot.remove_component(second); };
  w.frames(1);
  EXPECT_EQ(w.journal.sequence({"update", "disable"}),
            (std::vector<std::string>{"first:update", "second:disable"}));
  EXPECT_EQ(pot.components().size(), 1u);
  EXPECT_EQ(pot.get_component<Probe>(), &first);
  // The callback holds a reference to second, which no longer exists after that frame, so it is
  // cleared before more frames run.
  first.on_update = nullptr;
  pot.remove_component(first);
  EXPECT_EQ(pot.get_component<Probe>(), nullptr);  // at once, for every lookup
  EXPECT_EQ(pot.find_component("Probe"), nullptr);
  EXPECT_EQ(pot.components().size(), 1u);  // still stored to the end of the frame
  // With no completion target given, the step goes to pot itself. The only component left there is
  // already removed, so "a" must reach nobody.
  engine::tween::move(pot, {.x = 1.0f, .time = 0.0f, .onComplete = "a"});
  w.frames(2);
  EXPECT_EQ(pot.components().size(), 0u);
  EXPECT_EQ(w.journal.count("a"), 0);  // a removed component's steps are not called
}

TEST(SceneGraph, ACollidersRemovalTakesNoMorePressesAndIsGoneAfterTheFrame) {
  World w;
  SceneObject& pot = w.object("pot");
  pot.add_collider();
  ASSERT_NE(pot.collider(), nullptr);
  pot.remove_collider();
  EXPECT_EQ(pot.collider(), nullptr);
  const engine::Ray ray{{0, 0, -10}};
  // The ray starts in front of the pot, which stands at the origin. It must miss before any frame
  // has run, so removal takes effect for raycasts at once.
  EXPECT_TRUE(w.engine.raycast_all(ray).empty());
  w.frames(1);
  EXPECT_EQ(pot.collider(), nullptr);
}

}  // namespace
