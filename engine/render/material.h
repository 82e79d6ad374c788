#pragma once
// A material: what a sprite is drawn with beside its picture, tint and order. The sprites of a
// scene that name the same material share one, so a change to it shows on all of them at once.

#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct Material {
  std::string name;
  /// Where the main texture starts, in picture widths (x, towards the picture's right) and heights
  /// (y, towards its bottom). The texture repeats: the part pushed off one edge comes back at the
  /// other, so only the fractional part shows. A growing x makes the picture run to the left.
  Vec2 main_texture_offset;
};

/// An offset brought into [0, 1) on each axis, as a repeating texture shows it.
inline Vec2 wrapped_offset(Vec2 offset) {
  auto wrap = [](float v) {
    float f = v - std::floor(v);
    return f >= 1.0f ? 0.0f : f;  // a tiny negative rounds up to exactly 1
  };
  return {wrap(offset.x), wrap(offset.y)};
}

}  // namespace engine
