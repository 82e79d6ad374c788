/*
 * Registers scene 2's script under the name scene data uses.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene2/scene2.h"

namespace game {

void register_scene2(engine::ComponentRegistry& registry) {
  registry.add<scene2>("scene2");
}

}  // namespace game
