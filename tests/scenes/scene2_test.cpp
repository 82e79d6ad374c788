// Cooking scene 2 played through the pointer, as a player plays it: the real scene data, taps on
// the arrow "cutting" queued in screen pixels, frames of 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/played_scene.h"
#include "tests/support/step_probe.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr std::string_view counted_steps[] = {
    "cut1",      "cut2",     "cut3",      "cut4",           "cut5",
    "cut6",      "cut7",     "cut8",      "cut9",           "punch_1",
    "punch_2",   "punch_3",  "punch_4",   "punch_5",        "punch_6",
    "punch_7",   "punch_8",  "punch_9",   "move_arrow_out", "move_pcs_out",
    "bar_in",    "new_meat", "transfrom", "move_out_again", "transform_again",
    "show_next", "show_ad",
};
using Probe = test_support::StepProbe<counted_steps>;

/// The knife cuts with its tip, this far right of the knife's position.
constexpr float knife_tip_x = 0.2f;

class Scene2 : public test_support::PlayedScene {
 protected:
  void SetUp() override {
    load(2);
    probe_ = &obj("scene2").add_component<Probe>();
    cuts_ = 0;
  }

  std::string cut_name(int n) { return "cut" + std::to_string(n); }

  /// Waits until the arrow takes a tap, and taps it: the next cut.
  [[nodiscard]] bool cut() {
    if (!run_until([&] { return button("cutting").enabled(); }, 6)) return false;
    tap("cutting");
    ++cuts_;
    return probe_->calls(cut_name(cuts_)) == 1;
  }
  /// Cuts on until `n` cuts are made.
  [[nodiscard]] bool cut_through(int n) {
    while (cuts_ < n) {
      if (!cut()) {
        ADD_FAILURE() << "cut " << cuts_ << " did not happen";
        return false;
      }
    }
    return true;
  }
  [[nodiscard]] bool wait_for(std::string_view step, int calls = 1, double max_seconds = 5) {
    return run_until([&] { return probe_->calls(step) >= calls; }, max_seconds);
  }

  Probe* probe_ = nullptr;
  int cuts_ = 0;
};

TEST_F(Scene2, NineTapsCutBothMeatsAndLeadToSceneThree) {
  frames(1);
  EXPECT_TRUE(button("cutting").enabled());
  EXPECT_EQ(button("cutting").TouchDown, "cut1");
  EXPECT_EQ(alpha("cutting"), 1.0f);
  EXPECT_NEAR2(local_at("cutting"), 0.95f, 0.09f, 1e-5);

  // What each cut leaves behind once the arrow is armed again: the block hidden, the piece slid
  // free (world places for the roast, places in the scene's own frame for the sausage) and the
  // arrow's next handler.
  struct After {
    const char* hidden;
    const char* piece;
    Vec2 piece_at;
    bool local;
    const char* next;
  };
  const After afters[] = {
      {nullptr, "meat2", {1.27f, -0.05f}, false, "cut2"},
      {"meat1", "meat6", {-0.01f, -0.04f}, false, "cut3"},
      {"meat3", "meat4", {-1.27f, -0.05f}, false, "cut4"},
      {"new_meat1", "new_meat2", {1.86f, -0.07f}, true, "cut5"},
      {"new_meat3", "new_meat4", {1.24f, -0.07f}, true, "cut6"},
      {"new_meat5", "new_meat6", {0.66f, -0.06f}, true, "cut7"},
      {"new_meat7", "new_meat8", {0.1f, -0.02f}, true, "cut8"},
      {"new_meat9", "new_meat10", {-0.46f, -0.06f}, true, "cut9"},
      {nullptr, "new_meat11", {-2.03f, -0.06f}, true, "cut9"},
  };
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("cut " + std::to_string(n));
    const After& a = afters[n - 1];
    // The piece that will slide free during the third cut is swept off the board right after.
    const bool swept = n == 3;
    ASSERT_TRUE(cut());
    ASSERT_TRUE(n == 9  ? wait_for("show_next")
                : swept ? wait_for("move_arrow_out")
                        : run_until([&] { return button("cutting").enabled(); }, 3));
    if (a.hidden) {
      EXPECT_EQ(alpha(a.hidden), 0.0f);
    }
    EXPECT_NEAR2(a.local ? local_at(a.piece) : at(a.piece), a.piece_at.x, a.piece_at.y, 1e-4);
    EXPECT_EQ(button("cutting").TouchDown, a.next);
  }
  // The roast and the sausage are cut; none of the pieces still covering others is shown.
  for (const char* cover :
       {"meat1", "meat3", "new_meat1", "new_meat3", "new_meat5", "new_meat7", "new_meat9"}) {
    EXPECT_EQ(alpha(cover), 0.0f) << cover;
  }
  for (const char* slice : {"new_meat2", "new_meat4", "new_meat6", "new_meat8", "new_meat10",
                            "new_meat11", "new_meat12"}) {
    EXPECT_EQ(alpha(slice), 1.0f) << slice;
  }
  ASSERT_TRUE(wait_for("show_ad", 1, 2));
  EXPECT_NEAR2(at("next"), 3.5f, -1.3f, 1e-4);
  EXPECT_NEAR(obj("DepthMask1").local_position().x, 5.6f, 1e-4);
  EXPECT_TRUE(obj("nice_work").sound()->is_playing());
  EXPECT_TRUE(obj("end_scene").particles()->is_playing());
  tap("next");
  EXPECT_EQ(e().scene_index(), 3);
}

