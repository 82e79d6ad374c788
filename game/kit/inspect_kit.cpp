#include "game/kit/inspect_kit.h"

namespace game {

// The touch button arrives with the interaction kit; until then no object has one.
std::optional<ButtonView> inspect_button(const engine::SceneObject&) { return std::nullopt; }

}  // namespace game
