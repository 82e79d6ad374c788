#include "engine/scene/component_registry.h"
#include "game/register.h"

namespace game {

void register_menus(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