TEST_F(Scene2, TapsWhileTheKnifeIsBusyStartNothing) {
  // A second tap at each moment of a cut: the knife coming over, chopping, going back.
  const struct {
    int cut;
    double after;  ///< seconds after the tap that starts the cut
  } cases[] = {{1, 0.05}, {1, 0.6}, {1, 1.2}, {3, 0.3}, {3, 1.3}, {5, 0.3}, {5, 0.8}, {5, 1.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("cut " + std::to_string(c.cut) + ", " + std::to_string(c.after) + " s in");
    SetUp();
    ASSERT_TRUE(cut_through(c.cut));
    EXPECT_FALSE(button("cutting").enabled());
    seconds(c.after);
    tap("cutting");
    EXPECT_EQ(probe_->calls(cut_name(c.cut + 1)), 0);
    // The cut runs to its end as if nothing had happened; only then does a tap cut again.
    EXPECT_EQ(button("cutting").TouchDown, cut_name(c.cut + 1));
    ASSERT_TRUE(cut());
  }
}

TEST_F(Scene2, TheArrowWaitsOffStageWhileTheMeatsChange) {
  ASSERT_TRUE(cut_through(3));
  ASSERT_TRUE(wait_for("move_arrow_out"));
  const Vec3 parked = obj("cutting").local_position();
  EXPECT_NEAR(parked.x, -6.56f, 1e-5);
  EXPECT_NEAR(parked.y, 0.02f, 1e-5);
  EXPECT_NEAR(parked.z, -1.0f, 1e-5);
  EXPECT_TRUE(off_stage("cutting"));
  // The roast is swept away, the bar rises, the sausage slides in: the arrow stays put, disarmed,
  // and a tap where it waits does nothing.
  while (probe_->calls("transfrom") == 0) {
    ASSERT_LT(e().clock().time(), 30.0);
    const Vec3 p = obj("cutting").local_position();
    ASSERT_EQ(p.x, parked.x);
    ASSERT_EQ(p.y, parked.y);
    ASSERT_FALSE(button("cutting").enabled());
    if (probe_->calls("bar_in") > 0 && probe_->calls("new_meat") == 0) {
      tap("cutting");
      EXPECT_EQ(probe_->calls("cut4"), 0);
    }
    frames(1);
  }
  // Back over the sausage only once it has arrived, armed for the fourth cut.
  EXPECT_NEAR2(local_at("new_meat1"), -1.79f, -0.04f, 1e-5);
  EXPECT_NEAR2(local_at("cutting"), 0.69f, 0.02f, 1e-5);
  EXPECT_EQ(obj("cutting").local_position().z, 0.0f);
  EXPECT_TRUE(button("cutting").enabled());
  EXPECT_EQ(button("cutting").TouchDown, "cut4");
  EXPECT_EQ(alpha("cutting"), 1.0f);
}

TEST_F(Scene2, TheFourSweptPiecesAskForTheBarAtOnceAndItComesOnce) {
  ASSERT_TRUE(cut_through(3));
  ASSERT_TRUE(run_until([&] { return probe_->calls("bar_in") > 0; }, 4));
  // All four sweeps end in one frame.
  EXPECT_EQ(probe_->calls("bar_in"), 4);
  const double asked = e().clock().time();
  for (const char* piece : {"meat2", "meat6", "meat4", "meat5"}) {
    EXPECT_TRUE(off_stage(piece)) << piece;
  }
  // The first request moves the bar; the three identical ones give way to it.
  ASSERT_TRUE(wait_for("new_meat"));
  EXPECT_NEAR(e().clock().time() - asked, 0.5, 1e-6);
  ASSERT_TRUE(wait_for("transfrom"));
  seconds(1.0);
  EXPECT_EQ(probe_->calls("bar_in"), 4);
  EXPECT_EQ(probe_->calls("new_meat"), 1);
  EXPECT_EQ(probe_->calls("transfrom"), 1);
  EXPECT_NEAR2(local_at("bar"), 0.0f, -2.88f, 1e-5);
}

TEST_F(Scene2, TheSausageLetsGoOfExactlyItsElevenPieces) {
  ASSERT_TRUE(cut_through(3));
  ASSERT_TRUE(wait_for("new_meat"));
  std::vector<Vec2> before;
  // One frame before the sausage arrives, and the frame it does.
  ASSERT_TRUE(run_until(
      [&] {
        before.clear();
        for (int i = 2; i <= 12; ++i) before.push_back(at("new_meat" + std::to_string(i)));
        return probe_->calls("transfrom") > 0;
      },
      2));
  engine::SceneObject& holder = obj("scene2");
  for (int i = 2; i <= 12; ++i) {
    const std::string name = "new_meat" + std::to_string(i);
    EXPECT_EQ(obj(name).parent(), &holder) << name;
    EXPECT_NEAR2(at(name), before[static_cast<std::size_t>(i - 2)].x,
                 before[static_cast<std::size_t>(i - 2)].y, 1e-4);
    EXPECT_NEAR(obj(name).world_scale().x, 1.0f, 1e-5) << name;
  }
  EXPECT_EQ(obj("new_meat1").parent(), &obj("new_meat_holder"));
  int pieces = 0;
  for (engine::ObjectHandle h : holder.children()) {
    if (const engine::SceneObject* child = e().get(h);
        child && child->name().starts_with("new_meat"))
      ++pieces;
  }
  EXPECT_EQ(pieces, 11);
}

TEST_F(Scene2, AfterTheNinthCutOnlyNextIsLeft) {
  ASSERT_TRUE(cut_through(9));
  ASSERT_TRUE(wait_for("move_out_again"));
  EXPECT_NEAR2(local_at("cutting"), -6.56f, 0.02f, 1e-5);
  EXPECT_TRUE(off_stage("cutting"));
  ASSERT_TRUE(wait_for("show_ad", 1, 3));
  EXPECT_NEAR2(local_at("knife"), 7.0f, -0.43f, 1e-4);
  EXPECT_TRUE(off_stage("knife"));
  seconds(3.0);
  EXPECT_FALSE(button("cutting").enabled());
  EXPECT_EQ(button("cutting").TouchDown, "cut9");
  EXPECT_EQ(probe_->calls("move_out_again"), 1);
  EXPECT_EQ(probe_->calls("transform_again"), 1);
  EXPECT_EQ(probe_->calls("show_next"), 1);
  EXPECT_EQ(probe_->calls("show_ad"), 1);
  EXPECT_TRUE(button("next").enabled());
}

TEST_F(Scene2, TheKnifeCutsWhereTheArrowPoints) {
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("cut " + std::to_string(n));
    ASSERT_TRUE(run_until([&] { return button("cutting").enabled(); }, 6));
    const float aim = at("cutting").x;
    ASSERT_TRUE(cut());
    // The chop is called when the knife has come over the cut.
    ASSERT_TRUE(wait_for("punch_" + std::to_string(n), 1, 1));
    const Vec2 knife = at("knife");
    EXPECT_NEAR(knife.x + knife_tip_x, aim, 0.15f);
    EXPECT_NEAR(knife.y, -0.43f, 1e-4);
  }
}

TEST_F(Scene2, WhatWaitsOffStageWaitsBeyondEveryScreen) {
  for (const char* name : {"new_meat1", "new_meat2", "new_meat11", "new_meat12", "bar_track",
                           "bar_fill", "DepthMask1", "next"}) {
    EXPECT_TRUE(off_stage(name)) << name;
  }
}

}  // namespace
