// The easing curves (Robert Penner's published equations, in their common normalised form) and the
// names scene data uses for them.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/tween/tween.h"

namespace engine {

namespace {

constexpr float pi = 3.14159265358979323846f;

float out_bounce(float t) {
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

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

constexpr std::array<std::pair<Ease, std::string_view>, 8> ease_names{{
    {Ease::linear, "linear"},
    {Ease::easeOutQuad, "easeOutQuad"},
    {Ease::easeOutSine, "easeOutSine"},
    {Ease::easeOutExpo, "easeOutExpo"},
    {Ease::easeOutBounce, "easeOutBounce"},
    {Ease::easeInOutBounce, "easeInOutBounce"},
    {Ease::easeOutElastic, "easeOutElastic"},
    {Ease::easeInOutElastic, "easeInOutElastic"},
}};

}  // namespace

float ease_value(Ease ease, float t) {
  // Every curve starts exactly at 0 and ends exactly at 1, whatever rounding its formula has there.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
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

float punch_value(float t) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  return std::exp2(-10.0f * t) * std::sin(2.0f * pi * t / 0.3f);
}

std::optional<Ease> ease_from_name(std::string_view name) {
  for (const auto& [e, n] : ease_names) {
    if (iequals(n, name)) return e;
  }
  return std::nullopt;
}

std::string_view ease_name(Ease ease) {
  for (const auto& [e, n] : ease_names) {
    if (e == ease) return n;
  }
  return "linear";
}

std::optional<LoopMode> loop_from_name(std::string_view name) {
  if (iequals(name, "none")) return LoopMode::none;
  if (iequals(name, "loop")) return LoopMode::loop;
  if (iequals(name, "pingPong")) return LoopMode::pingPong;
  return std::nullopt;
}

std::optional<TweenKind> tween_kind_from_name(std::string_view name) {
  if (iequals(name, "move")) return TweenKind::move;
  if (iequals(name, "rotate")) return TweenKind::rotate;
  if (iequals(name, "scale")) return TweenKind::scale;
  if (iequals(name, "punchPosition")) return TweenKind::punchPosition;
  return std::nullopt;
}

}  // namespace engine
