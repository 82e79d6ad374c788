// The touch button, pressed through the engine's real input path: mouse and touch events queued in
// screen pixels, frames run at 1/60 s of game and real time.

#include <gtest/gtest.h>

#include "game/kit/inspect_kit.h"
#include "game/kit/touch_button.h"
#include "tests/kit/kit_test_world.h"

namespace {

using engine::Vec3;
using game::TouchButton;
using kit_test::World;

// std::to_string writes a float in fixed notation with six decimals, so 0.35 becomes 0.350000 and
// can be pasted straight into JSON as a number. Anything smaller than a millionth is lost.
std::string num(float v) {
  return std::to_string(v);
}

// The name has to stay "script": World::recorder() looks it up by default, and the buttons built
// below name it as their targetObject. A renamed object would leave their steps with no recorder
// to land on.
const std::string script = R"({"name": "script", "components": [{"class": "Recorder"}]})";

/// A button object at (x, y, z) with a collider of the given size and these extra button fields.
std::string button(const std::string& name, float x, float y, const std::string& fields,
                   const std::string& collider = R"({"size": [1, 1]})", float z = 0.0f) {
  // The extra fields follow targetObject inside the component's braces, and their leading comma is
  // added here. Callers therefore pass bare "key": value pairs; with no fields the comma is left
  // out, which keeps the JSON valid.
  return R"({"name": ")" + name + R"(", "position": [)" + num(x) + "," + num(y) + "," + num(z) +
         R"(], "collider": )" + collider +
         R"(, "components": [{"class": "TouchButton", "targetObject": "script")" +
         (fields.empty() ? "" : ", " + fields) + "}]}";
}

/// A scene with the recorder and one button "btn" at the origin, started.
void press_scene(World& w, const std::string& fields, const std::string& more = "") {
  // Further objects in `more` are passed without a leading comma, since it is added here.
  // World::load replaces the scene, so one call describes everything a test has in it.
  w.load(script + "," + button("btn", 0, 0, fields) + (more.empty() ? "" : "," + more));
  w.frames(1);
}

/// The voice of the button's object that plays `clip`, or nullptr.
const engine::SoundSource* voice_of(engine::SceneObject& o, const std::string& clip) {
  // Searches the object's voices, not its own sound(), and returns the first match. The pointer is
  // owned by the object, so it must not be kept past the scene.
  for (const auto& v : o.voices()) {
    if (v->clip == clip) return v.get();
  }
  return nullptr;
}

TEST(TouchButton, ReadsEveryFieldSceneDataMaySet) {
  World w;
  w.load(script + "," + button("btn", 0, 0, R"(
      "ObjectNumber": 4, "buttonDownSprite": "btn_rate", "buttonUpSprite": "btn_play",
      "buttonPressedSprite": "btn_pp", "buttonDownSound": "click", "buttonUpSound": "whoosh",
      "buttonPressedSound": "chime",
      "TouchDown": "down", "TouchUp": "up", "targetScale": 1.25, "scaleTime": 0.1,
      "pressedWaitTime": 0.5)"));
  // No frame has run yet, so these are the values as the loader left them, before the button has
  // had an update. targetObject is a reference that needs the engine to resolve it, hence the
  // comparison by address.
  const TouchButton& b = w.component<TouchButton>("btn");
  EXPECT_EQ(b.ObjectNumber, 4);
  EXPECT_EQ(b.buttonDownSprite, "btn_rate");
  EXPECT_EQ(b.buttonUpSprite, "btn_play");
  EXPECT_EQ(b.buttonPressedSprite, "btn_pp");
  EXPECT_EQ(b.buttonDownSound, "click");
  EXPECT_EQ(b.buttonUpSound, "whoosh");
  EXPECT_EQ(b.buttonPressedSound, "chime");
  EXPECT_EQ(b.targetObject.get(*w.engine), &w.object("script"));
  EXPECT_EQ(b.TouchDown, "down");
  EXPECT_EQ(b.TouchUp, "up");
  EXPECT_FLOAT_EQ(b.targetScale, 1.25f);
  EXPECT_FLOAT_EQ(b.scaleTime, 0.1f);
  EXPECT_FLOAT_EQ(b.pressedWaitTime, 0.5f);
}

TEST(TouchButton, ScalesUpOverFiftyMillisecondsBeforeTouchDown) {
  struct Case {
    Vec3 resting;
  };
  // The second case has unequal axes: growth must multiply each axis by the same factor, so 2 by
  // 0.5 ends at 2.2 by 0.55 and not at a square 1.1.
  for (const Case c : {Case{{1, 1, 1}}, Case{{2, 0.5f, 1}}}) {
    SCOPED_TRACE(c.resting.x);
    World w;
    press_scene(w, R"("TouchDown": "down")");
    engine::SceneObject& btn = w.object("btn");
    // Set after the start frame, so the growth has to be relative to the scale the button has when
    // it is pressed, not the one the scene loaded with.
    btn.set_local_scale(c.resting);
    w.mouse_down(0, 0);
    // At 1/60 s a frame, 0.05 s is three frames. The first frame takes the press and still shows
    // 1.0; then each adds a third of the 0.1 growth: 1.033, 1.067, 1.1. TouchDown comes in the
    // frame that reaches full size, index 3, and is not repeated while the finger rests.
    const float expected[] = {1.0f, 1.0f + 0.1f / 3, 1.0f + 0.2f / 3, 1.1f, 1.1f};
    const int calls[] = {0, 0, 0, 1, 1};
    double pressed_at = 0.0;
    for (int i = 0; i < 5; ++i) {
      w.frames(1);
      // The start of the interval is read after the frame that took the press. The recorder stamps
      // its call with the same clock, so the difference is three whole frames, 3/60 = 0.05 s.
      if (i == 0) pressed_at = w.engine->clock().real_time();
      EXPECT_NEAR(btn.local_scale().x, c.resting.x * expected[i], 1e-4) << "frame " << i;
      EXPECT_NEAR(btn.local_scale().y, c.resting.y * expected[i], 1e-4) << "frame " << i;
      EXPECT_EQ(w.recorder().count("down"), calls[i]) << "frame " << i;
    }
    EXPECT_NEAR(w.recorder().calls.at(0).real_time - pressed_at, 0.05, 1e-6);
  }
}

TEST(TouchButton, ScaleChangeRunsOnRealTime) {
  // A slowed game does not slow the press: TouchDown still follows 0.05 s of real time.
  World w;
  press_scene(w, R"("TouchDown": "down")");
  // With a time scale of zero, game time stands still, so a scale change counted in game time
  // would make no progress at all. Four frames are one to take the press and three to grow.
  w.engine->clock().set_time_scale(0.0);
  w.mouse_down(0, 0);
  w.frames(4);
  EXPECT_EQ(w.recorder().count("down"), 1);
}

TEST(TouchButton, DraggedOffAndLiftedCallsTouchDownOnlyOnce) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
  const TouchButton& b = w.component<TouchButton>("btn");
  w.mouse_down(0, 0);
  w.frames(4);
  ASSERT_EQ(w.recorder().count("down"), 1);
  // The collider reaches 0.5 from the centre, so 3 is well off it. Leaving ends the press while
  // the mouse is still held: the scale goes back and buttonDown clears before the lift.
  w.mouse_move(3, 0);
  w.frames(4);  // the scale back takes 0.05 s
  EXPECT_NEAR(w.object("btn").local_scale().x, 1.0f, 1e-6);
  EXPECT_FALSE(b.buttonDown);
  w.mouse_up(3, 0);
  // Half a second after the lift gives a late TouchUp or a second TouchDown time to show itself;
  // checking at once could miss a delayed call.
  w.frames(30);
  EXPECT_EQ(w.recorder().count("down"), 1);
  EXPECT_EQ(w.recorder().count("up"), 0);
}

TEST(TouchButton, SlidingBackOnScalesUpAgainAndCompletes) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
  w.mouse_down(0, 0);
  w.frames(4);
  w.mouse_move(3, 0);
  w.frames(5);
  // The pointer returns to a spot inside the 0.5 half size without a new mouse down. The button
  // grows again, yet TouchDown is not called a second time, so the whole gesture yields one "down"
  // and, on the lift, one "up".
  w.mouse_move(0.2f, 0.1f);
  w.frames(5);
  EXPECT_NEAR(w.object("btn").local_scale().x, 1.1f, 1e-6);
  w.mouse_up(0.2f, 0.1f);
  w.frames(5);
  EXPECT_EQ(w.recorder().count("down"), 1);
  EXPECT_EQ(w.recorder().count("up"), 1);
  EXPECT_NEAR(w.object("btn").local_scale().x, 1.0f, 1e-6);
}

