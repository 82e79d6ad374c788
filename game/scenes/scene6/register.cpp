/*
 * Makes scene 6's script and its drag controller known to the component registry by name.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene6/s6_drag.h"
#include "game/scenes/scene6/scene6.h"

namespace game {

void register_scene6(engine::ComponentRegistry& registry) {
  registry.add<scene6>("scene6");
  registry.add<s6_drag>("s6_drag");
}

}  // namespace game
