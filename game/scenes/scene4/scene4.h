#pragma once
// Cooking scene 4, grating: the pot slides in, the grater is dragged over it, the progress bar and
// a stand with two blocks of cheese follow. Each block is dragged onto the grater, where it hangs
// on the tappable arrow "Arrow1"; every tap is one stroke that carries the block up the grater and
// back, shrinks it a step, lets its heap of gratings in the pot show more and moves the progress
// marker "DepthMask1" on by 0.69. Four strokes finish a block. Then the grater goes back and
// "next" leads on to scene 5.
//
// The strokes are counted in the shared game state (GameManager's count_pc1, count_pc2 and
// check_1 .. check_8), which outlives the scene, so the script clears them when it starts. Two
// reactions, tested every frame, follow the fourth stroke on each block; each runs once.

#include "engine/scene/component.h"

namespace game {

class scene4 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene4"; }
  const engine::StepTable* step_table() const override;
  /// Clears this visit's flags and counters, disarms "Arrow1" and slides the pot in.
  void start() override;
  /// The two reactions to a finished block: the first makes the second block draggable, the
  /// second sends the grater back; each runs on the first frame its four strokes are done.
  void update() override;

  // Steps, in the order they run. Completions and button presses call them by name; the drag
  // controller calls bar_in, show_arrow and show_arrow_again directly when it drops an item.
  void cutter_in();
  void drag_cutter();
  void bar_in();
  void plate_in();
  void drag_pc1();
  void show_arrow();
  void rub();
  void rub2();
  void re_pos1();
  void re_pos2();
  void enable_1();
  void enable_2();
  void show_arrow_again();
  void show_next();
  void show_ad();
  void next();

  /// Places the drag hint "Arrow" at a world position, bobbing down.
  void downArrow(float pX, float pY);
  /// Places the tappable "Arrow1" at a position in its parent's space, bobbing down.
  void downArrow1(float pX, float pY);

  bool check_all = false;        ///< the first block's reaction has run
  bool check_all_again = false;  ///< the second block's reaction has run
};

}  // namespace game
