/*
 * Puts scene 5's script and drag controller into the registry under the strings their class_name()
 * returns.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene5/s5_drag.h"
#include "game/scenes/scene5/scene5.h"

namespace game {

void register_scene5(engine::ComponentRegistry& registry) {
  registry.add<scene5>("scene5");
  registry.add<s5_drag>("s5_drag");
}

}  // namespace game
