/*
 * Fills in the drag-table rows for what is dragged at the stove and starts the tweens that follow
 * a drop. A row carries the caller's `DropAction` unchanged, so the caller decides what a drop
 * does. Piece targets are local coordinates, so a piece must already be the pot's child when its
 * tween starts. Nothing is remembered between calls.
 */
#include "game/kit/stove.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/attention.h"
#include "game/kit/steps.h"

namespace game::stove {

using engine::Ease;

namespace {

/// Where the hint points while an item is held: the burner for the pot, the pot for the rest.
constexpr engine::Vec2 hint_on_burner{-2.27f, -0.51f};
constexpr engine::Vec2 hint_over_pot{-2.27f, 0.0f};

engine::TweenRequest drop_into_pot(engine::Vec2 to) {
  return {.x = to.x,
          .y = to.y,
          .local = true,
          .time = 0.5f,
          .delay = 0.1f,
          .ease = Ease::easeInOutBounce};
}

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

void pot_lands(engine::Engine& engine, engine::SceneObject& pot) {
  drop_landed(engine);
  // Placed before the move, which names only its target: x stays at -2.27 and y falls from -0.41
  // to -0.71, a drop of 0.3.
  pot.set_local_position({-2.27f, -0.41f, 0.0f});
  engine::tween::move(pot, {.x = -2.27f, .y = -0.71f, .time = 1.0f, .ease = Ease::easeOutBounce});
}

void plate_lands(engine::Engine& engine) {
  // Down from the 30 and 31 of the press: the pieces stay above the plate, and all three are below
  // the 25 that `pot_row` gives "front".
  set_draw_order(engine, "plate", 20);
  set_draw_order(engine, "pc1", 23);
  set_draw_order(engine, "pc2", 23);
  drop_landed(engine);
}

void piece_into_pot(engine::Engine& engine, std::string_view piece, engine::Vec2 to) {
  tween_on(engine, piece, engine::tween::move, drop_into_pot(to));
}

void piece_into_pot(const engine::Component& script, std::string_view piece, engine::Vec2 to,
                    std::string_view then) {
  tween_on(script.engine(), piece, engine::tween::move, then_call(script, then, drop_into_pot(to)));
}

void pieces_into_pot(const engine::Component& script, std::string_view then) {
  engine::Engine& e = script.engine();
  piece_into_pot(e, "pc1", {-0.26f, 0.24f});
  // `then` hangs on this piece because it settles last, 1.0 s after the call (0.2 delay plus 0.8)
  // against 0.6 s for "pc1". If "pc2" is missing, the tween is skipped and `then` with it.
  tween_on(e, "pc2", engine::tween::move,
           then_call(script, then,
                     {.x = 0.17f,
                      .y = 0.23f,
                      .local = true,
                      .time = 0.8f,
                      .delay = 0.2f,
                      .ease = Ease::easeInOutBounce}));
}

}  // namespace game::stove
