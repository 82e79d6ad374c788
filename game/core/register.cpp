#include "engine/scene/component_registry.h"
#include "game/core/scene_flow.h"
#include "game/register.h"

namespace game {

void register_core(engine::ComponentRegistry& registry) {
  registry.add<nextSceneCalling>("nextSceneCalling");
  registry.add<BgSoundController>("BgSoundController");
}

}  // namespace game