TEST(TouchButton, PassesObjectNumberWhenNotZero) {
  struct Case {
    int number;
    std::optional<int> argument;
  };
  // Zero stands for "no argument", so the step is called with an empty optional and not with 0.
  // The negative case shows that the test is for not zero, not for greater than zero.
  for (const Case c : {Case{0, std::nullopt}, Case{7, 7}, Case{-3, -3}}) {
    SCOPED_TRACE(c.number);
    World w;
    press_scene(
        w, R"("TouchDown": "down", "TouchUp": "up", "ObjectNumber": )" + std::to_string(c.number));
    w.mouse_down(0, 0);
    w.frames(6);
    w.mouse_up(0, 0);
    w.frames(6);
    const auto& calls = w.recorder().calls;
    // Fatal on purpose: the lines below index both calls, which would be out of range if one were
    // absent.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].step, "down");
    EXPECT_EQ(calls[0].argument, c.argument);
    EXPECT_EQ(calls[1].step, "up");
    EXPECT_EQ(calls[1].argument, c.argument);
  }
}

TEST(TouchButton, TargetScaleOneCallsTouchDownInTheFrameOfTheTouch) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up", "targetScale": 1)");
  // With nothing to grow, the three-frame wait of the default scale falls away, so a single frame
  // has to be enough. The scale is compared exactly below, since a change to 1 must not disturb it
  // even by rounding.
  w.mouse_down(0, 0);
  w.frames(1);
  EXPECT_EQ(w.recorder().count("down"), 1);
  for (int i = 0; i < 5; ++i) {
    w.frames(1);
    EXPECT_EQ(w.object("btn").local_scale(), (Vec3{1, 1, 1}));
  }
  w.mouse_up(0, 0);
  w.frames(1);
  EXPECT_EQ(w.recorder().count("up"), 1);
  EXPECT_EQ(w.object("btn").local_scale(), (Vec3{1, 1, 1}));
}

