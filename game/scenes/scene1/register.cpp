#include "engine/scene/component_registry.h"
#include "game/register.h"

namespace game {

void register_scene1(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
