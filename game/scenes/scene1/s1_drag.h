#pragma once
// Scene 1's drag controller. The scene attaches it, with a pulse, to each of its four items in
// turn: the pot goes onto the stove, the kettle over the pot, the plate of pasta over the pot and
// the spoon into it. Each drop hands control back to the scene script.

#include "game/kit/drag.h"

namespace game {

class s1_drag : public SceneDragController {
 public:
  std::string_view class_name() const override { return "s1_drag"; }

 protected:
  std::span<const DragItem> items() const override;
};

}  // namespace game