TEST(TouchButton, AColliderInFrontCoversTheButton) {
  // The camera looks along +z from z -10; the button's front face is at z -0.1.
  struct Case {
    const char* what;
    float z;
    const char* collider;
    bool active;
    bool pressed;
  };
  const Case cases[] = {
      {"in front", -1.0f, R"({"size": [1, 1]})", true, false},
      {"level with it", 0.0f, R"({"size": [1, 1]})", true, true},
      {"in front by less than the margin", -0.005f, R"({"size": [1, 1]})", true, true},
      {"behind", 1.0f, R"({"size": [1, 1]})", true, true},
      {"a trigger in front", -1.0f, R"({"size": [1, 1], "trigger": true})", true, true},
      {"inactive in front", -1.0f, R"({"size": [1, 1]})", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // The cover is 1 wide and centred at x 0.2, so it spans -0.3 to 0.7 and contains the press at
    // 0. That leaves depth, trigger and active state to decide each case. Smaller z is nearer the
    // camera, so -1 is in front; -0.005 is nearer too, but by too little to count.
    const std::string cover =
        R"({"name": "cover", "active": )" + std::string(c.active ? "true" : "false") +
        R"(, "position": [0.2, 0, )" + num(c.z) + R"(], "collider": )" + c.collider + "}";
    press_scene(w, R"("TouchDown": "down")", cover);
    w.mouse_down(0, 0);
    w.frames(6);
    EXPECT_EQ(w.recorder().count("down"), c.pressed ? 1 : 0);
    EXPECT_EQ(w.component<TouchButton>("btn").buttonDown, c.pressed);
  }
}

TEST(TouchButton, APressOutsideTheViewMeetsNothing) {
  // A bar beyond the supported shapes, or the strip under the banner, shows no game: a finger there
  // presses nothing, even where the world would have a button.
  struct Case {
    const char* what;
    int width, height;
    engine::ScreenInsets insets;
    float x, y;  ///< the button, world
    bool pressed;
  };
  const Case cases[] = {
      {"on the side bar of a 3:1 screen", 3240, 1080, {}, 8.9f, 0.0f, false},
      {"inside the view of a 3:1 screen", 3240, 1080, {}, 8.0f, 0.0f, true},
      {"under the banner", 1280, 720, {84, 0, 0, 0}, 0.0f, 4.2f, false},
      {"below the banner", 1280, 720, {84, 0, 0, 0}, 0.0f, 3.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // Screen and insets are set before anything is queued, because World turns world coordinates
    // into pixels with this same camera. The press therefore lands on the button's own pixel, and
    // only the limits of the view can refuse it.
    w.engine->camera().set_screen(c.width, c.height);
    w.engine->camera().set_insets(c.insets);
    w.load(script + "," +
           button("btn", c.x, c.y, R"("TouchDown": "down", "targetScale": 1)",
                  R"({"size": [0.4, 0.4]})"));
    w.frames(1);
    w.touch_down(1, c.x, c.y);
    w.frames(2);
    w.touch_up(1, c.x, c.y);
    w.frames(30);  // the pressed wait
    w.mouse_down(c.x, c.y);
    w.frames(2);
    w.mouse_up(c.x, c.y);
    w.frames(2);
    // Each case presses twice, once with a finger and once with the mouse, so a working button
    // counts 2. targetScale 1 makes TouchDown immediate, which is why two frames per press
    // suffice.
    EXPECT_EQ(w.recorder().count("down"), c.pressed ? 2 : 0);
  }
}

TEST(TouchButton, DisabledByItsOwnTouchDownFinishesButStartsNoNewPress) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up", "buttonPressedSound": "chime")");
  TouchButton& b = w.component<TouchButton>("btn");
  // The recorder runs this inside the TouchDown call, so the button is switched off in the middle
  // of its own press. The reference stays valid because the button lives in the same scene as the
  // recorder.
  w.recorder().on_down = [&b] { b.set_enabled(false); };
  w.mouse_down(0, 0);
  w.frames(6);
  EXPECT_FALSE(b.enabled());
  EXPECT_TRUE(b.buttonDown);
  // The release must still run to its end on the disabled button: TouchUp, the scale back, the
  // pressed sound, and after the wait buttonDown cleared. Otherwise it would stay enlarged and
  // marked as held.
  w.mouse_up(0, 0);
  w.frames(5);
  EXPECT_EQ(w.recorder().count("up"), 1);
  EXPECT_NEAR(w.object("btn").local_scale().x, 1.0f, 1e-6);
  const engine::SoundSource* chime = voice_of(w.object("btn"), "chime");
  ASSERT_NE(chime, nullptr);
  EXPECT_TRUE(chime->is_playing());
  w.frames(20);  // the pressed wait
  EXPECT_FALSE(b.buttonDown);

  // By now the first press is fully over, so being disabled is what keeps this one out, not a
  // press still in progress.
  w.mouse_down(0, 0);
  w.frames(6);
  w.mouse_up(0, 0);
  w.frames(6);
  EXPECT_EQ(w.recorder().count("down"), 1);
  EXPECT_EQ(w.recorder().count("up"), 1);
  EXPECT_EQ(w.object("btn").local_scale().x, 1.0f);
}

