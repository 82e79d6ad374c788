/*
 * Moves a menu button, found by name, with a zero-length tween, so callers pass only a name and a
 * place and need not check that the button exists.
 */
#include "game/menus/menu_buttons.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"

namespace game::menu_layout {

void place_button(engine::Engine& engine, std::string_view name, engine::Vec2 where) {
  if (auto* button = engine.find(name)) {
    engine::tween::move(*button, {.x = where.x,
                                  .y = where.y,
                                  .time = 0.0f,
                                  .delay = 0.0f,
                                  .ease = engine::Ease::easeInOutElastic});
  }
}

}  // namespace game::menu_layout
