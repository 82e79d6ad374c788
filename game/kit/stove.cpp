#include "game/kit/stove.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/steps.h"

namespace game::stove {

using engine::Ease;

namespace {

/// Where the hint points while an item is held: the burner for the pot, the pot for the rest.
constexpr engine::Vec2 hint_on_burner{-2.27f, -0.51f};
constexpr engine::Vec2 hint_over_pot{-2.27f, 0.0f};

}  // namespace

DragItem pot_row(DropAction drop) {
  return {.match = "bowl",
          .press_draw_orders = {{"bowl", 20}, {"front", 25}},
          .press_arrow = hint_on_burner,
          .zone = over_stove,
          .drop = drop};
}

DragItem plate_row(DropAction drop) {
  return {.match = "plate",
          .press_draw_orders = {{"plate", 30}, {"pc1", 31}, {"pc2", 31}},
          .press_arrow = hint_over_pot,
          .zone = over_pot,
          .drop = drop};
}

DragItem spoon_row(DropAction drop, bool drop_stops_tweens) {
  return {.match = "spoon",
          .press_draw_orders = {{"spoon", 30}},
          .press_arrow = hint_over_pot,
          .zone = over_pot,
          .drop_stops_tweens = drop_stops_tweens,
          .drop = drop};
}

void pot_lands(engine::SceneObject& pot) {
  pot.set_local_position({-2.27f, -0.41f, 0.0f});
  engine::tween::move(pot, {.x = -2.27f, .y = -0.71f, .time = 1.0f, .ease = Ease::easeOutBounce});
}

void pieces_into_pot(const engine::Component& script, std::string_view then) {
  engine::Engine& e = script.engine();
  tween_on(e, "pc1", engine::tween::move,
           {.x = -0.26f,
            .y = 0.24f,
            .local = true,
            .time = 0.5f,
            .delay = 0.1f,
            .ease = Ease::easeInOutBounce});
  tween_on(e, "pc2", engine::tween::move,
           {.x = 0.17f,
            .y = 0.23f,
            .local = true,
            .time = 0.8f,
            .delay = 0.2f,
            .ease = Ease::easeInOutBounce,
            .onComplete = std::string(then),
            .onCompleteTarget = script_object(script)});
}

}  // namespace game::stove
