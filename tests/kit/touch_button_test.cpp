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

std::string num(float v) {
  return std::to_string(v);
}

const std::string script = R"({"name": "script", "components": [{"class": "Recorder"}]})";

/// A button object at (x, y, z) with a collider of the given size and these extra button fields.
std::string button(const std::string& name, float x, float y, const std::string& fields,
                   const std::string& collider = R"({"size": [1, 1]})", float z = 0.0f) {
  return R"({"name": ")" + name + R"(", "position": [)" + num(x) + "," + num(y) + "," + num(z) +
         R"(], "collider": )" + collider +
         R"(, "components": [{"class": "TouchButton", "targetObject": "script")" +
         (fields.empty() ? "" : ", " + fields) + "}]}";
}

/// A scene with the recorder and one button "btn" at the origin, started.
void press_scene(World& w, const std::string& fields, const std::string& more = "") {
  w.load(script + "," + button("btn", 0, 0, fields) + (more.empty() ? "" : "," + more));
  w.frames(1);
}

TEST(TouchButton, ReadsEveryFieldSceneDataMaySet) {
  World w;
  w.load(script + "," + button("btn", 0, 0, R"(
      "ObjectNumber": 4, "buttonDownSprite": "btn_rate", "buttonUpSprite": "btn_play",
      "buttonPressedSprite": "btn_pp", "buttonDownSound": "click", "buttonUpSound": "whoosh",
      "buttonPressedSound": "chime",
      "TouchDown": "down", "TouchUp": "up", "targetScale": 1.25, "scaleTime": 0.1,
      "pressedWaitTime": 0.5)"));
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
  for (const Case c : {Case{{1, 1, 1}}, Case{{2, 0.5f, 1}}}) {
    SCOPED_TRACE(c.resting.x);
    World w;
    press_scene(w, R"("TouchDown": "down")");
    engine::SceneObject& btn = w.object("btn");
    btn.set_local_scale(c.resting);
    w.mouse_down(0, 0);
    const float expected[] = {1.0f, 1.0f + 0.1f / 3, 1.0f + 0.2f / 3, 1.1f, 1.1f};
    const int calls[] = {0, 0, 0, 1, 1};
    double pressed_at = 0.0;
    for (int i = 0; i < 5; ++i) {
      w.frames(1);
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
  w.mouse_move(3, 0);
  w.frames(4);  // the scale back takes 0.05 s
  EXPECT_NEAR(w.object("btn").local_scale().x, 1.0f, 1e-6);
  EXPECT_FALSE(b.buttonDown);
  w.mouse_up(3, 0);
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

TEST(TouchButton, DisabledByItsOwnTouchDownFinishesButStartsNoNewPress) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up", "buttonPressedSound": "chime")");
  TouchButton& b = w.component<TouchButton>("btn");
  w.recorder().on_down = [&b] { b.set_enabled(false); };
  w.mouse_down(0, 0);
  w.frames(6);
  EXPECT_FALSE(b.enabled());
  EXPECT_TRUE(b.buttonDown);
  w.mouse_up(0, 0);
  w.frames(5);
  EXPECT_EQ(w.recorder().count("up"), 1);
  EXPECT_NEAR(w.object("btn").local_scale().x, 1.0f, 1e-6);
  ASSERT_NE(w.object("btn").sound(), nullptr);
  EXPECT_EQ(w.object("btn").sound()->clip, "chime");
  EXPECT_TRUE(w.object("btn").sound()->is_playing());
  w.frames(20);  // the pressed wait
  EXPECT_FALSE(b.buttonDown);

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
  b.set_enabled(false);
  b.set_enabled(true);
  EXPECT_FALSE(b.buttonDown);
  w.touch_down(1, 0.1f, 0.1f);
  w.frames(4);
  EXPECT_EQ(w.recorder().count("down"), 2);
}

TEST(TouchButton, TouchesArePressesWhenMultiTouchIsEnabled) {
  for (const bool multi_touch : {true, false}) {
    SCOPED_TRACE(multi_touch);
    World w;
    press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
    w.engine->input().set_multi_touch_enabled(multi_touch);
    w.touch_down(5, 0.1f, -0.2f);
    w.frames(6);
    w.touch_up(5, 0.1f, -0.2f);
    w.frames(6);
    EXPECT_EQ(w.recorder().count("down"), multi_touch ? 1 : 0);
    EXPECT_EQ(w.recorder().count("up"), multi_touch ? 1 : 0);
  }
}

TEST(TouchButton, FollowsTheFirstFingerThatBeganOnIt) {
  World w;
  press_scene(w, R"("TouchDown": "down", "TouchUp": "up")");
  w.touch_down(1, 4, 2);  // off the button: skipped
  w.touch_down(2, 0, 0);  // on it: this finger presses
  w.frames(6);
  EXPECT_EQ(w.recorder().count("down"), 1);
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
  EXPECT_EQ(b.buttonUpSpriteId, 0);
  EXPECT_EQ(b.buttonDownSpriteId, 1);
  EXPECT_EQ(b.buttonPressedSpriteId, 2);
  const engine::Sprite& s = *w.object("btn").sprite();
  w.mouse_down(0, 0);
  w.frames(4);
  EXPECT_EQ(s.current, 1);
  w.mouse_up(0, 0);
  w.frames(4);
  EXPECT_EQ(s.current, 2);
  w.frames(20);
  EXPECT_EQ(s.current, 0);
}

TEST(TouchButton, PlaysItsSoundsOnASourceItAdds) {
  World w;
  press_scene(w, R"("TouchDown": "down", "buttonDownSound": "click", "buttonUpSound": "whoosh")");
  const engine::SoundSource* sound = w.object("btn").sound();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->playOnAwake);
  EXPECT_FALSE(sound->is_playing());
  w.mouse_down(0, 0);
  w.frames(4);
  EXPECT_EQ(sound->clip, "click");
  EXPECT_TRUE(sound->is_playing());
  w.mouse_move(3, 0);
  w.frames(5);
  EXPECT_EQ(sound->clip, "whoosh");
}

TEST(TouchButton, NoSoundsNoSource) {
  World w;
  press_scene(w, R"("TouchDown": "down")");
  EXPECT_EQ(w.object("btn").sound(), nullptr);
}

TEST(TouchButton, GrowsSmallCollidersToAFingerSizedTarget) {
  struct Case {
    const char* what;
    std::string objects;
    Vec3 collider;  ///< btn's collider size after start (local units)
  };
  const std::string tiny = R"({"size": [0.3, 0.3]})";
  const Case cases[] = {
      {"a small one grows", button("btn", 0, 0, "", tiny), {0.8f, 0.8f, 0.2f}},
      {"a wide one only grows in height",
       button("btn", 0, 0, "", R"({"size": [1.2, 0.5]})"),
       {1.2f, 0.8f, 0.2f}},
      {"a big one stays", button("btn", 0, 0, "", R"({"size": [1.0, 0.9]})"), {1.0f, 0.9f, 0.2f}},
      {"none is sized from the picture",
       R"({"name": "btn", "sprite": "arrow_left", "components": [{"class": "TouchButton"}]})",
       {0.9f, 0.8f, 0.2f}},
      {"a scaled one grows in world units",
       R"({"name": "btn", "scale": 2, "collider": {"size": [0.3, 0.3]}, "components": [{"class": "TouchButton"}]})",
       {0.4f, 0.4f, 0.2f}},
      {"stops at a button beside it",
       button("btn", 0, 0, "", tiny) + "," + button("next", 0.5f, 0, "", tiny),
       {0.7f, 0.8f, 0.2f}},
      {"stops at a button below it",
       button("btn", 0, 0, "", tiny) + "," + button("next", 0, -0.5f, "", tiny),
       {0.8f, 0.7f, 0.2f}},
      {"an inactive button counts too",
       button("btn", 0, 0, "", tiny) +
           R"(, {"name": "hidden", "active": false, "position": [0.5, 0, 0],
          "collider": {"size": [0.3, 0.3]}, "components": [{"class": "TouchButton"}]})",
       {0.7f, 0.8f, 0.2f}},
      {"other colliders do not count",
       button("btn", 0, 0, "", tiny) +
           R"(, {"name": "wall", "position": [0.5, 0, 0], "collider": {"size": [0.3, 0.3]}})",
       {0.8f, 0.8f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.load(script + "," + c.objects);
    w.frames(1);
    const engine::Collider* collider = w.object("btn").collider();
    ASSERT_NE(collider, nullptr);
    EXPECT_NEAR(collider->size.x, c.collider.x, 1e-5);
    EXPECT_NEAR(collider->size.y, c.collider.y, 1e-5);
    EXPECT_NEAR(collider->size.z, c.collider.z, 1e-5);
  }
}

TEST(TouchButton, GrownNeighboursNeverOverlapAndKeepTheirPictures) {
  World w;
  const std::string tiny = R"({"size": [0.3, 0.3]})";
  w.load(script + "," + R"({"name": "a", "sprite": "p_star", "collider": {"size": [0.3, 0.3]},
             "components": [{"class": "TouchButton"}]},)" +
         button("b", 0.5f, 0, "", tiny) + "," + button("c", 0.3f, 0.55f, "", tiny));
  w.frames(1);
  struct Box {
    float l, r, d, u;
  };
  auto box = [&](const char* name) {
    const engine::SceneObject& o = w.object(name);
    const engine::Vec3 p = o.world_position();
    const engine::Vec3 s = o.collider()->size;
    return Box{p.x - s.x / 2, p.x + s.x / 2, p.y - s.y / 2, p.y + s.y / 2};
  };
  const char* names[] = {"a", "b", "c"};
  for (const char* m : names) {
    for (const char* n : names) {
      if (m == n) continue;
      const Box p = box(m);
      const Box q = box(n);
      EXPECT_FALSE(p.l < q.r - 1e-5f && q.l < p.r - 1e-5f && p.d < q.u - 1e-5f && q.d < p.u - 1e-5f)
          << m << " overlaps " << n;
    }
  }
  EXPECT_GT(w.object("a").collider()->size.x, 0.3f);
  EXPECT_EQ(w.object("a").sprite()->size, (engine::Vec2{0.4f, 0.4f}));
}

TEST(TouchButton, InspectShowsEnabledAndTouchDown) {
  World w;
  press_scene(w, R"("TouchDown": "down")");
  auto view = game::inspect_button(w.object("btn"));
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->enabled);
  EXPECT_EQ(view->touchDown, "down");
  w.component<TouchButton>("btn").set_enabled(false);
  EXPECT_FALSE(game::inspect_button(w.object("btn"))->enabled);
  EXPECT_FALSE(game::inspect_button(w.object("script")));
}

}  // namespace
