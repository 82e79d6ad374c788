#include "game/scenes/scene1/s1_drag.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/kit/stove.h"
#include "game/scenes/scene1/scene1.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

/// The scene script, found through the object that carries it.
scene1* script(engine::Engine& e) {
  return find_script<scene1>(e, "scene1");
}

void bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  // The pot's contents now draw over its back wall (and under its front, 25).
  set_draw_order(e, "water_img", 21);
  set_draw_order(e, "mix", 22);
  stove::pot_lands(e, bowl);
  if (scene1* s = script(e)) s->btn();
}

void kettle_dropped(SceneDragController& controller, SceneObject& kettle) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "water_kettle", 30);
  drop_landed(e);
  kettle.set_local_position({-0.72f, 0.7f, 0.0f});
  // The kettle tips its spout down over the pot.
  engine::tween::rotate(kettle, {.z = 50.22f, .time = 1.0f, .ease = Ease::easeOutBounce});
  if (scene1* s = script(e)) s->start_routine(s->play_part());
}

void plate_dropped(SceneDragController& controller, SceneObject& plate) {
  engine::Engine& e = controller.engine();
  stove::plate_lands(e);
  plate.set_local_position({-1.59f, 0.7f, 0.0f});
  // The pasta leaves the plate for the pot, keeping where it is on screen.
  SceneObject* bowl = e.find("bowl");
  for (int i = 1; i <= 2; ++i) {
    if (SceneObject* piece = e.find("pc" + std::to_string(i))) piece->set_parent(bowl);
  }
  if (scene1* s = script(e)) s->plate();
}

void spoon_dropped(SceneDragController& controller, SceneObject&) {
  engine::Engine& e = controller.engine();
  set_alpha(e, "Arrow", 0.0f);
  // The spoon is now the one standing in the pot.
  set_alpha(e, "spoon2", 1.0f);
  set_alpha(e, "spoon", 0.0f);
  set_draw_order(e, "spoon2", 20);
  play(e, "audio");
  if (scene1* s = script(e)) s->spoon();
}

}  // namespace

std::span<const DragItem> s1_drag::items() const {
  static const DragItem table[] = {
      stove::pot_row(&bowl_dropped),
      // The kettle, like the pot, must be over the stove.
      {.match = "water_kettle",
       .press_draw_orders = {{"water_kettle", 30}},
       .press_arrow = engine::Vec2{-2.27f, 0.0f},
       .zone = stove::over_stove,
       .drop = &kettle_dropped},
      stove::plate_row(&plate_dropped),
      stove::spoon_row(&spoon_dropped),
  };
  return table;
}

}  // namespace game
