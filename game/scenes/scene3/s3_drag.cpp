#include "game/scenes/scene3/s3_drag.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene3/scene3.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

/// The scene script, found through the object that carries it.
scene3* script(engine::Engine& e) {
  return find_script<scene3>(e, "scene3");
}

void bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  // The pot's back wall goes under its contents (butter, meat), its front wall over them.
  set_draw_order(e, "bowl", 21);
  set_draw_order(e, "bowl_front", 25);
  play(e, "audio");
  set_alpha(e, "Arrow", 0.0f);
  bowl.set_local_position({-2.27f, -0.41f, 0.0f});
  engine::tween::move(bowl, {.x = -2.27f, .y = -0.71f, .time = 1.0f, .ease = Ease::easeOutBounce});
  if (scene3* s = script(e)) s->btn();
}

void plate_dropped(SceneDragController& controller, SceneObject& plate) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "plate", 20);
  set_draw_order(e, "pc1", 23);
  set_draw_order(e, "pc2", 23);
  play(e, "audio");
  set_alpha(e, "Arrow", 0.0f);
  // Held up and to the right of the pot, ready to tip.
  plate.set_local_position({-0.94f, 0.95f, 0.0f});
  if (scene3* s = script(e)) s->plate();
}

void meat_bowl_dropped(SceneDragController& controller, SceneObject& meat_bowl) {
  engine::Engine& e = controller.engine();
  play(e, "audio");
  set_draw_order(e, "meat_bowl", 20);
  for (int i = 3; i <= 7; ++i) set_draw_order(e, "pc" + std::to_string(i), 23);
  set_alpha(e, "Arrow", 0.0f);
  meat_bowl.set_local_position({-1.02f, 1.05f, 0.0f});
  if (scene3* s = script(e)) s->meat();
}

void spoon_dropped(SceneDragController& controller, SceneObject& spoon) {
  engine::Engine& e = controller.engine();
  set_alpha(e, "Arrow", 0.0f);
  // Leaning in the pot. Its pulse was paused by the press and stays paused: the spatula keeps the
  // size it had then until the stirring ends and stops its tweens.
  spoon.set_local_position({-2.11f, 0.08f, 0.0f});
  set_draw_order(e, "spoon", 23);
  if (scene3* s = script(e)) s->spoon();
}

/// The pot must be over the stove; the plate, the meat bowl and the spatula over the pot, from a
/// little higher up and further right.
constexpr DropZone over_stove{.left = -3.83f, .lower = -1.77f, .right = -0.47f, .upper = 0.38f};
constexpr DropZone over_pot{.left = -3.83f, .lower = -1.77f, .right = 0.1f, .upper = 1.08f};

/// Items whose press leaves their pulse going.
bool pulses_while_carried(const DragItem& rule) {
  return rule.match == "meat_bowl" || rule.match == "bowl_meat";
}

}  // namespace

std::span<const DragItem> s3_drag::items() const {
  static const DragItem table[] = {
      {.match = "bowl",
       .press_draw_orders = {{"bowl", 20}, {"front", 25}},
       .press_arrow = engine::Vec2{-2.27f, -0.51f},
       .zone = over_stove,
       .drop = &bowl_dropped},
      {.match = "plate",
       .press_draw_orders = {{"plate", 30}, {"pc1", 31}, {"pc2", 31}},
       .press_arrow = engine::Vec2{-2.27f, 0.0f},
       .zone = over_pot,
       .drop = &plate_dropped},
      {.match = "meat_bowl", .zone = over_pot, .drop = &meat_bowl_dropped},
      {.match = "spoon",
       .press_draw_orders = {{"spoon", 30}},
       .press_arrow = engine::Vec2{-2.27f, 0.0f},
       .zone = over_pot,
       .drop_stops_tweens = false,
       .drop = &spoon_dropped},
      // An item of this name is only ever returned on a release: it has no press actions and no
      // zone, so it is never dropped.
      {.match = "bowl_meat"},
  };
  return table;
}

void s3_drag::after_press(const DragItem& rule, SceneObject& item) {
  // The common press holds the item's tweens; these items keep pulsing in the hand.
  if (pulses_while_carried(rule)) engine::tween::resume(item);
}

}  // namespace game
