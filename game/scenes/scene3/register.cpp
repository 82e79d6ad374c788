/*
 * Registers scene 3's script and its drag controller, each under the string its class_name()
 * returns.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/scenes/scene3/s3_drag.h"
#include "game/scenes/scene3/scene3.h"

namespace game {

void register_scene3(engine::ComponentRegistry& registry) {
  registry.add<scene3>("scene3");
  registry.add<s3_drag>("s3_drag");
}

}  // namespace game