TEST(TouchButton, EnablingClearsButtonDownSoASecondPressCanBegin) {
  World w;
  press_scene(w, R"("TouchDown": "down")");
  TouchButton& b = w.component<TouchButton>("btn");
  w.mouse_down(0, 0);
  w.frames(4);
  ASSERT_TRUE(b.buttonDown);
  // The mouse is still held here, and no release will come to clear buttonDown. Switching the
  // button off and on has to do it.
  b.set_enabled(false);
  b.set_enabled(true);
  EXPECT_FALSE(b.buttonDown);
  // A finger makes the second press because the mouse was not lifted and can give no new press of
  // its own. Four frames again cover the growth, bringing the count to 2.
  w.touch_down(1, 0.1f, 0.1f);
  w.frames(4);
  EXPECT_EQ(w.recorder().count("down"), 2);
}

TEST(TouchButton, TouchesArePressesWhenMultiTouchIsEnabled) {
  for (const bool multi_touch : {true, false}) {
    SCOPED_TRACE(multi_touch);
    World w;
    press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
    // The same touch events are sent in both rounds; with multi-touch off they must call neither
    // step. The mouse is not affected by this test.
    w.engine->input().set_multi_touch_enabled(multi_touch);
    w.touch_down(5, 0.1f, -0.2f);
    w.frames(6);
    w.touch_up(5, 0.1f, -0.2f);
    w.frames(6);
    EXPECT_EQ(w.recorder().count("down"), multi_touch ? 1 : 0);
    EXPECT_EQ(w.recorder().count("up"), multi_touch ? 1 : 0);
  }
}

