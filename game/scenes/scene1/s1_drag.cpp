#include "game/scenes/scene1/s1_drag.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene1/scene1.h"

namespace game {

using engine::Ease;
using engine::SceneObject;

namespace {

/// The scene script, found through the object that carries it.
scene1* script(engine::Engine& e) {
  return find_script<scene1>(e, "scene1");
}

/// What every drop does first: the thud and the hint arrow gone.
void landed(engine::Engine& e) {
  play(e, "audio");
  set_alpha(e, "Arrow", 0.0f);
}

void bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  // The pot's contents now draw over its back wall (and under its front, 25).
  set_draw_order(e, "water_img", 21);
  set_draw_order(e, "mix", 22);
  landed(e);
  bowl.set_local_position({-2.27f, -0.41f, 0.0f});
  engine::tween::move(bowl, {.x = -2.27f, .y = -0.71f, .time = 1.0f, .ease = Ease::easeOutBounce});
  if (scene1* s = script(e)) s->btn();
}

void kettle_dropped(SceneDragController& controller, SceneObject& kettle) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "water_kettle", 30);
  landed(e);
  kettle.set_local_position({-0.72f, 0.7f, 0.0f});
  // The kettle tips its spout down over the pot.
  engine::tween::rotate(kettle, {.z = 50.22f, .time = 1.0f, .ease = Ease::easeOutBounce});
  if (scene1* s = script(e)) s->start_routine(s->play_part());
}

void plate_dropped(SceneDragController& controller, SceneObject& plate) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "plate", 20);
  set_draw_order(e, "pc1", 23);
  set_draw_order(e, "pc2", 23);
  landed(e);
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

/// The pot and the kettle must be over the stove; the plate and the spoon over the pot, from a
/// little higher up and further right.
constexpr DropZone over_stove{.left = -3.83f, .lower = -1.77f, .right = -0.47f, .upper = 0.38f};
constexpr DropZone over_pot{.left = -3.83f, .lower = -1.77f, .right = 0.1f, .upper = 1.08f};

}  // namespace

std::span<const DragItem> s1_drag::items() const {
  static const DragItem table[] = {
      {.match = "bowl",
       .press_draw_orders = {{"bowl", 20}, {"front", 25}},
       .press_arrow = engine::Vec2{-2.27f, -0.51f},
       .zone = over_stove,
       .drop = &bowl_dropped},
      {.match = "water_kettle",
       .press_draw_orders = {{"water_kettle", 30}},
       .press_arrow = engine::Vec2{-2.27f, 0.0f},
       .zone = over_stove,
       .drop = &kettle_dropped},
      {.match = "plate",
       .press_draw_orders = {{"plate", 30}, {"pc1", 31}, {"pc2", 31}},
       .press_arrow = engine::Vec2{-2.27f, 0.0f},
       .zone = over_pot,
       .drop = &plate_dropped},
      {.match = "spoon",
       .press_draw_orders = {{"spoon", 30}},
       .press_arrow = engine::Vec2{-2.27f, 0.0f},
       .zone = over_pot,
       .drop = &spoon_dropped},
  };
  return table;
}

}  // namespace game
