#include "game/scenes/scene6/s6_drag.h"

#include "engine/scene/engine.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"
#include "game/scenes/scene6/scene6.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

/// The scene script, found through the object that carries it.
scene6* script(engine::Engine& e) {
  return find_script<scene6>(e, "scene6");
}

/// The end of every drop: the hint arrow gone, the container fixed over the dish at `snap` (local),
/// and the scene tips it.
void settle(SceneObject& container, Vec3 snap, void (scene6::*tilt)()) {
  engine::Engine& e = container.engine();
  set_alpha(e, "Arrow", 0.0f);
  container.set_local_position(snap);
  if (scene6* s = script(e)) (s->*tilt)();
}

constexpr Vec3 over_dish_pour{0.2f, -0.15f, 0.0f};
constexpr Vec3 over_dish_tip{-0.09f, 0.07f, 0.0f};

void plate_dropped(SceneDragController& controller, SceneObject& plate) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "plate", 11);
  play(e, "audio");
  // p1 and p2 settle at the back of the dish, under p3 and p4 in front of them.
  set_draw_order(e, "p1", 12);
  set_draw_order(e, "p2", 12);
  settle(plate, over_dish_pour, &scene6::drop_in);
}

void cream_bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  play(e, "audio");
  set_draw_order(e, "cfront", 20);
  settle(bowl, over_dish_pour, &scene6::drop_in2);
}

void mixer_bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "mifront", 20);
  play(e, "audio");
  settle(bowl, over_dish_pour, &scene6::drop_in3);
}

void meat_bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "mfront", 20);
  play(e, "audio");
  for (const char* piece : {"pc1", "pc2", "pc3", "pc4"}) set_draw_order(e, piece, 18);
  settle(bowl, over_dish_tip, &scene6::drop_in4);
}

void butter_bowl_dropped(SceneDragController& controller, SceneObject& bowl) {
  engine::Engine& e = controller.engine();
  set_draw_order(e, "butter_bowl", 20);
  play(e, "audio");
  set_draw_order(e, "pieces_1", 24);
  set_draw_order(e, "pieces_2", 24);
  settle(bowl, over_dish_tip, &scene6::drop_in5);
}

/// The dish, the same target for all five.
constexpr DropZone over_dish{.left = -4.17f, .lower = -2.39f, .right = 0.61f, .upper = 0.19f};
/// Pressing any container shows the arrow over the dish.
constexpr engine::Vec2 dish_arrow{-1.86f, -0.81f};

}  // namespace

std::span<const DragItem> s6_drag::items() const {
  static const DragItem table[] = {
      {.match = "plate",
       .press_draw_orders = {{"plate", 20}, {"p1", 21}, {"p2", 21}, {"p3", 21}, {"p4", 21}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &plate_dropped},
      {.match = "cream_bowl",
       .press_draw_orders = {{"cfront", 20}, {"cream", 18}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &cream_bowl_dropped},
      {.match = "mixer_bowl",
       .press_draw_orders = {{"mifront", 20}, {"mix", 18}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &mixer_bowl_dropped},
      {.match = "meat_bowl",
       .press_draw_orders = {{"mfront", 20}, {"pc1", 18}, {"pc2", 18}, {"pc3", 18}, {"pc4", 18}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &meat_bowl_dropped},
      {.match = "butter_bowl",
       .press_draw_orders = {{"butter_bowl", 20}, {"pieces_1", 22}, {"pieces_2", 22}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &butter_bowl_dropped},
  };
  return table;
}

void s6_drag::release(const DragItem& rule, SceneObject& item) {
  SceneDragController::release(rule, item);
  engine::Engine& e = engine();
  if (rule.match == "meat_bowl") {
    for (const char* name : {"mfront", "pc1", "pc2", "pc3", "pc4"}) set_draw_order(e, name, 15);
  } else if (rule.match == "butter_bowl") {
    // Two meat pieces already in the dish, drawn at the pasta's lower pair's order again.
    set_draw_order(e, "pc1", 12);
    set_draw_order(e, "pc2", 12);
  }
}

}  // namespace game