TEST(TouchButton, AQuickTapWithinOneFramePresses) {
  // Down and up arrive between the same two frames: the button still sees the finger go down on
  // it, and the press completes.
  struct Case {
    const char* what;
    bool touch;
  };
  for (const Case c : {Case{"a finger", true}, Case{"the mouse", false}}) {
    SCOPED_TRACE(c.what);
    World w;
    press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
    if (c.touch) {
      w.touch_down(2, 0.1f, 0.1f);
      w.touch_up(2, 0.1f, 0.1f);
    } else {
      w.mouse_down(0.1f, 0.1f);
      w.mouse_up(0.1f, 0.1f);
    }
    // The growth runs on although the finger is already up, so TouchDown comes after three more
    // frames, then TouchUp and the scale back. Half a second covers these and the pressed wait,
    // after which buttonDown must be clear.
    w.frames(30);
    EXPECT_EQ(w.recorder().count("down"), 1);
    EXPECT_EQ(w.recorder().count("up"), 1);
    EXPECT_NEAR(w.object("btn").local_scale().x, 1.0f, 1e-6);
    EXPECT_FALSE(w.component<TouchButton>("btn").buttonDown);
  }
}

TEST(TouchButton, FollowsTheFirstFingerThatBeganOnIt) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
  w.touch_down(1, 4, 2);  // off the button: skipped
  w.touch_down(2, 0, 0);  // on it: this finger presses
  w.frames(6);
  EXPECT_EQ(w.recorder().count("down"), 1);
  // The other finger lifts first. Its release must not end the press, which belongs to finger 2; a
  // button that reacted to any lift would count an "up" here.
  w.touch_up(1, 4, 2);
  w.frames(3);
  EXPECT_EQ(w.recorder().count("up"), 0);
  EXPECT_TRUE(w.component<TouchButton>("btn").buttonDown);
  w.touch_up(2, 0, 0);
  w.frames(5);
  EXPECT_EQ(w.recorder().count("up"), 1);
}

TEST(TouchButton, ShowsItsSpritesAtTheirMoments) {
  World w;
  w.load(script + "," +
         R"({"name": "btn", "sprite": {"collection": ["btn_play", "btn_rate", "btn_pp"]},
      "collider": {"size": [1, 1]}, "components": [{"class": "TouchButton", "targetObject": "script",
      "TouchDown": "down", "buttonUpSprite": "btn_play", "buttonDownSprite": "btn_rate",
      "buttonPressedSprite": "btn_pp"}]})");
  w.frames(1);
  const TouchButton& b = w.component<TouchButton>("btn");
  // The ids are positions in the sprite's collection, found by name: btn_play is 0, btn_rate 1,
  // btn_pp 2. The order of the fields in the component plays no part.
  EXPECT_EQ(b.buttonUpSpriteId, 0);
  EXPECT_EQ(b.buttonDownSpriteId, 1);
  EXPECT_EQ(b.buttonPressedSpriteId, 2);
  const engine::Sprite& s = *w.object("btn").sprite();
  w.mouse_down(0, 0);
  w.frames(4);
  EXPECT_EQ(s.current, 1);
  w.mouse_up(0, 0);
  // Four frames after the lift the scale is back and the pressed picture shows; twenty more let
  // the pressed wait run out, and the resting picture returns.
  w.frames(4);
  EXPECT_EQ(s.current, 2);
  w.frames(20);
  EXPECT_EQ(s.current, 0);
}

