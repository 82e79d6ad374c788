#include "game/kit/drag.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

/// The pointer's world point at depth `depth` in front of the main camera.
Vec3 pointer_world(engine::Engine& engine, float depth) {
  return engine.camera().screen_to_world(engine.input().primary_position(), depth);
}

void raise(const Event& event) {
  // A copy: a callback may subscribe or unsubscribe while the event is raised.
  const Event callbacks = event;
  for (const auto& callback : callbacks) {
    if (callback) callback();
  }
}

/// Where the item goes while held: the pointer plus the grip offset, at a fixed depth.
void follow(SceneObject& item, Vec3 pointer, Vec3 offset, float depth) {
  item.set_world_position({pointer.x + offset.x, pointer.y + offset.y, depth});
}

}  // namespace

void drop_landed(engine::Engine& engine) {
  play(engine, "audio");
  set_alpha(engine, "Arrow", 0.0f);
}

// --- Drag ----------------------------------------------------------------------------------------

void Drag::on_pointer_down() {
  offset = object().world_position() - pointer_world(engine(), screenPoint.z);
  raise(ActionDownEvent);
}

void Drag::on_pointer_held() {
  follow(object(), pointer_world(engine(), screenPoint.z), offset, 0.0f);
  raise(ActionMoveEvent);
}

void Drag::on_pointer_up() {
  // The pointer cursor is never hidden in this game, so there is nothing to show again.
  raise(ActionUpEvent);
}

// --- SceneDragController -------------------------------------------------------------------------

void SceneDragController::start() {
  pos = object().world_position();
  sort_ord = object().sprite() ? object().sprite()->drawOrder : 0;
}

void SceneDragController::on_pointer_down() {
  SceneObject& item = object();
  offset = item.world_position() - pointer_world(engine(), screenPoint.z);
  if (const DragItem* rule = item_rule()) {
    if (rule->pause_on_press) engine::tween::pause(item);
    for (const auto& [name, order] : rule->press_draw_orders) set_draw_order(engine(), name, order);
    if (rule->press_arrow) downArrow(rule->press_arrow->x, rule->press_arrow->y);
    after_press(*rule, item);
  }
  raise(ActionDownEvent);
}

void SceneDragController::on_pointer_held() {
  SceneObject& item = object();
  follow(item, pointer_world(engine(), screenPoint.z), offset, -2.0f);
  if (const DragItem* rule = item_rule()) {
    const Vec3 at = item.world_position();
    if (rule->zone.contains(at.x, at.y)) {
      // The removals take effect at the end of the frame; from now on this controller gets no calls
      // and the item can no longer be pressed.
      item.remove_component(*this);
      item.remove_collider();
      item.remove_component<ScaleBtnEffect>();
      if (rule->drop_stops_tweens) engine::tween::stop(item);
      if (rule->drop) rule->drop(*this, item);
    }
  }
  raise(ActionMoveEvent);
}

void SceneDragController::on_pointer_up() {
  // The pointer cursor is never hidden in this game, so there is nothing to show again.
  if (const DragItem* rule = item_rule()) release(*rule, object());
  raise(ActionUpEvent);
}

void SceneDragController::release(const DragItem&, SceneObject& item) {
  engine::tween::resume(item);
  if (engine::Sprite* s = item.sprite()) s->drawOrder = sort_ord;
  item.set_world_position(pos);
  set_alpha(engine(), "Arrow", 0.0f);
}

void SceneDragController::downArrow(float pX, float pY) {
  place_arrow(engine(), "Arrow", pX, pY, ArrowSpace::world, ArrowBob::down);
}

const DragItem* SceneDragController::item_rule() const {
  const SceneObject& item = object();
  for (const DragItem& row : items()) {
    if (row.match == (row.by_tag ? item.tag() : item.name())) return &row;
  }
  return nullptr;
}

std::optional<DropZone> SceneDragController::drop_zone() const {
  if (const DragItem* rule = item_rule()) return rule->zone;
  return std::nullopt;
}

}  // namespace game
