// Cooking scene 3 played through the pointer, as a player plays it: the real scene data, drags and
// taps queued in screen pixels, frames of 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene3/s3_drag.h"
#include "tests/support/played_scene.h"
#include "tests/support/step_probe.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr std::string_view counted_steps[] = {
    "btn",        "stove_btn",     "drag_plate", "plate",      "drop_pcs",
    "plate_out",  "scale_down",    "meat_in",    "drag_meat",  "meat",
    "drop",       "meat_bowl_out", "spoon_in",   "drag_spoon", "stove_btn2",
    "loop_spoon", "stove_off",     "show_next",  "show_ad",
};
using Probe = test_support::StepProbe<counted_steps>;

/// The moments of the scene at which the player has something to do, in the order they come.
enum class Stage {
  bowl_draggable,       ///< the pot pulses on the counter
  knob_armed,           ///< the pot is on the stove; the knob arrow is armed
  plate_draggable,      ///< the fire is lit; the plate of butter pulses
  meat_bowl_draggable,  ///< the butter has melted; the meat bowl pulses
  spoon_draggable,      ///< the meat is in; the spatula pulses
  stir_armed,           ///< the spatula leans in the pot; the arrow asks for the stirring
  stove_off_armed,      ///< the meat is browned; the second knob arrow is armed
  next_arrived,         ///< the fire is off; "next" has slid in
};

/// Where the knob arrows point.
constexpr Vec2 knob_arrow{-1.32f, -2.28f};

class Scene3 : public test_support::PlayedScene {
 protected:
  void SetUp() override {
    load(3);
    probe_ = &obj("scene3").add_component<Probe>();
    next_move_ = 0;
  }

  bool draggable(std::string_view name) { return obj(name).get_component<game::s3_drag>(); }

  /// Plays on from wherever the scene is until `target` is reached.
  [[nodiscard]] bool play_to(Stage target) {
    const test_support::Move<Stage> moves[] = {
        {Stage::bowl_draggable, "the pot comes in",
         [&] { return run_until([&] { return draggable("bowl"); }, 3); }},
        {Stage::knob_armed, "the pot goes onto the stove",
         [&] {
           drag("bowl", {{-2.27f, -0.8f}});
           return button("Arrow1").enabled();
         }},
        {Stage::plate_draggable, "the knob lights the fire",
         [&] {
           seconds(0.5);
           tap("Arrow1");
           return run_until([&] { return draggable("plate"); }, 3);
         }},
        {Stage::meat_bowl_draggable, "the plate tips the butter in",
         [&] {
           drag("plate", {{-1.4f, 0.5f}});
           return run_until([&] { return draggable("meat_bowl"); }, 6);
         }},
        {Stage::spoon_draggable, "the meat bowl tips the meat in",
         [&] {
           drag("meat_bowl", {{-1.4f, 0.5f}});
           return run_until([&] { return draggable("spoon"); }, 4);
         }},
        {Stage::stir_armed, "the spatula goes in",
         [&] {
           drag("spoon", {{-1.6f, 0.2f}});
           return probe_->calls("drag_spoon") == 1 && alpha("Arrow1") == 1.0f;
         }},
        {Stage::stove_off_armed, "the spatula stirs",
         [&] {
           seconds(0.5);
           tap("Arrow1");
           return run_until([&] { return button("Arrow2").enabled(); }, 8);
         }},
        {Stage::next_arrived, "the knob turns the fire off",
         [&] {
           seconds(0.5);
           tap("Arrow2");
           return run_until([&] { return probe_->calls("show_ad") == 1; }, 3);
         }},
    };
    return test_support::play_moves<Stage>(moves, target, next_move_);
  }

  [[nodiscard]] bool wait_for(std::string_view step, int calls = 1, double max_seconds = 5) {
    return run_until([&] { return probe_->calls(step) >= calls; }, max_seconds);
  }

  Probe* probe_ = nullptr;
  std::size_t next_move_ = 0;
};

