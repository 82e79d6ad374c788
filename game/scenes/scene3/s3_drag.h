#pragma once
// Scene 3's drag controller. The scene attaches it, with a pulse, to each of its four items in
// turn: the pot goes onto the stove, the plate of butter and the meat bowl over the pot, the
// spatula into it. Each drop hands control back to the scene script.
//
// Unlike the other items, the meat bowl is not held still when it is picked up: its pulse goes on
// while it is carried, and no hint arrow shows where it goes.

#include "game/kit/drag.h"

namespace game {

class s3_drag : public SceneDragController {
 public:
  std::string_view class_name() const override { return "s3_drag"; }

 protected:
  std::span<const DragItem> items() const override;
};

}  // namespace game
