/*
 * Reads an object's touch button into a detached view of its enabled state and `TouchDown`, or
 * nullopt without a button.
 */
#include "game/kit/inspect_kit.h"

#include "engine/scene/scene_object.h"
#include "game/kit/touch_button.h"

namespace game {

std::optional<ButtonView> inspect_button(const engine::SceneObject& object) {
  const TouchButton* button = object.get_component<TouchButton>();
  if (!button) return std::nullopt;
  return ButtonView{button->enabled(), button->TouchDown};
}

}  // namespace game