TEST_F(Scene3, FourDropsAndThreeTapsLeadToSceneFour) {
  ASSERT_TRUE(play_to(Stage::bowl_draggable));
  EXPECT_NEAR2(local_at("bar"), 0.0f, -2.84f, 1e-5);
  EXPECT_NEAR2(at("stove"), -2.27f, -1.47f, 1e-5);
  EXPECT_NEAR2(at("bowl"), 2.53f, -1.5f, 1e-5);
  EXPECT_FALSE(button("Arrow1").enabled());
  EXPECT_FALSE(button("Arrow2").enabled());

  ASSERT_TRUE(play_to(Stage::knob_armed));
  EXPECT_EQ(draw_order("bowl"), 21);
  EXPECT_EQ(draw_order("bowl_front"), 25);
  EXPECT_EQ(draw_order("front"), 25);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_EQ(button("Arrow1").TouchDown, "stove_btn");
  seconds(1.0);
  EXPECT_NEAR2(at("bowl"), -2.27f, -0.71f, 1e-5);

  ASSERT_TRUE(play_to(Stage::plate_draggable));
  EXPECT_EQ(alpha("fire"), 1.0f);
  EXPECT_EQ(button("Arrow1").TouchDown, "stove_btn2");
  EXPECT_FALSE(button("Arrow1").enabled());
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  EXPECT_NEAR(at("DepthMask1").x, 1.0f, 1e-4);
  EXPECT_NEAR2(at("plate"), 2.37f, -1.3f, 1e-5);

  ASSERT_TRUE(play_to(Stage::meat_bowl_draggable));
  for (const char* butter : {"pc1", "pc2"}) {
    EXPECT_EQ(obj(butter).parent(), &obj("bowl")) << butter;
    EXPECT_EQ(obj(butter).local_scale().x, 0.0f) << butter;
    EXPECT_NEAR(obj(butter).local_euler().z, 0.0f, 1e-5) << butter;
  }
  EXPECT_NEAR(obj("butter_img").local_scale().x, 1.0f, 1e-5);
  EXPECT_NEAR(obj("plate").world_euler().z, 48.23f, 1e-3);
  EXPECT_NEAR2(at("plate"), game::done_x, -1.58f, 1e-5);
  EXPECT_TRUE(obj("hot_particles1").particles()->is_playing());
  EXPECT_TRUE(obj("hot_particles1").sound()->is_playing());
  EXPECT_NEAR(at("DepthMask1").x, 2.0f, 1e-4);

  ASSERT_TRUE(play_to(Stage::spoon_draggable));
  EXPECT_NEAR(at("DepthMask1").x, 3.0f, 1e-4);
  EXPECT_NEAR(obj("meat_bowl").world_euler().z, 0.0f, 1e-4);
  EXPECT_NEAR2(at("meat_bowl"), game::done_x, -1.58f, 1e-5);
  EXPECT_NEAR2(at("spoon"), 2.37f, -1.3f, 1e-5);

  ASSERT_TRUE(play_to(Stage::stir_armed));
  EXPECT_NEAR2(local_at("spoon"), -2.11f, 0.08f, 1e-5);
  EXPECT_EQ(draw_order("spoon"), 23);
  // Swinging to the right of its place, pointing at the spatula's handle.
  EXPECT_NEAR(local_at("Arrow1").x, -2.0f, 0.1f + 1e-5);
  EXPECT_NEAR(local_at("Arrow1").y, 0.85f, 1e-5);
  EXPECT_NEAR(obj("Arrow1").world_euler().z, 166.0f, 1e-3);
  EXPECT_TRUE(button("Arrow1").enabled());

  ASSERT_TRUE(play_to(Stage::stove_off_armed));
  EXPECT_GE(alpha("pc8"), 1.0f);
  EXPECT_NEAR(at("DepthMask1").x, 4.0f, 1e-4);
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  EXPECT_NEAR2(local_at("Arrow2"), -1.32f, -2.28f, 1e-5);

  ASSERT_TRUE(play_to(Stage::next_arrived));
  EXPECT_EQ(alpha("fire"), 0.0f);
  EXPECT_EQ(alpha("Arrow2"), 0.0f);
  EXPECT_FALSE(button("Arrow2").enabled());
  EXPECT_NEAR(at("DepthMask1").x, 5.5f, 1e-4);
  EXPECT_NEAR2(local_at("spoon"), game::done_x, -0.43f, 1e-5);
  EXPECT_NEAR2(at("next"), 3.5f, -1.3f, 1e-5);
  EXPECT_TRUE(obj("awesome").sound()->is_playing());
  EXPECT_TRUE(obj("end_scene").particles()->is_playing());
  tap("next");
  EXPECT_EQ(e().scene_index(), 4);
}

