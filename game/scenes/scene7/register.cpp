/*
 * Makes the scene7 component available to scene data under the name "scene7".
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene7/scene7.h"

namespace game {

void register_scene7(engine::ComponentRegistry& registry) {
  registry.add<scene7>("scene7");
}

}  // namespace game
