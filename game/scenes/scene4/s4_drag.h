#pragma once
// Scene 4's drag controller. The scene attaches it, with a pulse, to the grater and then to each
// block of cheese in turn. The grater is dropped over the pot; a block onto the grater, where the
// scene hangs it on the tappable arrow. Two things differ from the other scenes: pressing the
// grater glides the hint arrow over the pot instead of placing it, and releasing the grater puts
// the hint back above it; and every release of a block leaves the first block's tweens paused.

#include "game/kit/drag.h"

namespace game {

class s4_drag : public SceneDragController {
 public:
  std::string_view class_name() const override { return "s4_drag"; }

 protected:
  std::span<const DragItem> items() const override;
  void after_press(const DragItem& rule, engine::SceneObject& item) override;
  void release(const DragItem& rule, engine::SceneObject& item) override;
};

}  // namespace game