TEST_F(Scene3, ItemsDropOnlyStrictlyInsideTheirZone) {
  struct Case {
    Stage stage;
    const char* item;
    std::initializer_list<Vec2> path;
    bool dropped;
  };
  const Case cases[] = {
      {Stage::bowl_draggable, "bowl", {{-0.47f, 0.0f}}, false},
      {Stage::bowl_draggable, "bowl", {{-0.48f, 0.0f}}, true},
      {Stage::bowl_draggable, "bowl", {{1.0f, 0.38f}, {-2.0f, 0.38f}}, false},
      {Stage::bowl_draggable, "bowl", {{1.0f, -1.77f}, {-2.0f, -1.77f}}, false},
      {Stage::bowl_draggable, "bowl", {{1.0f, 2.0f}, {-3.83f, 2.0f}, {-3.83f, 0.0f}}, false},
      {Stage::plate_draggable, "plate", {{0.1f, 0.0f}}, false},
      {Stage::plate_draggable, "plate", {{1.0f, 1.07f}, {-2.0f, 1.07f}}, true},
      {Stage::meat_bowl_draggable, "meat_bowl", {{1.0f, 1.08f}, {-2.0f, 1.08f}}, false},
      {Stage::meat_bowl_draggable, "meat_bowl", {{0.09f, 0.0f}}, true},
      {Stage::spoon_draggable, "spoon", {{1.0f, -1.78f}, {-2.0f, -1.78f}}, false},
      {Stage::spoon_draggable, "spoon", {{-3.82f, -1.0f}}, true},
  };
  for (const Case& c : cases) {
    const Vec2 end = *(c.path.end() - 1);
    SCOPED_TRACE(std::string(c.item) + " to " + std::to_string(end.x) + ", " +
                 std::to_string(end.y));
    SetUp();
    ASSERT_TRUE(play_to(c.stage));
    drag(c.item, c.path, false);
    EXPECT_EQ(draggable(c.item), !c.dropped);
    mouse(engine::InputEvent::Kind::mouse_up, end);
    frames(1);
  }
}

