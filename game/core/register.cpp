/*
 * Registers the components of scene flow, loading, the carried bowl and the error screen by name;
 * the error screen's generated scene data refers to "ErrorScreen" by this text.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/core/carried_bowl.h"
#include "game/core/error_screen.h"
#include "game/core/loading.h"
#include "game/core/scene_flow.h"

namespace game {

void register_core(engine::ComponentRegistry& registry) {
  registry.add<nextSceneCalling>("nextSceneCalling");
  registry.add<BgSoundController>("BgSoundController");
  registry.add<LoadingBar>("LoadingBar");
  registry.add<Loading>("Loading");
  registry.add<CarriedBowl>("CarriedBowl");
  registry.add<ErrorScreen>("ErrorScreen");
}

}  // namespace game
