#pragma once
// The kit demo scene's script: a pulsing tomato to drag into the basket, then a bobbing arrow
// button to tap for the praise. It shows the interaction kit working together the way the cooking
// scenes use it, and is what the kit's end-to-end script plays.

#include "engine/scene/component.h"

namespace game {

class kit_demo : public engine::Component {
 public:
  std::string_view class_name() const override { return "kit_demo"; }
  const engine::StepTable* step_table() const override;
  void start() override;

  // Steps, in the order they run.
  /// Makes the tomato draggable: the drag controller and the pulse.
  void drag_tomato();
  /// The tomato is in the basket (called by the drag controller's drop): arm the arrow button.
  void tomato_in();
  /// The arrow button was pressed: praise.
  void well_done();
};

}  // namespace game
