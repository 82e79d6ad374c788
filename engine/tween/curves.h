#pragma once
// The easing curves (Robert Penner's published equations, in their common normalised form) and the
// punch's decaying sine, inline so the tween loop and anything else that runs them per frame pays
// no call. ease_value and punch_value in tween.h are these same functions.

#include <cmath>

#include "engine/tween/tween.h"

namespace engine::curves {

inline constexpr float pi = 3.14159265358979323846f;

inline float out_bounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

/// The eased fraction at normalised time t; exactly 0 at and before 0, exactly 1 at and after 1,
/// whatever rounding a formula has there.
inline float ease(Ease curve, float t) {
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (curve) {
    case Ease::linear:
      return t;
    case Ease::easeOutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::easeOutSine:
      return std::sin(t * pi * 0.5f);
    case Ease::easeOutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::easeOutBounce:
      return out_bounce(t);
    case Ease::easeInOutBounce:
      return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + out_bounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::easeOutElastic: {
      constexpr float c4 = (2.0f * pi) / 3.0f;
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    }
    case Ease::easeInOutElastic: {
      constexpr float c5 = (2.0f * pi) / 4.5f;
      return t < 0.5f
                 ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f
                 : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f +
                       1.0f;
    }
  }
  return t;
}

/// The displacement factor of a punch at normalised time t: 2^(-10 t) sin(2 pi t / 0.3), zero at
/// both ends.
inline float punch(float t) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  return std::exp2(-10.0f * t) * std::sin(2.0f * pi * t / 0.3f);
}

}  // namespace engine::curves
