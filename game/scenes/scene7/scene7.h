#pragma once
// Cooking scene 7, baking and the finale: the dish filled in scene 6 arrives with the player (the
// carried bowl) and stands in the oven; the bar slides in and the arrow points at the oven switch.
// A tap closes the door; the switch turns slowly for eight seconds while the oven hums, steam
// rises and the marker slides to the end of the bar. Then the door opens, the baked casserole is
// there in place of the raw dish, and "home", "replay" and "rate" spring in.

#include "engine/scene/component.h"

namespace game {

class scene7 : public engine::Component {
 public:
  std::string_view class_name() const override { return "scene7"; }
  const engine::StepTable* step_table() const override;
  /// Puts the carried dish in the oven and slides the bar in.
  void start() override;

  // Steps, in the order they run; completions and button presses call them by name.
  void down_arrow();
  /// The press on the oven switch: the baking. The switch is used only once.
  void turn_on();
  void open_door();
  void show_ad();
  /// The finale's buttons: the dish is done with, and the menu (home) or scene 1 (replay) opens.
  void home();
  void replay();
  /// The store's rating page; the finale stays as it is.
  void rate();

  /// Places "Arrow" (world position), swinging left and right, pointing left.
  void leftArrow(float pX, float pY);

 private:
  void leave_with_the_dish_done(int build_index);
};

}  // namespace game
