#pragma once
// Scene 5's drag controller. The scene attaches it, with a pulse, to the three eggs (known by their
// tag "pick_eggs"), then to the plate of cream cheese, then to the mixer. Each is dropped over the
// bowl, where it is fixed in place and handed back to the scene script.

#include "game/kit/drag.h"

namespace game {

class s5_drag : public SceneDragController {
 public:
  std::string_view class_name() const override { return "s5_drag"; }

 protected:
  std::span<const DragItem> items() const override;
  void after_press(const DragItem& rule, engine::SceneObject& item) override;
};

}  // namespace game
