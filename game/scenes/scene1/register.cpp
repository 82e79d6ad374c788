/*
 * Registers scene 1's script and the drag controller that the script attaches to its items.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene1/s1_drag.h"
#include "game/scenes/scene1/scene1.h"

namespace game {

void register_scene1(engine::ComponentRegistry& registry) {
  registry.add<scene1>("scene1");
  registry.add<s1_drag>("s1_drag");
}

}  // namespace game
