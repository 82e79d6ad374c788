#include "game/scenes/scene6/s6_drag.h"

#include <utility>
#include <vector>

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

using DrawOrders = std::vector<std::pair<std::string_view, int>>;

/// What a container's drop does besides the common part: draw orders before and after the thud
/// ("audio"), where it is fixed over the dish (local), and the scene's tilt step.
struct Drop {
  std::string_view container;
  DrawOrders before_sound;
  DrawOrders after_sound;
  Vec3 snap;
  void (scene6::*tilt)();
};

constexpr Vec3 over_dish_pour{0.2f, -0.15f, 0.0f};
constexpr Vec3 over_dish_tip{-0.09f, 0.07f, 0.0f};

const Drop drops[] = {
    // p1 and p2 settle at the back of the dish, under p3 and p4 in front of them.
    {"plate", {{"plate", 11}}, {{"p1", 12}, {"p2", 12}}, over_dish_pour, &scene6::drop_in},
    {"cream_bowl", {}, {{"cfront", 20}}, over_dish_pour, &scene6::drop_in2},
    {"mixer_bowl", {{"mifront", 20}}, {}, over_dish_pour, &scene6::drop_in3},
    {"meat_bowl",
     {{"mfront", 20}},
     {{"pc1", 18}, {"pc2", 18}, {"pc3", 18}, {"pc4", 18}},
     over_dish_tip,
     &scene6::drop_in4},
    {"butter_bowl",
     {{"butter_bowl", 20}},
     {{"pieces_1", 24}, {"pieces_2", 24}},
     over_dish_tip,
     &scene6::drop_in5},
};

/// A container's drop: its draw orders and the thud, the hint arrow gone, the container fixed over
/// the dish, and the scene tips it.
void dropped(SceneDragController& controller, SceneObject& container) {
  engine::Engine& e = controller.engine();
  for (const Drop& d : drops) {
    if (d.container != container.name()) continue;
    for (const auto& [name, order] : d.before_sound) set_draw_order(e, name, order);
    play(e, "audio");
    for (const auto& [name, order] : d.after_sound) set_draw_order(e, name, order);
    set_alpha(e, "Arrow", 0.0f);
    container.set_local_position(d.snap);
    if (scene6* s = script(e)) (s->*d.tilt)();
  }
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
       .drop = &dropped},
      {.match = "cream_bowl",
       .press_draw_orders = {{"cfront", 20}, {"cream", 18}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &dropped},
      {.match = "mixer_bowl",
       .press_draw_orders = {{"mifront", 20}, {"mix", 18}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &dropped},
      {.match = "meat_bowl",
       .press_draw_orders = {{"mfront", 20}, {"pc1", 18}, {"pc2", 18}, {"pc3", 18}, {"pc4", 18}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &dropped},
      {.match = "butter_bowl",
       .press_draw_orders = {{"butter_bowl", 20}, {"pieces_1", 22}, {"pieces_2", 22}},
       .press_arrow = dish_arrow,
       .zone = over_dish,
       .drop = &dropped},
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
