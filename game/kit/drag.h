#pragma once
// Draggable items. `Drag` is the plain one: it keeps the grip offset and follows the pointer at
// depth 0. `SceneDragController` is the base of each scene's drag controller: the same following
// (at depth -2, so the item is in front of everything along the camera's rays), plus the per-item
// table of the scene: what a press does, the drop zone tested while dragging, the drop actions, and
// the return to the resting place on a release without a drop.

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

/// A world-space rectangle with strict bounds, tested on the dragged item's position.
struct DropZone {
  float left = 0.0f;
  float lower = 0.0f;
  float right = 0.0f;
  float upper = 0.0f;
  /// Tested in the order x left, y lower, x right, y upper; a value on a bound is outside.
  bool contains(float x, float y) const { return x > left && y > lower && x < right && y < upper; }
  engine::Vec2 centre() const { return {(left + right) * 0.5f, (lower + upper) * 0.5f}; }
};

using Event = std::vector<std::function<void()>>;

class Drag : public engine::Component {
 public:
  std::string_view class_name() const override { return "Drag"; }
  void on_pointer_down() override;
  void on_pointer_held() override;
  void on_pointer_up() override;

  engine::Vec3 screenPoint;  ///< never assigned; its z is the depth of every screen-to-world point
  engine::Vec3 offset;       ///< item position minus the pointer's world point at the press
  Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};

class SceneDragController;

/// An item's own drop actions, after the controller, collider and pulse are removed.
using DropAction = void (*)(SceneDragController& controller, engine::SceneObject& item);

/// One row of a scene controller's table.
struct DragItem {
  std::string_view match;  ///< the item's name (or tag, with by_tag)
  bool by_tag = false;
  /// Draw orders set on a press: the item and what must stay in front of or on it.
  std::vector<std::pair<std::string_view, int>> press_draw_orders;
  /// Where the press places the hint arrow ("Arrow", world, bobbing down); none: not placed.
  std::optional<engine::Vec2> press_arrow;
  /// Whether a press holds the item's tweens (its pulse stops while it is carried); an item that
  /// keeps pulsing in the hand is never held, not even for a moment.
  bool pause_on_press = true;
  DropZone zone;
  /// Whether a drop stops the item's tweens (the pulse ends at the scale it reached).
  bool drop_stops_tweens = true;
  DropAction drop = nullptr;
};

/// What most drops do first: the thud "audio", and the hint arrow "Arrow" hidden.
void drop_landed(engine::Engine& engine);

class SceneDragController : public engine::Component {
 public:
  void start() override;
  void on_pointer_down() override;
  void on_pointer_held() override;
  void on_pointer_up() override;

  engine::Vec3 screenPoint;
  engine::Vec3 offset;
  Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  engine::Vec3 pos;  ///< the item's world position when the controller started
  int sort_ord = 0;  ///< the item's draw order when the controller started

  /// Places the hint arrow "Arrow" at world (pX, pY) with a downward bob.
  void downArrow(float pX, float pY);
  /// The table row of this controller's item, or nullptr (such an item is never dropped).
  const DragItem* item_rule() const;
  /// Where the item is to be dropped (the autoplay player aims at its middle).
  std::optional<DropZone> drop_zone() const;

 protected:
  /// The scene's table.
  virtual std::span<const DragItem> items() const = 0;
  /// Extra work on a press after the table's draw orders and arrow (most scenes: none).
  virtual void after_press(const DragItem&, engine::SceneObject&) {}
  /// The return on a release without a drop; the default resumes the pulse, restores the draw
  /// order and the resting place and hides "Arrow".
  virtual void release(const DragItem& rule, engine::SceneObject& item);
};

}  // namespace game
