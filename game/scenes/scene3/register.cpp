#include "game/register.h"
#include "engine/scene/component_registry.h"

namespace game {

void register_scene3(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
