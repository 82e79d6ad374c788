#include "engine/scene/component_registry.h"
#include "game/register.h"

namespace game {

void register_ads(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
