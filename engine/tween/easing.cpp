// The easing curves by value (for code that does not run them per frame) and the names scene data
// uses for curves, loop modes and tween kinds.

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/tween/curves.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {

// The size check comes first because std::equal walks `b` as far as `a` reaches. The casts to
// unsigned char are needed since tolower is undefined for negative char values.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Read in both directions, by ease_from_name and ease_name. A curve added to Ease needs a row here
// and a larger array size; without the row its name parses to nullopt and it is written out as
// "linear".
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
  return curves::ease(ease, t);
}

float punch_value(float t) {
  return curves::punch(t);
}

// The result is empty for an unknown or empty name, so the caller chooses the fallback curve.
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
  // Reached for a value that has no row in the table.
  return "linear";
}

// The name "none" gives LoopMode::none, while an unknown name gives nullopt, so a caller can tell
// a chosen "none" from a misspelling.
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
