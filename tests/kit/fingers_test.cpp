// Several fingers at once, through the engine's input path: a drag belongs to its own finger, and a
// button pressed by two fingers rests at its own scale however they come and go.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kit/drag.h"
#include "game/kit/touch_button.h"
#include "game/scenes/scene1/s1_drag.h"
#include "tests/kit/kit_test_world.h"
#include "tests/support/played_scene.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

class Fingers : public test_support::PlayedScene {
 protected:
  void touch(InputEvent::Kind kind, int finger, Vec2 world) {
    e().input().queue({kind, finger, e().camera().world_to_screen({world.x, world.y, 0.0f})});
  }
  /// Scene 1 as a fresh run has it, its pot pulsing on the counter to be dragged; where the pot
  /// rests and where a press takes it.
  struct Pot {
    Vec3 rest;
    Vec3 press;
  };
  Pot pot_waiting() {
    load_fresh(1);
    EXPECT_TRUE(run_until([&] { return obj("bowl").get_component<game::s1_drag>(); }, 3));
    seconds(0.5);
    return {obj("bowl").world_position(), obj("bowl").collider_centre()};
  }
};

struct HandOver {
  const char* what;
  bool lift_first;  ///< the dragging finger's lift is queued before the other finger's landing
};

TEST_F(Fingers, ADragEndsWhenItsFingerLiftsWhateverOtherFingersDoInTheSameFrame) {
  for (const HandOver c :
       {HandOver{"lift, then another lands", true}, HandOver{"another lands, then lift", false}}) {
    SCOPED_TRACE(c.what);
    const auto [rest, press] = pot_waiting();
    engine::SceneObject& bowl = obj("bowl");
    touch(InputEvent::Kind::touch_down, 0, {press.x, press.y});
    frames(1);
    for (float i = 1; i <= 10; ++i) {
      touch(InputEvent::Kind::touch_move, 0, {press.x - 0.1f * i, press.y + 0.05f * i});
      frames(1);
    }
    ASSERT_GT(std::fabs(bowl.world_position().x - rest.x), 0.5f) << "the pot follows the finger";

    // In one frame the finger lifts and another lands far from every item.
    const Vec2 lifted{press.x - 1.0f, press.y + 0.5f};
    const Vec2 other{-5.5f, 3.0f};
    if (c.lift_first) {
      touch(InputEvent::Kind::touch_up, 0, lifted);
      touch(InputEvent::Kind::touch_down, 1, other);
    } else {
      touch(InputEvent::Kind::touch_down, 1, other);
      touch(InputEvent::Kind::touch_up, 0, lifted);
    }
    frames(3);
    EXPECT_WORLD_AT(bowl, rest.x, rest.y);
    EXPECT_EQ(bowl.world_position().z, rest.z);

    // The pulse goes on, and the other finger moves nothing.
    const Vec3 scale = bowl.local_scale();
    for (float i = 1; i <= 20; ++i) {
      touch(InputEvent::Kind::touch_move, 1, {other.x + 0.1f * i, other.y});
      frames(1);
    }
    EXPECT_NE(bowl.local_scale().x, scale.x) << "the pulse is not frozen";
    EXPECT_WORLD_AT(bowl, rest.x, rest.y);
    touch(InputEvent::Kind::touch_up, 1, other);
    frames(2);
    EXPECT_TRUE(bowl.get_component<game::s1_drag>()) << "the pot can still be dragged";
  }
}

struct OtherPointer {
  const char* what;
  InputEvent::Kind drag_down, drag_move, drag_up;  ///< the pointer that drags
  InputEvent::Kind other_down, other_up;           ///< the one that presses meanwhile
  int drag_id, other_id;
};

