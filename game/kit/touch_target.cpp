#include "game/kit/touch_target.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

bool overlaps_x(const TouchBox& a, const TouchBox& b) {
  return std::fabs(a.cx - b.cx) < a.hx + b.hx;
}
bool overlaps_y(const TouchBox& a, const TouchBox& b) {
  return std::fabs(a.cy - b.cy) < a.hy + b.hy;
}
bool overlaps(const TouchBox& a, const TouchBox& b) {
  return overlaps_x(a, b) && overlaps_y(a, b);
}

/// How far a box may reach across a gap: all of it up to a collider that stays as it is, half of it
/// towards a button that grows too.
float reach(float gap, bool other_grows) {
  return std::max(0.0f, other_grows ? gap * 0.5f : gap);
}

/// The first step: the box widened, stopping at the colliders level with it.
TouchBox widened(std::span<const PressBox> boxes, std::size_t index, float min_half) {
  const PressBox& self = boxes[index];
  TouchBox out = self.box;
  if (!self.grows) return out;
  float hx = std::max(out.hx, min_half);
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    const TouchBox& o = boxes[j].box;
    if (j == index || overlaps(self.box, o) || !overlaps_y(self.box, o)) continue;
    const float gap = std::fabs(self.box.cx - o.cx) - self.box.hx - o.hx;
    hx = std::min(hx, std::max(self.box.hx, self.box.hx + reach(gap, boxes[j].grows)));
  }
  out.hx = hx;
  return out;
}

}  // namespace

bool TouchBox::contains(float x, float y) const {
  return std::fabs(x - cx) <= hx && std::fabs(y - cy) <= hy;
}

TouchBox touch_target(std::span<const PressBox> boxes, std::size_t index, float min_size) {
  const float min_half = min_size * 0.5f;
  const PressBox& self = boxes[index];
  TouchBox out = widened(boxes, index, min_half);
  if (!self.grows) return out;
  // The second step: the widened box made taller, stopping at the colliders above or below it as
  // they stand after their own first step. Both steps are the same for every button, so two
  // targets that meet share the gap between them.
  float hy = std::max(out.hy, min_half);
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    if (j == index || overlaps(self.box, boxes[j].box)) continue;
    const TouchBox o = widened(boxes, j, min_half);
    if (!overlaps_x(out, o)) continue;
    const float gap = std::fabs(out.cy - o.cy) - out.hy - o.hy;
    hy = std::min(hy, std::max(self.box.hy, self.box.hy + reach(gap, boxes[j].grows)));
  }
  out.hy = hy;
  return out;
}

}  // namespace game
