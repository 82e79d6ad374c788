#pragma once
// What tools outside the game (the automation driver, the autoplay player) may read of the kit.

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

struct ButtonView {
  bool enabled = false;
  std::string touchDown;
};

/// The object's touch button, if it has one.
std::optional<ButtonView> inspect_button(const engine::SceneObject& object);

}  // namespace game