TEST(TouchButton, PlaysItsSoundsOnVoicesOfItsOwn) {
  // The object has a sound of its own, which the scene plays; the button's clicks leave it be, and
  // the release sound does not cut the press sound off.
  struct Case {
    const char* what;
    const char* own_sound;
  };
  for (const Case c :
       {Case{"with a sound of its own", R"(, "sound": "chime")"}, Case{"without", ""}}) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(
        script + "," + R"({"name": "btn", "collider": {"size": [1, 1]})" + c.own_sound +
        R"(, "components": [{"class": "TouchButton", "targetObject": "script", "TouchDown": "down",
               "buttonDownSound": "click", "buttonUpSound": "whoosh"}]})");
    w.frames(1);
    engine::SceneObject& btn = w.object("btn");
    // The voices exist after the start frame, before any press, and stay silent until their
    // moment. That allows both pointers to be fetched once and watched through the press.
    const engine::SoundSource* click = voice_of(btn, "click");
    const engine::SoundSource* whoosh = voice_of(btn, "whoosh");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(whoosh, nullptr);
    EXPECT_FALSE(click->playOnAwake);
    EXPECT_FALSE(click->is_playing());
    w.mouse_down(0, 0);
    w.frames(4);
    EXPECT_TRUE(click->is_playing());
    // Sliding off, without lifting, is already enough to play the release sound. Click is checked
    // again at that moment because one shared voice would have had to drop it to play whoosh.
    w.mouse_move(3, 0);
    w.frames(4);
    EXPECT_TRUE(whoosh->is_playing());
    EXPECT_TRUE(click->is_playing()) << "the release sound cut the press sound off";
    if (*c.own_sound) {
      ASSERT_NE(btn.sound(), nullptr);
      EXPECT_EQ(btn.sound()->clip, "chime");
      EXPECT_FALSE(btn.sound()->is_playing());
    } else {
      EXPECT_EQ(btn.sound(), nullptr);
    }
  }
}

TEST(TouchButton, NoSoundsNoVoices) {
  World w;
  press_scene(w, R"("TouchDown": "down")");
  // No press is needed: voices are made by the end of the start frame, so any made for unset sound
  // fields would be here already.
  EXPECT_EQ(w.object("btn").sound(), nullptr);
  EXPECT_TRUE(w.object("btn").voices().empty());
}

