#pragma once
// The bowl that scene 6 fills and scene 7 bakes is the one object the game carries from scene to
// scene. It may pass through the loading screen into scene 7 and nowhere else: whatever other scene
// replaces the one it is in (the menu, scene 1, scene 6 again, a jump of the driver), it goes
// before that scene is made. So no scene ever finds a stale bowl in place of its own, and there is
// never more than one.

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace game {

/// The guard on the carried bowl.
class CarriedBowl : public engine::Component {
 public:
  std::string_view class_name() const override { return "CarriedBowl"; }
  void on_scene_replaced() override;
};

/// Detaches the bowl from its parent (it becomes a root object), makes it persistent across scene
/// loads, with everything in it, and puts the guard on it.
void carry_bowl(engine::SceneObject& bowl);

}  // namespace game
