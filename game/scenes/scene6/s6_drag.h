#pragma once
// Scene 6's drag controller. The scene attaches it, with a pulse, to each of its five containers in
// turn; dropped on the dish, a container is fixed over it and the scene tips it (its tilt step).
// Released anywhere else, it goes back to where it waited.

#include "game/kit/drag.h"

namespace game {

class s6_drag : public SceneDragController {
 public:
  std::string_view class_name() const override { return "s6_drag"; }

 protected:
  std::span<const DragItem> items() const override;
  /// The common return, then for the meat and butter bowls the draw orders of the pieces.
  void release(const DragItem& rule, engine::SceneObject& item) override;
};

}  // namespace game
