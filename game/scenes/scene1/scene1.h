#pragma once
// Cooking scene 1, boiling and stirring: the stove slides in, the pot is dragged onto it, the knob
// lights the fire, the kettle pours water in, the plate tips the pasta in, the spoon stirs the
// water into the sauce, the knob turns the fire off, and "next" leads on to scene 2. Every finished
// task also slides the progress marker "DepthMask" further along the bar.
//
// The scene's progress lives in its objects (which item carries the drag controller, the handler of
// the "Arrow1" button, the tints); this script keeps no state of its own between steps.

#include "engine/core/handle.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

class scene1 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene1"; }
  const engine::StepTable* step_table() const override;
  /// Disarms both knob arrows, says "let's play" and slides the stove in.
  void start() override;

  // Steps, in the order they run. Tween completions and button presses call them by name; the drag
  // controller calls btn, plate and spoon directly when it drops an item.
  void bowl_in();
  void drag_bowl();
  void btn();
  void stove_btn();
  void drag_kettle();
  void re_rotate();
  void kettle_out();
  void plate_in();
  void drag_plate();
  void plate();
  void plate_out();
  void spoon_in();
  void drag_spoon();
  void spoon();
  void rotate_spoon();
  void move_in();
  void stove_off();
  void show_ad();
  void next();

  /// Begins the pouring (the same as the drag controller does when the kettle is dropped).
  void kettle();
  /// Does nothing: the end of the scene shows no advert.
  void showad();
  /// Says "let's play" and slides the stove in again.
  void BowlMove();

  // Timed routines.
  /// The kettle has tilted: start the stream and let the water rise in the pot.
  engine::Routine play_part();
  /// The stirring: fades the water into the sauce, a little every frame, until the water is gone.
  engine::Routine mixing();
  /// The stirring is over: the spoon goes back to its hook.
  engine::Routine stop_it();

  /// Places "Arrow1" (local position), swinging left and right, pointing left.
  void leftArrow(float pX, float pY);
  /// Places "Arrow2" the same way.
  void leftArrow2(float pX, float pY);

 private:
  void slide_stove_in();
};

}  // namespace game
