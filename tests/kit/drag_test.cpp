// Draggable items, moved through the engine's pointer path: a press on the item's collider, held
// frames while the pointer moves, a release.

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/drag.h"
#include "game/scenes/scene3/s3_drag.h"
#include "tests/kit/kit_test_world.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using game::DragItem;
using game::DropZone;
using kit_test::World;

/// A scene controller whose table the test writes.
class TestDrag : public game::SceneDragController {
 public:
  // The name by which kit_test::attached looks for this controller after a drop.
  std::string_view class_name() const override { return "test_drag"; }
  // items() returns a view into this vector rather than a copy, so fill it before the controller
  // needs its row and do not hold on to a view across a reassignment.
  std::vector<DragItem> rows;
  std::function<void(SceneObject&)> on_drop;

  // Static, so that it fits the row's drop pointer, with the controller passed in as the base
  // type. The cast is unchecked: only rows that belong to a TestDrag may use this function. An
  // empty on_drop is allowed and does nothing.
  static void dropped(game::SceneDragController& c, SceneObject& item) {
    auto& self = static_cast<TestDrag&>(c);
    if (self.on_drop) self.on_drop(item);
  }

 protected:
  std::span<const DragItem> items() const override { return rows; }
};

// Only the item has a collider, one unit square, so a press must land within 0.5 of its centre on
// each axis. The lid and the hidden arrow are there for the press actions to change.
const std::string scene = R"(
  {"name": "item", "position": [0, 0, 0], "sprite": "p_star", "drawOrder": 5,
   "collider": {"size": [1, 1]}},
  {"name": "lid", "position": [-3, 2, 0], "sprite": "p_star", "drawOrder": 6},
  {"name": "Arrow", "position": [5, 3, 0], "sprite": "arrow_down", "alpha": 0})";

// Far from where the items rest, so a drag enters it only when a test steers there.
constexpr DropZone far_zone{.left = 5, .lower = 2, .right = 6, .upper = 3};

/// Loads the scene and attaches a controller with one row for "item"; started.
TestDrag& controlled(World& w, DragItem row, std::function<void(SceneObject&)> on_drop = {}) {
  w.load(scene);
  // Replaces whatever drop action the caller's row carried; tests pass on_drop instead.
  row.drop = &TestDrag::dropped;
  auto& c = w.object("item").add_component<TestDrag>();
  c.rows = {row};
  c.on_drop = std::move(on_drop);
  // The table is filled before this frame, so the controller already finds its row when it starts.
  w.frames(1);
  return c;
}

