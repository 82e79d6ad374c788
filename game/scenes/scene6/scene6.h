#pragma once
// Cooking scene 6, layering: the baking dish and the progress bar slide in, then five containers
// come in turn to the same spot at the right - a plate of pasta, a bowl of cream, the mixer bowl of
// batter, a bowl of meat and a bowl of butter. Each one the player drags onto the dish tips over
// it: its pieces drop into the dish one by one, or it pours while a layer grows in the dish. The
// empty container stands up again and slides away, the marker moves along the bar, and the next
// one comes. At the end the dish moves to the middle, "next" slides in, and the dish, with every
// piece in it, is kept for the oven of scene 7.
//
// The containers, their pieces and the two pours are tables (scene6.cpp); every step of the tables
// is still a step of its own name, as completions and the drag controller call them. The script
// keeps no state: the scene's progress is where its objects are and which tweens and controllers
// are live.

#include <cstddef>

#include "engine/scene/component.h"

namespace game {

class scene6 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene6"; }
  const engine::StepTable* step_table() const override;
  /// Slides the dish in.
  void start() override;

  // The opening.
  void bar_in();

  // Per container: bring-in, attach (the controller and the pulse), tilt (called by the drag
  // controller on a drop) and take-away.
  void plate_in();
  void drag_plate();
  void drop_in();
  void plate_out();
  void cream_bowl_in();
  void drag_cbowl();
  void drop_in2();
  void bowl_out();
  void mixer_bowl_in();
  void drag_mbowl();
  void drop_in3();
  void bowl_out_again();
  void meat_bowl_in();
  void drag_meat_bowl();
  void drop_in4();
  void meat_bowl_out();
  void butter_bowl_in();
  void drag_butter_bowl();
  void drop_in5();
  void butter_bowl_out();

  // The pieces, one step each, in the order they drop.
  void drop_pcs();
  void drop_p2();
  void drop_p3();
  void drop_p4();
  void drop_down();
  void drop_pc2();
  void drop_pc3();
  void drop_pc4();
  void drop_down_pieces();
  void drop_pcs2();

  // The two pours.
  void play_part();
  void play_part_again();

  // The end.
  void bowl_center();
  /// Slides "next" in, celebrates, and makes the dish the carried bowl.
  void show_next();
  void show_ad();
  /// The press on "next" (scene data also sends it to the loading screen for scene 7): the
  /// carried bowl waits below the view.
  void next_up();

 private:
  void bring_in(std::size_t container);
  void attach(std::size_t container);
  void tilt(std::size_t container);
  void take_away(std::size_t container);
  void drop_piece(std::size_t piece);
  void pour(std::size_t which);
};

}  // namespace game
