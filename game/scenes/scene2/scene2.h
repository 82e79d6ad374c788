#pragma once
// Cooking scene 2, cutting: the knife makes three cuts in a first piece of meat, the pieces are
// swept off the board, the progress bar rises in, a sausage slides in and the knife makes six more
// cuts in it; then "next" leads on to scene 3. There is no drag controller: the player drives every
// cut by tapping the bobbing arrow "cutting", which is also the scene's only touch button.
//
// The nine cuts run through four families of steps that differ only in their numbers: the cut (the
// knife comes over the place of the cut), the chop (the knife shakes down through the meat), the
// slice (the cut piece slides free, the knife goes back to the side) and the re-arm (the arrow
// moves on and takes the next tap). Each family is one operation over a table of its rows; the step
// names (`cut1` .. `cut9`, `punch_1` .. `punch_9`, `move_1` .. `move_9`, `enable_1` .. `enable_7`)
// are the rows' names in the step table, so buttons and completions reach them as before.
//
// The scene's progress lives in its objects (the arrow's handler and enabled flag, the positions of
// the knife, the pieces and the markers, the hidden pieces); this script keeps no state of its own.

#include "engine/scene/component.h"

namespace game {

class scene2 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene2"; }
  const engine::StepTable* step_table() const override;
  /// Shows the arrow over the place of the first cut.
  void start() override;

  // The four families; `row` counts from 0 (`cut1` is row 0 of the cuts, `enable_1` row 0 of the
  // re-arms).
  /// `cutN`: disarms the arrow, hands it the next cut and brings the knife over the cut.
  void cut(int row);
  /// `punch_N`: the chop, with its sound.
  void punch(int row);
  /// `move_N`: a piece slides free, the markers step on and the knife goes back to the side.
  void slice(int row);
  /// `enable_N`: arms the arrow again over the place of the next cut.
  void enable(int row);

  // The steps between the two pieces of meat and at the end, in the order they run.
  void move_arrow_out();
  void move_pcs_out();
  void bar_in();
  void new_meat();
  void transfrom();
  void move_out_again();
  void transform_again();
  void show_next();
  void show_ad();
  void next();

  /// Places "cutting" (local position), bobbing downwards.
  void downArrow(float pX, float pY);
};

}  // namespace game
