#pragma once
// Finger-sized touch targets. A small button takes presses in a box grown about its collider's
// centre to at least the minimum size, as far as it does not reach another collider a player
// presses (a draggable item, another button, a panel's blocker): towards another button it grows
// at most to the middle of the gap, since that one grows too, so no two targets ever overlap. A
// collider that already overlaps the button's own sets no limit (a panel behind its buttons); the
// press test looks at what lies in front there.

#include <cstddef>
#include <span>

namespace game {

/// An upright box in the screen plane: centre and half extents, world units.
struct TouchBox {
  float cx = 0.0f, cy = 0.0f, hx = 0.0f, hy = 0.0f;
  bool contains(float x, float y) const;
};

/// A collider that takes presses, as the targets are worked out from it.
struct PressBox {
  TouchBox box;
  bool grows = false;  ///< an enabled touch button, whose target grows as well
};

/// The touch target of `boxes[index]` among all the colliders a player may press now.
TouchBox touch_target(std::span<const PressBox> boxes, std::size_t index, float min_size);

}  // namespace game
