#pragma once
// The kit demo scene's drag controller: one item, the tomato, dropped into the basket.

#include "game/kit/drag.h"

namespace game {

class kit_demo_drag : public SceneDragController {
 public:
  std::string_view class_name() const override { return "kit_demo_drag"; }

 protected:
  std::span<const DragItem> items() const override;
};

}  // namespace game
