/*
 * Binds the menu component classes to the names scene data uses for them. Each string is a lookup
 * key, so "ConcentAndPolicy" must keep exactly this spelling.
 */
#include "game/register.h"
#include "engine/scene/component_registry.h"
#include "game/menus/consent_and_policy.h"
#include "game/menus/exit_dialog.h"
#include "game/menus/mainmenu.h"
#include "game/menus/sound_state_view.h"
#include "game/menus/step_relay.h"

namespace game {

void register_menus(engine::ComponentRegistry& registry) {
  registry.add<mainmenu>("mainmenu");
  registry.add<ExitDialog>("ExitDialog");
  registry.add<ConcentAndPolicy>("ConcentAndPolicy");
  registry.add<StepRelay>("StepRelay");
  registry.add<SoundStateView>("SoundStateView");
}

}  // namespace game