TEST(Drag, FollowsWithItsGripOffsetAtItsDepth) {
  struct Case {
    const char* what;
    bool controller;
    float rest_z;
    float held_z;
  };
  // The resting depth does not matter: a plain drag holds the item at 0 and a scene controller at
  // -2, whether it rested at 0 or 1.5.
  const Case cases[] = {
      {"Drag", false, 0.0f, 0.0f},
      {"Drag from a depth", false, 1.5f, 0.0f},
      {"scene controller", true, 0.0f, -2.0f},
      {"scene controller from a depth", true, 1.5f, -2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(scene);
    SceneObject& item = w.object("item");
    item.set_world_position({1, 0.5f, c.rest_z});
    if (c.controller) {
      w.object("item").add_component<TestDrag>().rows = {
          DragItem{.match = "item", .zone = far_zone}};
    } else {
      w.object("item").add_component<game::Drag>();
    }
    w.frames(1);
    w.mouse_down(1.3f, 0.4f);  // off-centre: a grip of (-0.3, 0.1)
    w.frames(1);
    w.mouse_move(-2, -1);
    w.frames(1);
    // The pointer at (-2, -1) plus the grip of (-0.3, 0.1).
    EXPECT_NEAR(item.world_position().x, -2.3f, 1e-5);
    EXPECT_NEAR(item.world_position().y, -0.9f, 1e-5);
    EXPECT_EQ(item.world_position().z, c.held_z);
    w.mouse_move(0.5f, 2);
    w.frames(1);
    // The same grip again, 0.5 - 0.3 and 2 + 0.1: it is taken once at the press and does not build
    // up from move to move.
    EXPECT_NEAR(item.world_position().x, 0.2f, 1e-5);
    EXPECT_NEAR(item.world_position().y, 2.1f, 1e-5);
  }
}

TEST(Drag, RaisesItsEventsAtTheirMoments) {
  World w;
  w.load(scene);
  auto& drag = w.object("item").add_component<game::Drag>();
  int down = 0, move = 0, up = 0;
  drag.ActionDownEvent.push_back([&] { ++down; });
  drag.ActionMoveEvent.push_back([&] { ++move; });
  drag.ActionUpEvent.push_back([&] { ++up; });
  w.frames(1);
  w.mouse_down(0, 0);
  w.frames(1);
  // The frame of the press raises the down event alone, even though the button is already held in
  // it.
  EXPECT_EQ(std::tuple(down, move, up), std::tuple(1, 0, 0));
  w.mouse_move(1, 1);
  // The pointer moves once but the move event comes three times, so it marks held frames rather
  // than pointer motion.
  w.frames(3);
  EXPECT_EQ(std::tuple(down, move, up), std::tuple(1, 3, 0));
  w.mouse_up(1, 1);
  // The second frame after the release shows that the up event is not repeated and that no move
  // follows it.
  w.frames(2);
  EXPECT_EQ(std::tuple(down, move, up), std::tuple(1, 3, 1));
}

// Each bound is tested with the other coordinate well inside, so only one comparison decides the
// result.
TEST(SceneDragController, AValueExactlyOnABoundIsOutside) {
  constexpr DropZone zone{.left = 1, .lower = -1, .right = 3, .upper = 1};
  struct Case {
    const char* what;
    float x, y;
    bool dropped;
  };
  const Case cases[] = {
      {"on the left bound", 1, 0, false},       {"on the lower bound", 2, -1, false},
      {"on the right bound", 3, 0, false},      {"on the upper bound", 2, 1, false},
      {"just inside the left", 1.01f, 0, true}, {"in the middle", 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    int drops = 0;
    controlled(w, {.match = "item", .zone = zone}, [&](SceneObject&) { ++drops; });
    w.mouse_down(0, 0);  // the item's centre: no grip offset
    w.frames(1);
    w.mouse_move(c.x, c.y);
    w.frames(1);
    // Compared exactly, since the case depends on the item standing right on the bound; the
    // smallest rounding would make it a different case.
    EXPECT_EQ(w.object("item").world_position().x, c.x);
    EXPECT_EQ(w.object("item").world_position().y, c.y);
    EXPECT_EQ(drops, c.dropped ? 1 : 0);
    EXPECT_EQ(w.object("item").collider() == nullptr, c.dropped);
  }
}

// The zone is checked in held frames after the press, not in the press frame, and the check needs
// no movement: an item resting inside it is dropped one frame later.
TEST(SceneDragController, AnItemAlreadyInsideIsDroppedOnTheFirstHeldFrame) {
  World w;
  int drops = 0;
  controlled(w, {.match = "item", .zone = {.left = -1, .lower = -1, .right = 1, .upper = 1}},
             [&](SceneObject&) { ++drops; });
  w.mouse_down(0.2f, 0.2f);
  w.frames(1);
  EXPECT_EQ(drops, 0);
  EXPECT_TRUE(w.object("item").get_component<TestDrag>());
  w.frames(1);  // held, without moving
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(w.object("item").get_component<TestDrag>());
  EXPECT_EQ(w.object("item").collider(), nullptr);
}

TEST(SceneDragController, ReleaseOutsideReturnsToWhereItRestedAndResumesThePulse) {
  // The row sets draw orders for the item and for another object, and a place for the arrow, so
  // the test can see which of these a release undoes.
  World w;
  controlled(w, {.match = "item",
                 .press_draw_orders = {{"item", 20}, {"lid", 21}},
                 .press_arrow = engine::Vec2{5.5f, 2.5f},
                 .zone = far_zone});
  SceneObject& item = w.object("item");
  item.add_component<game::ScaleBtnEffect>();
  w.frames(10);  // pulsing
  // Moved after its controller started: the return goes to the place remembered at the start.
  item.set_world_position({0.25f, 0, 0});
  w.mouse_down(0.3f, 0.1f);
  w.frames(1);
  EXPECT_EQ(item.sprite()->drawOrder, 20);
  EXPECT_EQ(w.object("lid").sprite()->drawOrder, 21);
  EXPECT_EQ(game::get_alpha(*w.engine, "Arrow"), 1.0f);
  // Read after the press frame, when the pulse is already paused, and used below both for the hold
  // and for the restart.
  const Vec3 held_scale = item.local_scale();
  w.mouse_move(-2, -2);
  w.frames(10);
  EXPECT_EQ(item.local_scale(), held_scale) << "the pulse holds while the item is held";
  w.mouse_up(-2, -2);
  w.frames(1);
  EXPECT_EQ(item.world_position(), (Vec3{0, 0, 0}));
  // Only the item's own draw order goes back, from 20 to 5; the lid keeps the 21 given at the
  // press, and the arrow is hidden again.
  EXPECT_EQ(item.sprite()->drawOrder, 5);
  EXPECT_EQ(w.object("lid").sprite()->drawOrder, 21);
  EXPECT_EQ(game::get_alpha(*w.engine, "Arrow"), 0.0f);
  w.frames(2);
  EXPECT_NE(item.local_scale(), held_scale) << "the pulse goes on";
  EXPECT_TRUE(item.get_component<TestDrag>()) << "the item can be dragged again";
}

// Both rows must lose the controller, the collider and the pulse component. They differ only in
// whether the scale tween itself is ended.
TEST(SceneDragController, ADropRemovesTheControllerColliderAndPulse) {
  struct Case {
    bool stops_tweens;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.stops_tweens);
    World w;
    std::vector<std::string> seen;
    auto& drag = controlled(
        w, {.match = "item", .zone = far_zone, .drop_stops_tweens = c.stops_tweens},
        [&](SceneObject& item) {
          // The drop actions run after the removals were asked for.
          seen.push_back(item.collider() ? "collider" : "no collider");
          seen.push_back(item.get_component<game::ScaleBtnEffect>() ? "pulse" : "no pulse");
        });
    SceneObject& item = w.object("item");
    item.add_component<game::ScaleBtnEffect>();
    int moves = 0, ups = 0;
    // The controller removes itself on the drop, so this reference may be used only before that
    // point.
    drag.ActionMoveEvent.push_back([&] { ++moves; });
    drag.ActionUpEvent.push_back([&] { ++ups; });
    // Lets the pulse grow the item first; at a scale of 1 the later checks could not tell a held
    // scale from a reset one.
    w.frames(7);
    w.mouse_down(0, 0);
    w.frames(1);
    w.mouse_move(5.5f, 2.5f);
    w.frames(1);
    // The drop action already finds both parts gone, in the same frame, so drop actions cannot
    // rely on the collider or the pulse.
    EXPECT_EQ(seen, (std::vector<std::string>{"no collider", "no pulse"}));
    EXPECT_EQ(moves, 1) << "the move event follows the drop";
    EXPECT_EQ(kit_test::attached(item, "test_drag"), 0);
    EXPECT_EQ(kit_test::attached(item, "ScaleBtnEffect"), 0);
    const Vec3 dropped_scale = item.local_scale();
    EXPECT_NE(dropped_scale, (Vec3{1, 1, 1})) << "the pulse had grown the item";
    // Still inside the zone, but the item stays at 5.5 instead of following to 5.2.
    w.mouse_move(5.2f, 2.2f);
    w.frames(3);
    w.mouse_up(5.2f, 2.2f);
    w.frames(1);
    EXPECT_EQ(ups, 0) << "a dropped item's controller hears nothing more";
    EXPECT_NEAR(item.world_position().x, 5.5f, 1e-5) << "and no longer moves the item";
    // The pulse was paused by the press: it holds either way, but only a stop ends it.
    EXPECT_EQ(item.local_scale(), dropped_scale);
    // A paused tween still counts as running, so this is what separates the two rows while the
    // scale looks the same in both.
    EXPECT_EQ(w.engine->tweens().is_running(item.handle(), engine::TweenKind::scale),
              !c.stops_tweens);
  }
}

/// The item's x scale on the frame before a press and on each of `held` frames from the press on,
/// the pointer moving up and to the right all the while.
std::vector<float> scales_around_a_press(World& w, std::string_view item, int held) {
  SceneObject& o = w.object(item);
  const Vec3 at = o.world_position();
  // Entry 0 is the scale before the press, so the result holds one value more than held, and entry
  // 1 belongs to the press frame.
  std::vector<float> scales{o.local_scale().x};
  w.mouse_down(at.x, at.y);
  for (int i = 0; i < held; ++i) {
    w.frames(1);
    scales.push_back(o.local_scale().x);
    const float step = 0.05f * static_cast<float>(i + 1);
    // The pointer drifts at most 2 units right and 0.8 up over 40 frames, which keeps an item at
    // the origin well short of far_zone.
    w.mouse_move(at.x + step, at.y + 0.4f * step);
  }
  return scales;
}

TEST(SceneDragController, APressHoldsThePulseUnlessTheRowKeepsItGoing) {
  struct Case {
    const char* what;
    bool pause_on_press;
  };
  for (const Case c :
       {Case{"held by the press (the default)", true}, Case{"kept going in the hand", false}}) {
    SCOPED_TRACE(c.what);
    World w;
    controlled(w, {.match = "item", .pause_on_press = c.pause_on_press, .zone = far_zone});
    w.object("item").add_component<game::ScaleBtnEffect>();
    // Puts the pulse partway up its first leg, so the value before the press is not the resting
    // scale.
    w.frames(7);  // pulsing
    const std::vector<float> scales = scales_around_a_press(w, "item", 40);
    // A held pulse is compared with the value before the press, which would reveal even a slow
    // change. A running one is compared with the frame before, so a single frozen frame fails. The
    // 40 frames also pass the pulse's turning point.
    for (std::size_t i = 1; i < scales.size(); ++i) {
      if (c.pause_on_press) {
        EXPECT_EQ(scales[i], scales[0]) << "frame " << i;
      } else {
        EXPECT_NE(scales[i], scales[i - 1]) << "frame " << i;
      }
    }
  }
}

TEST(SceneDragController, TheMeatBowlsPulseNeverPausesWhileTheButterPlatesDoes) {
  // The butter scene's own controller and table, on items of its names, carried away from the pot
  // where they would drop.
  const std::string items = R"(
    {"name": "meat_bowl", "position": [2, 1, 0], "sprite": "p_star", "collider": {"size": [1, 1]}},
    {"name": "plate", "position": [2, -1, 0], "sprite": "p_star", "collider": {"size": [1, 1]}},
    {"name": "Arrow", "position": [5, 3, 0], "sprite": "arrow_down", "alpha": 0})";
  struct Case {
    const char* item;
    bool pulses_in_hand;
  };
  for (const Case c : {Case{"meat_bowl", true}, Case{"plate", false}}) {
    SCOPED_TRACE(c.item);
    World w;
    w.load(items);
    SceneObject& item = w.object(c.item);
    // This controller brings its own table, so the rows are picked by the item names in the scene
    // above.
    item.add_component<game::s3_drag>();
    item.add_component<game::ScaleBtnEffect>();
    w.frames(7);
    const std::vector<float> scales = scales_around_a_press(w, c.item, 40);
    // Without this check the meat bowl's row would also pass if the press had missed, since an
    // untouched item goes on pulsing.
    EXPECT_EQ(item.world_position().z, -2.0f) << "carried, not dropped";
    for (std::size_t i = 1; i < scales.size(); ++i) {
      if (c.pulses_in_hand) {
        EXPECT_NE(scales[i], scales[i - 1]) << "frame " << i;
      } else {
        EXPECT_EQ(scales[i], scales[0]) << "frame " << i;
      }
    }
  }
}

