#include "game/register.h"
#include "engine/scene/component_registry.h"

namespace game {

void register_scene2(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