TEST(TouchButton, SmallButtonsTakePressesInAFingerSizedTarget) {
  // "btn" calls "down", the button "next" calls "up"; other colliders call nothing.
  struct Case {
    const char* what;
    std::string objects;
    float x, y;  ///< the press, world
    int btn;     ///< presses "btn" takes (0 or 1)
    int next;
  };
  // A side of 0.3 reaches 0.15 from the centre. The target grows to at least 0.8 a side, reaching
  // 0.4, so a press at 0.35 counts and one at 0.45 does not. A side already longer, such as 1.2,
  // stays as it is.
  const std::string tiny = R"({"size": [0.3, 0.3]})";
  const std::string btn = button("btn", 0, 0, R"("TouchDown": "down", "targetScale": 1)", tiny);
  // Its collider starts at 0.35 and btn's ends at 0.15, so the gap is split at 0.25: a press at
  // 0.2 belongs to btn and one at 0.3 to this button.
  const std::string next_beside =
      button("next", 0.5f, 0, R"("TouchDown": "up", "targetScale": 1)", tiny);
  // An item is a bare collider without a button, and it does not share the gap: btn may grow right
  // up to its edge. At x 0.5 that edge is 0.35, so 0.3 presses and 0.4 does not.
  auto item = [](float x, float y, float z = 0.0f) {
    return R"({"name": "item", "position": [)" + num(x) + "," + num(y) + "," + num(z) +
           R"(], "collider": {"size": [0.3, 0.3]}})";
  };
  // The diagonal item covers 0.2 to 0.5 on both axes. The target gives way in height alone,
  // stopping at y 0.2 while keeping its width, so (0.3, 0.18) presses and (0.3, 0.3) does not.
  // With scale 2 the collider is 0.6 wide in the world and still grows to 0.8, which takes in
  // 0.38.
  const Case cases[] = {
      {"a small one, around its collider", btn, 0.35f, 0.0f, 1, 0},
      {"a small one, beyond 0.8", btn, 0.45f, 0.0f, 0, 0},
      {"a wide one grows only in height",
       button("btn", 0, 0, R"("TouchDown": "down")", R"({"size": [1.2, 0.5]})"), 0.0f, 0.38f, 1, 0},
      {"a wide one does not grow in width",
       button("btn", 0, 0, R"("TouchDown": "down")", R"({"size": [1.2, 0.5]})"), 0.65f, 0.0f, 0, 0},
      {"none is sized from the picture, then grown",
       R"({"name": "btn", "sprite": "arrow_left", "components": [{"class": "TouchButton",
           "targetObject": "script", "TouchDown": "down"}]})",
       0.0f, 0.38f, 1, 0},
      {"a scaled one grows in world units",
       R"({"name": "btn", "scale": 2, "collider": {"size": [0.3, 0.3]}, "components": [{"class":
           "TouchButton", "targetObject": "script", "TouchDown": "down"}]})",
       0.38f, 0.0f, 1, 0},
      {"two buttons share the gap: this one's half", btn + "," + next_beside, 0.2f, 0.0f, 1, 0},
      {"two buttons share the gap: the other's half", btn + "," + next_beside, 0.3f, 0.0f, 0, 1},
      {"up to a draggable item beside it", btn + "," + item(0.5f, 0), 0.3f, 0.0f, 1, 0},
      {"never over a draggable item beside it", btn + "," + item(0.5f, 0), 0.4f, 0.0f, 0, 0},
      {"never over an item that sits diagonally", btn + "," + item(0.35f, 0.35f), 0.3f, 0.3f, 0, 0},
      {"below an item that sits diagonally", btn + "," + item(0.35f, 0.35f), 0.3f, 0.18f, 1, 0},
      {"an item already over its collider, level with it, keeps its part",
       btn + "," + item(0.2f, 0), 0.3f, 0.0f, 0, 0},
      {"a panel behind it sets no limit", btn + "," + R"({"name": "panel", "position": [0, 0, 1],
           "collider": {"size": [6, 4]}})",
       0.35f, 0.35f, 1, 0},
      {"an inactive button sets no limit",
       btn + R"(, {"name": "hidden", "active": false, "position": [0.5, 0, 0],
          "collider": {"size": [0.3, 0.3]}, "components": [{"class": "TouchButton"}]})",
       0.38f, 0.0f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(script + "," + c.objects);
    w.frames(1);
    w.touch_down(1, c.x, c.y);
    w.frames(2);
    w.touch_up(1, c.x, c.y);
    // Cases with the default scale get TouchDown in the fourth frame after the press, when the
    // finger is already up. Two frames before the lift and two after are exactly enough.
    w.frames(2);
    EXPECT_EQ(w.recorder().count("down"), c.btn);
    EXPECT_EQ(w.recorder().count("up"), c.next);
  }
}

