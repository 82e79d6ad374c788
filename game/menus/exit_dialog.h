#pragma once
// The exit dialog on the main menu: the back key slides it in to the middle and sends the menu's
// buttons away; its buttons quit, or slide it away again and bring the menu's buttons back ("No",
// and "Rate" as well, so the menu is never left without them). Closed, it waits to the side,
// beyond the widest view, with the blocker that keeps presses off the menu while it is open.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class ExitDialog : public engine::Component {
 public:
  std::string_view class_name() const override { return "ExitDialog"; }
  const engine::StepTable* step_table() const override;
  /// Tests the back key as held, so a held key re-issues the same moves (they are dropped as
  /// identical while the first slide runs).
  void update() override;

  void BtnYes();
  void BtnNo();
  void BtnRate();

 private:
  void slide_dialog_to(engine::Vec3 where);
  void buttons_back();
};

}  // namespace game