TEST_F(Scene3, ARejectedItemGoesBackButWhatItsPressRaisedStaysUp) {
  struct Case {
    Stage stage;
    const char* item;
    Vec2 rest;
    bool shows_arrow;
    std::initializer_list<std::pair<const char*, int>> orders;  ///< after the release
  };
  const Case cases[] = {
      {Stage::bowl_draggable, "bowl", {2.53f, -1.5f}, true, {{"bowl", 10}, {"front", 25}}},
      {Stage::plate_draggable,
       "plate",
       {2.37f, -1.3f},
       true,
       {{"plate", 12}, {"pc1", 31}, {"pc2", 31}}},
      {Stage::meat_bowl_draggable, "meat_bowl", {2.37f, -1.3f}, false, {{"meat_bowl", 12}}},
      {Stage::spoon_draggable, "spoon", {2.37f, -1.3f}, true, {{"spoon", 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SetUp();
    ASSERT_TRUE(play_to(c.stage));
    drag(c.item, {{1.0f, 2.0f}}, false);
    EXPECT_EQ(alpha("Arrow"), c.shows_arrow ? 1.0f : 0.0f);
    mouse(engine::InputEvent::Kind::mouse_up, {1.0f, 2.0f});
    frames(1);
    EXPECT_NEAR2(at(c.item), c.rest.x, c.rest.y, 1e-5);
    for (const auto& [name, order] : c.orders) EXPECT_EQ(draw_order(name), order) << name;
    EXPECT_EQ(alpha("Arrow"), 0.0f);
    EXPECT_TRUE(draggable(c.item));
    const float scale = obj(c.item).local_scale().x;
    frames(5);
    EXPECT_NE(obj(c.item).local_scale().x, scale);  // the pulse goes on
  }
}

TEST_F(Scene3, TheMeatBowlPulsesInTheHandWithNoHint) {
  ASSERT_TRUE(play_to(Stage::meat_bowl_draggable));
  drag("meat_bowl", {{1.0f, 2.0f}}, false);
  std::vector<float> scales;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    scales.push_back(obj("meat_bowl").local_scale().x);
  }
  EXPECT_NE(scales.front(), scales.back());
  EXPECT_NE(scales[9], scales[10]);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  EXPECT_EQ(draw_order("meat_bowl"), 12);
  EXPECT_EQ(draw_order("pc3"), 13);
  mouse(engine::InputEvent::Kind::mouse_up, {1.0f, 2.0f});
  frames(1);
}

TEST_F(Scene3, ThreeCallsForTheMeatBowlBringItOnceWithOnePulse) {
  ASSERT_TRUE(play_to(Stage::plate_draggable));
  drag("plate", {{-1.4f, 0.5f}});
  // The melted butter has spread (0.9 s into the melting), then both pats are gone (1 s).
  ASSERT_TRUE(wait_for("meat_in", 1, 4));
  const double spread = e().clock().time();
  ASSERT_TRUE(wait_for("meat_in", 3, 1));
  EXPECT_NEAR(e().clock().time() - spread, 0.1, 1e-6);
  // The later calls' requests are the same as the running one and give way to it: the bowl
  // arrives half a second after the first call, once.
  ASSERT_TRUE(wait_for("drag_meat", 1, 1));
  EXPECT_NEAR(e().clock().time() - spread, 0.5, 1e-6);
  seconds(1.0);
  EXPECT_EQ(probe_->calls("scale_down"), 1);
  EXPECT_EQ(probe_->calls("meat_in"), 3);
  EXPECT_EQ(probe_->calls("drag_meat"), 1);
  int controllers = 0, pulses = 0;
  for (const auto& c : obj("meat_bowl").components()) {
    controllers += c->class_name() == "s3_drag";
    pulses += c->class_name() == "ScaleBtnEffect";
  }
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(pulses, 1);
  EXPECT_NEAR2(at("meat_bowl"), 2.37f, -1.3f, 1e-5);
}

TEST_F(Scene3, TwoPiecesOfMeatFindPlacesOfTheirOwnAndTheBowlLeavesOnce) {
  ASSERT_TRUE(play_to(Stage::meat_bowl_draggable));
  drag("meat_bowl", {{-1.4f, 0.5f}});
  ASSERT_TRUE(wait_for("meat_bowl_out", 1, 3));
  // Both ends in one frame.
  EXPECT_EQ(probe_->calls("meat_bowl_out"), 2);
  const double out = e().clock().time();
  const struct {
    const char* piece;
    Vec2 at;
  } places[] = {{"pc3", {-0.26f, 0.24f}},
                {"pc4", {-0.26f, 0.24f}},
                {"pc5", {-0.26f, 0.24f}},
                {"pc6", {-0.26f, 0.06f}},
                {"pc7", {0.26f, 0.15f}}};
  for (const auto& p : places) {
    EXPECT_EQ(obj(p.piece).parent(), &obj("bowl")) << p.piece;
    EXPECT_NEAR2(local_at(p.piece), p.at.x, p.at.y, 1e-5);
    EXPECT_EQ(draw_order(p.piece), 23) << p.piece;
  }
  // The second call's move waits and runs exactly as the first: the bowl leaves once.
  ASSERT_TRUE(wait_for("spoon_in", 1, 2));
  EXPECT_NEAR(e().clock().time() - out, 0.7, 1e-6);
  seconds(1.0);
  EXPECT_EQ(probe_->calls("drop"), 1);
  EXPECT_EQ(probe_->calls("meat_bowl_out"), 2);
  EXPECT_EQ(probe_->calls("spoon_in"), 1);
  EXPECT_EQ(probe_->calls("drag_spoon"), 1);
}

TEST_F(Scene3, TheHiddenKnobArrowIsArmedBeforeTheSpatulaIsIn) {
  ASSERT_TRUE(play_to(Stage::spoon_draggable));
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  EXPECT_TRUE(button("Arrow1").enabled());
  EXPECT_EQ(button("Arrow1").TouchDown, "stove_btn2");
  EXPECT_NEAR(obj("Arrow1").world_euler().z, 166.0f, 1e-3);
  // A tap where it hides, on the knob, starts the stirring at once.
  seconds(0.5);
  tap_at(knob_arrow);
  EXPECT_EQ(probe_->calls("stove_btn2"), 1);
  EXPECT_FALSE(button("Arrow1").enabled());
  EXPECT_NEAR(obj("spoon").local_euler().z, 70.0f, 1e-4);
  ASSERT_TRUE(wait_for("loop_spoon", 1, 1));
  EXPECT_NEAR2(local_at("spoon"), -2.1f, -0.63f, 1e-5);
}

TEST_F(Scene3, TheSpatulaKeepsTheSizeItsPulseHadWhenItWasPicked) {
  ASSERT_TRUE(play_to(Stage::spoon_draggable));
  seconds(0.3);  // well into a pulse
  const Vec3 at_press = obj("spoon").local_scale();
  ASSERT_NE(at_press.x, 1.0f);
  drag("spoon", {{-1.6f, 0.2f}});
  EXPECT_FALSE(draggable("spoon"));
  for (int i = 0; i < 30; ++i) {
    frames(1);
    ASSERT_EQ(obj("spoon").local_scale().x, at_press.x);
    ASSERT_EQ(obj("spoon").local_scale().y, at_press.y);
  }
  // Through the stirring and after it.
  tap("Arrow1");
  ASSERT_TRUE(run_until([&] { return button("Arrow2").enabled(); }, 8));
  seconds(1.0);
  EXPECT_EQ(obj("spoon").local_scale().x, at_press.x);
}

TEST_F(Scene3, TheBrowningQuickensAndEndsOnTheFirstCheckThatFindsItDone) {
  ASSERT_TRUE(play_to(Stage::stir_armed));
  seconds(0.5);
  tap("Arrow1");
  ASSERT_TRUE(wait_for("loop_spoon", 1, 1));
  const double first_turn = e().clock().time();
  // The rise of "pc8" in each half second, and the frame in which it first reaches 1.
  std::vector<float> rises;
  float window_start = alpha("pc8");
  double reached = -1.0;
  int frame = 0;
  while (!button("Arrow2").enabled()) {
    ASSERT_LT(e().clock().time() - first_turn, 6.0);
    frames(1);
    ++frame;
    if (reached < 0.0 && alpha("pc8") >= 1.0f) reached = e().clock().time();
    if (frame % 30 == 0) {
      rises.push_back(alpha("pc8") - window_start);
      window_start = alpha("pc8");
    }
  }
  const double ended = e().clock().time();
  ASSERT_GE(reached, 0.0);
  // A routine checks every 0.05 s: the first to look after the fade passed 1 ends it all.
  EXPECT_LE(ended - reached, 0.05 + 1e-6);
  EXPECT_NEAR(ended - first_turn, 3.0, 0.35);
  ASSERT_GE(rises.size(), 4u);
  for (std::size_t i = 2; i < rises.size(); ++i) EXPECT_GT(rises[i], rises[i - 1]) << i;
  // The five pieces browned together.
  for (const char* piece : {"pc9", "pc10", "pc11", "pc12"}) {
    EXPECT_FLOAT_EQ(alpha(piece), alpha("pc8")) << piece;
  }
  // Nothing goes on: no routine is left, the spatula stands still, the browning stops, and
  // "Arrow2" bobs at the knob with one swing.
  const float browned = alpha("pc8");
  const Vec3 spoon = obj("spoon").local_position();
  const int turns = probe_->calls("loop_spoon");
  seconds(1.5);
  EXPECT_EQ(e().routines().live_count(), 0u);
  EXPECT_EQ(alpha("pc8"), browned);
  EXPECT_EQ(obj("spoon").local_position().x, spoon.x);
  EXPECT_EQ(probe_->calls("loop_spoon"), turns);
  int swings = 0;
  for (const auto& c : obj("Arrow2").components()) swings += c->class_name() == "LeftArrowEffect";
  EXPECT_EQ(swings, 1);
  EXPECT_TRUE(button("Arrow2").enabled());
}

TEST_F(Scene3, MeatAlreadyBrownEndsTheStirringAfterOneSwingRequest) {
  ASSERT_TRUE(play_to(Stage::stir_armed));
  game::set_alpha(obj("pc8"), 1.0f);
  seconds(0.5);
  tap("Arrow1");
  ASSERT_TRUE(wait_for("loop_spoon", 1, 1));
  const double first_turn = e().clock().time();
  ASSERT_TRUE(run_until([&] { return button("Arrow2").enabled(); }, 1));
  EXPECT_NEAR(e().clock().time() - first_turn, 0.5, 1.0 / 60.0 + 1e-6);
  seconds(1.0);
  // The swing was asked for and ended before it began: the spatula never moved.
  EXPECT_NEAR2(local_at("spoon"), -2.1f, -0.63f, 1e-6);
  EXPECT_EQ(probe_->calls("loop_spoon"), 1);
  EXPECT_EQ(alpha("pc8"), 1.0f);
  EXPECT_EQ(alpha("pc9"), 0.0f);
}

TEST_F(Scene3, WhatWaitsOffStageWaitsBeyondEveryScreen) {
  for (const char* name : {"stove", "bowl", "plate", "pc1", "pc2", "meat_bowl", "pc3", "pc7",
                           "spoon", "bar_track", "DepthMask1", "next"}) {
    EXPECT_TRUE(off_stage(name)) << name;
  }
}

}  // namespace
