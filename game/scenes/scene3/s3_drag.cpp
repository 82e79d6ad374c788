#include "game/scenes/scene3/s3_drag.h"

#include <string>

#include "engine/scene/engine.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/kit/stove.h"
#include "game/scenes/scene3/scene3.h"

namespace game {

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
  stove::pot_lands(e, bowl);
  if (scene3* s = script(e)) s->btn();
}

void plate_dropped(SceneDragController& controller, SceneObject& plate) {
  engine::Engine& e = controller.engine();
  stove::plate_lands(e);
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

}  // namespace

std::span<const DragItem> s3_drag::items() const {
  static const DragItem table[] = {
      stove::pot_row(&bowl_dropped),
      stove::plate_row(&plate_dropped),
      // The meat bowl keeps pulsing in the hand, and no hint shows where it goes.
      {.match = "meat_bowl",
       .pause_on_press = false,
       .zone = stove::over_pot,
       .drop = &meat_bowl_dropped},
      stove::spoon_row(&spoon_dropped, /*drop_stops_tweens=*/false),
      // An item of this name is only ever returned on a release: it has no press actions and no
      // zone, so it is never dropped; its pulse goes on in the hand too.
      {.match = "bowl_meat", .pause_on_press = false},
  };
  return table;
}

}  // namespace game
