#pragma once
// Cooking scene 5, eggs and the mixer: the bowl, the progress bar and a plate of three eggs slide
// in. Each egg dragged over the bowl cracks, its yolk spreads in the bowl and its shell goes; the
// eggs may come in any order. When all three are in, the egg plate leaves and a plate with a block
// of cream cheese ("cake") comes; dropped over the bowl it tips the cheese in. Then the hand mixer
// comes; dropped in the bowl it runs while the yolks and the cheese shrink away into the batter
// ("mix"), moves aside when they are gone, and "next" leads on to scene 6. Every finished task
// slides "DepthMask1" along the bar.
//
// Which eggs are done is kept in the shared game state (GameManager's egg1_check .. egg3_check),
// which outlives the scene, so the script clears it when it starts; one reaction, tested every
// frame, follows the third egg, once.

#include <string_view>

#include "engine/scene/component.h"

namespace game {

class scene5 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene5"; }
  const engine::StepTable* step_table() const override;
  /// Clears this visit's egg flags and slides the bowl in.
  void start() override;
  /// Once all three eggs are done: the egg plate leaves and the next plate is called in.
  void update() override;

  // Steps, in the order they run. Completions and the "next" button call them by name; the drag
  // controller calls break_in, drop_in and drop_in_mixer directly when it drops an item.
  void bar_in();
  void plate_in();
  void drage_eggs();
  /// The egg named `obj` ("egg1", "egg2" or "egg3") cracks over the bowl; any other name does
  /// nothing.
  void break_in(std::string_view obj);
  void egg1_color();
  void egg2_color();
  void egg3_color();
  void cake_in();
  void drage_cake();
  void drop_in();
  void drop();
  void move_plate_out();
  void mixer_in();
  void drag_mixer();
  void drop_in_mixer();
  void stop_anim();
  void show_next();
  void show_ad();
  void next();

  bool egg_broken = false;  ///< the reaction to the third egg has run
};

}  // namespace game
