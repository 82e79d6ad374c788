/*
 * Describes the tomato's drag as a one-row table and handles its drop. A drop settles the tomato
 * in the basket and hands control to kit_demo::tomato_in, which runs at once and does not wait for
 * the 0.4 s move.
 */
#include "game/kit/demo/kit_demo_drag.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/demo/kit_demo.h"

namespace game {

namespace {

/// The basket's middle, where the tomato settles (world).
constexpr engine::Vec3 basket{2.6f, -1.35f, 0.0f};

void tomato_dropped(SceneDragController& controller, engine::SceneObject& tomato) {
  engine::Engine& e = controller.engine();
  // Down from the 30 it is given on a press.
  set_draw_order(e, "tomato", 12);
  play(e, "audio");
  set_alpha(e, "Arrow", 0.0f);
  engine::tween::move(tomato,
                      {.position = basket, .time = 0.4f, .ease = engine::Ease::easeOutBounce});
  if (engine::SceneObject* script = e.find("kit_demo")) {
    if (auto* demo = script->get_component<kit_demo>()) demo->tomato_in();
  }
}

}  // namespace

std::span<const DragItem> kit_demo_drag::items() const {
  // Static, because the returned span only points at the table and must outlive this call.
  static const DragItem table[] = {{
      .match = "tomato",
      .press_draw_orders = {{"tomato", 30}},
      .press_arrow = engine::Vec2{2.6f, 0.45f},
      .zone = {.left = 1.5f, .lower = -2.3f, .right = 3.7f, .upper = -0.45f},
      .drop = &tomato_dropped,
  }};
  return table;
}

}  // namespace game
