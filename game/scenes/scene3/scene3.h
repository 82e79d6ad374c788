#pragma once
// Cooking scene 3, butter and meat: the progress bar rises in, then the stove and the pot, which is
// dragged onto the stove; the knob lights the fire; the plate tips two pats of butter into the pot,
// where they melt away; the meat bowl tips the cut meat in; the spatula goes in and, at a tap,
// stirs until the browned meat shows; the knob turns the fire off, and "next" leads on to scene 4.
// Every finished task slides the progress marker "DepthMask1" further along the bar.
//
// The scene's progress lives in its objects (which item carries the drag controller, the handler
// of the "Arrow1" button, the tints); this script keeps no state of its own. The stirring is a
// pile of `mixing` routines: the spatula's swing begins a new one at every turn, each fades the
// browned meat in on its own, so the browning quickens until the first of them finds it done and
// stops them all.

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

class scene3 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene3"; }
  const engine::StepTable* step_table() const override;
  /// Disarms both knob arrows and raises the progress bar.
  void start() override;

  // Steps, in the order they run. Tween completions and button presses call them by name; the drag
  // controller calls btn, plate, meat and spoon directly when it drops an item.
  void stove_in();
  void bowl_in();
  void drag_bowl();
  void btn();
  void stove_btn();
  void drag_plate();
  void plate();
  void drop_pcs();
  void plate_out();
  void scale_down();
  void meat_in();
  void drag_meat();
  void meat();
  void drop();
  void meat_bowl_out();
  void spoon_in();
  void drag_spoon();
  void spoon();
  void stove_btn2();
  void loop_spoon();
  void stove_off();
  void show_next();
  void show_ad();
  void next();

  /// The stirring: one swing request, then the browning a little at a time until "pc8" shows.
  engine::Routine mixing();

  /// Places "Arrow1" (local position), swinging left and right.
  void leftArrow(float pX, float pY);
  /// Places "Arrow2" the same way.
  void leftArrow2(float pX, float pY);
};

}  // namespace game