TEST(TouchButton, TheTargetFollowsAButtonThatMoves) {
  // Hint arrows are placed by steps after the scene starts: the target is where the button is now,
  // and what lies near it now.
  World w;
  w.load(
      script + "," +
      button("btn", 0, 0, R"("TouchDown": "down", "targetScale": 1)", R"({"size": [0.3, 0.3]})") +
      R"(, {"name": "item", "position": [2.5, 0, 0], "collider": {"size": [0.3, 0.3]}})");
  w.frames(1);
  // Moved after the start frame, so a target worked out once at the start would still lie around 0
  // and miss both presses. Around 2.0 it would reach 2.4, but the item, from 2.35 to 2.65, cuts it
  // short.
  w.object("btn").set_world_position({2.0f, 0.0f, 0.0f});
  for (const float x : {2.3f, 2.38f}) {
    w.touch_down(1, x, 0.0f);
    w.frames(2);
    w.touch_up(1, x, 0.0f);
    // The pressed wait must be over before the next touch. Otherwise the press at 2.38 could be
    // refused because the button is busy, and the count of 1 would prove nothing about the item.
    w.frames(30);
  }
  EXPECT_EQ(w.recorder().count("down"), 1) << "at 2.3, not over the item's edge at 2.35";
}

TEST(TouchButton, GrownTargetsNeverOverlapAndKeepCollidersAndPictures) {
  World w;
  const std::string tiny = R"({"size": [0.3, 0.3]})";
  w.load(script + "," + R"({"name": "a", "sprite": "p_star", "collider": {"size": [0.3, 0.3]},
             "components": [{"class": "TouchButton"}]},)" +
         button("b", 0.5f, 0, "", tiny) + "," + button("c", 0.3f, 0.55f, "", tiny) + "," +
         button("d", -0.35f, 0.45f, "", R"({"size": [0.2, 0.6]})") + "," +
         R"({"name": "item", "position": [0.55, -0.5, 0], "collider": {"size": [0.4, 0.3]}})");
  w.frames(1);
  // Returns a copy of the target. When there is none, the expectation fails and an empty box lets
  // the remaining checks run instead of reading an empty optional.
  auto target = [&](const char* name) {
    const std::optional<game::TouchBox> t = w.component<TouchButton>(name).touch_target();
    EXPECT_TRUE(t) << name;
    return t.value_or(game::TouchBox{});
  };
  // Boxes are a centre and half sizes, and overlap when they do so on both axes. The small slack
  // lets neighbours share an edge, as two buttons do in the middle of their gap, without rounding
  // making it an overlap.
  auto overlap = [](const game::TouchBox& p, const game::TouchBox& q) {
    return std::fabs(p.cx - q.cx) < p.hx + q.hx - 1e-5f &&
           std::fabs(p.cy - q.cy) < p.hy + q.hy - 1e-5f;
  };
  const char* names[] = {"a", "b", "c", "d"};
  // The same rectangle as the item in the scene: position 0.55, -0.5 and half of its 0.4 by 0.3
  // size. The two must be changed together.
  const game::TouchBox item{0.55f, -0.5f, 0.2f, 0.15f};
  for (const char* m : names) {
    for (const char* n : names) {
      if (m != n) {
        EXPECT_FALSE(overlap(target(m), target(n))) << m << " overlaps " << n;
      }
    }
    EXPECT_FALSE(overlap(target(m), item)) << m << " reaches over the item";
  }
  // Targets that did not grow would pass the overlap checks too, so this demands more than a's
  // collider half width of 0.15. The lines after it check that growth is kept apart from the
  // collider and the picture.
  EXPECT_GT(target("a").hx, 0.15f) << "a grew";
  EXPECT_EQ(w.object("a").collider()->size, (engine::Vec3{0.3f, 0.3f, 0.2f}));
  EXPECT_EQ(w.object("a").sprite()->size, (engine::Vec2{0.4f, 0.4f}));
}

TEST(TouchButton, InspectShowsEnabledAndTouchDown) {
  World w;
  press_scene(w, R"("TouchDown": "down")");
  // The view is a copy taken at the time of the call, so it is fetched again after the button is
  // disabled. An object without a button, such as the script, gives an empty result.
  auto view = game::inspect_button(w.object("btn"));
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->enabled);
  EXPECT_EQ(view->touchDown, "down");
  w.component<TouchButton>("btn").set_enabled(false);
  EXPECT_FALSE(game::inspect_button(w.object("btn"))->enabled);
  EXPECT_FALSE(game::inspect_button(w.object("script")));
}

}  // namespace
