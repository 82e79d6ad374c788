/*
 * Enters scene 4's script and drag controller in the component registry, keyed by their
 * class_name() strings.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene4/s4_drag.h"
#include "game/scenes/scene4/scene4.h"

namespace game {

void register_scene4(engine::ComponentRegistry& registry) {
  registry.add<scene4>("scene4");
  registry.add<s4_drag>("s4_drag");
}

}  // namespace game