TEST_F(Fingers, APressOfAnotherPointerDuringADragTakesNothingFromIt) {
  // Found by the monkey: a finger dragged an item off the screen and held it there while the mouse
  // clicked; the click took the press over, the drag was never released, and the item stayed off
  // the screen for good.
  using K = InputEvent::Kind;
  const OtherPointer cases[] = {
      {"a finger drags, the mouse clicks", K::touch_down, K::touch_move, K::touch_up, K::mouse_down,
       K::mouse_up, 1, 0},
      {"the mouse drags, a finger taps", K::mouse_down, K::mouse_move, K::mouse_up, K::touch_down,
       K::touch_up, 0, 4},
  };
  for (const OtherPointer& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [rest, press] = pot_waiting();
    engine::SceneObject& bowl = obj("bowl");
    touch(c.drag_down, c.drag_id, {press.x, press.y});
    frames(1);
    for (float i = 1; i <= 10; ++i) {
      touch(c.drag_move, c.drag_id, {press.x - 0.5f * i, press.y - 0.2f * i});
      frames(1);
    }
    const Vec2 held{press.x - 5.0f, press.y - 2.0f};
    touch(c.other_down, c.other_id, {-5.5f, 3.0f});
    frames(3);
    touch(c.other_up, c.other_id, {-5.5f, 3.0f});
    frames(3);
    touch(c.drag_move, c.drag_id, {held.x + 1.0f, held.y});
    frames(1);
    EXPECT_NEAR(bowl.world_position().x - (rest.x - press.x), held.x + 1.0f, 1e-3f)
        << "the item still follows the pointer that drags it";
    touch(c.drag_up, c.drag_id, {held.x + 1.0f, held.y});
    frames(2);
    EXPECT_WORLD_AT(bowl, rest.x, rest.y);
    EXPECT_EQ(bowl.world_position().z, rest.z);
  }
}

TEST_F(Fingers, AFingerLiftedWhileTheGameIsPausedStillEndsItsDrag) {
  // Found by the monkey: the finger lifted while the app was in the background, the paused frame
  // told no one, and the item stayed held off its resting place for good.
  const auto [rest, press] = pot_waiting();
  engine::SceneObject& bowl = obj("bowl");
  touch(InputEvent::Kind::touch_down, 3, {press.x, press.y});
  frames(1);
  touch(InputEvent::Kind::touch_move, 3, {press.x - 2.0f, press.y + 1.0f});
  frames(2);
  ASSERT_NE(bowl.world_position().x, rest.x);
  e().set_paused(true);
  touch(InputEvent::Kind::touch_up, 3, {press.x - 2.0f, press.y + 1.0f});
  frames(3);
  e().set_paused(false);
  frames(2);
  EXPECT_WORLD_AT(bowl, rest.x, rest.y);
  EXPECT_EQ(bowl.world_position().z, rest.z);
}

/// A button at the origin and a script it calls, through the kit's own small world.
class TwoFingerButton : public ::testing::Test {
 protected:
  kit_test::World w;
  void SetUp() override {
    w.load(R"({"name": "script", "components": [{"class": "Recorder"}]},
              {"name": "btn", "position": [0, 0, 0], "scale": [0.8, 0.8, 1],
               "collider": {"size": [1, 1]},
               "components": [{"class": "TouchButton", "targetObject": "script",
                               "TouchDown": "down"}]})");
    w.frames(1);
  }
  engine::SceneObject& button() { return w.object("btn"); }
  float scale() { return button().local_scale().x; }
};

TEST_F(TwoFingerButton, RestsAtItsOwnScaleHoweverTwoFingersComeAndGo) {
  const float rest = scale();
  const float pressed = rest * 1.1f;
  float largest = rest;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      w.frames(1);
      largest = std::max(largest, scale());
    }
  };
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    w.touch_down(0, 0.0f, 0.0f);  // the first finger presses
    frames(6);
    w.touch_move(0, 3.0f, 0.0f);  // slides off: the button scales back and may be pressed again
    frames(6);
    w.touch_move(0, 0.0f, 0.0f);  // and back on: scaled up again
    frames(6);
    w.touch_down(1, 0.1f, 0.1f);  // a second finger presses meanwhile
    frames(6);
    w.touch_up(0, 0.0f, 0.0f);
    frames(6);
    w.touch_up(1, 0.1f, 0.1f);
    frames(40);  // both presses end, the pressed wait included
    EXPECT_FLOAT_EQ(scale(), rest);
    EXPECT_FALSE(w.component<game::TouchButton>("btn").buttonDown);
  }
  EXPECT_LE(largest, pressed + 1e-5f) << "never beyond its pressed scale";
  EXPECT_EQ(w.recorder().count("down"), 20) << "each press calls its step";
}

}  // namespace
