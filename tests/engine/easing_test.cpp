// The easing curves against values worked out by hand from the published formulas, and the names
// scene data uses for curves, loop modes and tween kinds.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"

namespace {

using engine::Ease;

constexpr Ease all_eases[] = {Ease::linear,         Ease::easeOutQuad,     Ease::easeOutSine,
                              Ease::easeOutExpo,    Ease::easeOutBounce,   Ease::easeInOutBounce,
                              Ease::easeOutElastic, Ease::easeInOutElastic};

TEST(Easing, EveryCurveStartsExactlyAtZeroAndEndsExactlyAtOne) {
  for (Ease e : all_eases) {
    SCOPED_TRACE(std::string(engine::ease_name(e)));
    EXPECT_EQ(engine::ease_value(e, 0.0f), 0.0f);
    EXPECT_EQ(engine::ease_value(e, 1.0f), 1.0f);
    // Fractions a frame may compute just outside the range stay on the end points.
    EXPECT_EQ(engine::ease_value(e, -0.01f), 0.0f);
    EXPECT_EQ(engine::ease_value(e, 1.01f), 1.0f);
  }
}

struct KnownValue {
  Ease ease;
  float t;
  double expected;
};

TEST(Easing, CurvesFollowThePublishedFormulas) {
  const KnownValue cases[] = {
      {Ease::linear, 0.3f, 0.3},
      {Ease::easeOutQuad, 0.5f, 0.75},  // 1 - (1 - t)^2
      {Ease::easeOutQuad, 0.25f, 0.4375},
      {Ease::easeOutSine, 0.5f, 0.7071067812},  // sin(t pi / 2)
      {Ease::easeOutSine, 1.0f / 3.0f, 0.5},
      {Ease::easeOutExpo, 0.5f, 0.96875},  // 1 - 2^(-10 t)
      {Ease::easeOutExpo, 0.1f, 0.5},
      {Ease::easeOutBounce, 0.2f, 0.3025},        // 7.5625 t^2 on the first arc
      {Ease::easeOutBounce, 0.5f, 0.765625},      // second arc: 7.5625 (t - 1.5/2.75)^2 + 0.75
      {Ease::easeOutBounce, 0.8f, 0.94},          // third arc: ... + 0.9375
      {Ease::easeOutBounce, 0.95f, 0.98453125},   // fourth arc: ... + 0.984375
      {Ease::easeInOutBounce, 0.25f, 0.1171875},  // (1 - outBounce(1 - 2t)) / 2
      {Ease::easeInOutBounce, 0.5f, 0.5},
      {Ease::easeInOutBounce, 0.75f, 0.8828125},  // (1 + outBounce(2t - 1)) / 2
      {Ease::easeOutElastic, 0.1f, 1.25},         // 2^(-10 t) sin((10 t - 0.75) 2 pi / 3) + 1
      {Ease::easeOutElastic, 0.5f, 1.015625},
      {Ease::easeInOutElastic, 0.25f,
       0.0119694444},  // -(2^(20t-10) sin((20t - 11.125) 2pi/4.5)) / 2
      {Ease::easeInOutElastic, 0.5f, 0.5},
      {Ease::easeInOutElastic, 0.75f, 0.9880305556},
  };
  for (const KnownValue& c : cases) {
    SCOPED_TRACE(std::string(engine::ease_name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(engine::ease_value(c.ease, c.t), c.expected, 2e-6);
  }
}

TEST(Easing, PunchIsADecayingSineThatIsZeroAtBothEnds) {
  EXPECT_EQ(engine::punch_value(0.0f), 0.0f);
  EXPECT_EQ(engine::punch_value(1.0f), 0.0f);
  // 2^(-10 t) sin(2 pi t / 0.3)
  EXPECT_NEAR(engine::punch_value(0.25f), -0.1530931089, 2e-6);
  EXPECT_NEAR(engine::punch_value(0.075f), 0.5946035575, 2e-6);  // the first crest: 2^-0.75
  EXPECT_NEAR(engine::punch_value(0.3f), 0.0, 2e-6);
}

TEST(Easing, NamesAreMatchedWithoutRegardToCase) {
  for (Ease e : all_eases) {
    EXPECT_EQ(engine::ease_from_name(engine::ease_name(e)), e);
  }
  EXPECT_EQ(engine::ease_from_name("EASEOUTBOUNCE"), Ease::easeOutBounce);
  EXPECT_EQ(engine::ease_from_name("easeinoutelastic"), Ease::easeInOutElastic);
  EXPECT_EQ(engine::ease_from_name("easeInQuad"), std::nullopt);  // a curve the game does not use
  EXPECT_EQ(engine::ease_from_name(""), std::nullopt);
  EXPECT_EQ(engine::loop_from_name("PINGPONG"), engine::LoopMode::pingPong);
  EXPECT_EQ(engine::loop_from_name("Loop"), engine::LoopMode::loop);
  EXPECT_EQ(engine::loop_from_name("none"), engine::LoopMode::none);
  EXPECT_EQ(engine::loop_from_name("forever"), std::nullopt);
  EXPECT_EQ(engine::tween_kind_from_name("punchposition"), engine::TweenKind::punchPosition);
  EXPECT_EQ(engine::tween_kind_from_name("Rotate"), engine::TweenKind::rotate);
  EXPECT_EQ(engine::tween_kind_from_name("shake"), std::nullopt);
}

}  // namespace