TEST(SceneDragController, RowsMatchByNameOrTag) {
  struct Case {
    const char* what;
    DragItem row;
    bool matches;
  };
  // The item has both the name and the tag, so the last row shows that by_tag replaces the
  // comparison with the name instead of adding to it.
  const Case cases[] = {
      {"by name", {.match = "item"}, true},
      {"another name", {.match = "egg"}, false},
      {"by tag", {.match = "pick_eggs", .by_tag = true}, true},
      {"a name is not a tag", {.match = "item", .by_tag = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(scene);
    w.object("item").set_tag("pick_eggs");
    DragItem row = c.row;
    row.zone = far_zone;
    auto& drag = w.object("item").add_component<TestDrag>();
    drag.rows = {row};
    // Asked without running a frame: the row is looked up from the table when needed. No match
    // gives a null rule and an empty zone.
    EXPECT_EQ(drag.item_rule() != nullptr, c.matches);
    EXPECT_EQ(drag.drop_zone().has_value(), c.matches);
    if (c.matches) {
      EXPECT_EQ(drag.drop_zone()->centre(), (engine::Vec2{5.5f, 2.5f}));
    }
  }
}

// The item is carried into a zone that belongs to another item's row. It keeps its collider, and
// after the release it stays at x 5.5 and at the held depth of -2, since without a row nothing
// puts it back.
TEST(SceneDragController, AnItemWithoutARowFollowsButIsNeverDroppedNorReturned) {
  World w;
  w.load(scene);
  auto& drag = w.object("item").add_component<TestDrag>();
  drag.rows = {DragItem{.match = "egg", .zone = far_zone}};
  w.frames(1);
  w.mouse_down(0, 0);
  w.frames(1);
  w.mouse_move(5.5f, 2.5f);
  w.frames(1);
  w.mouse_up(5.5f, 2.5f);
  w.frames(1);
  EXPECT_TRUE(w.object("item").collider());
  EXPECT_NEAR(w.object("item").world_position().x, 5.5f, 1e-5);
  EXPECT_EQ(w.object("item").world_position().z, -2.0f);
}

}  // namespace
