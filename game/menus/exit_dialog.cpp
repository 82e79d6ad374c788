#include "game/menus/exit_dialog.h"

#include "engine/core/platform_services.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/menus/menu_buttons.h"

namespace game {

const engine::StepTable* ExitDialog::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&ExitDialog::BtnYes>("BtnYes"),
      engine::step<&ExitDialog::BtnNo>("BtnNo"),
      engine::step<&ExitDialog::BtnRate>("BtnRate"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void ExitDialog::update() {
  if (engine().input().back_held()) {
    slide_dialog_to({0.0f, 0.0f, 0.0f});
    for (const char* name : {"play", "rate", "pp"}) {
      menu_layout::place_button(engine(), name, menu_layout::away);
    }
  }
  GameManager::instance().b_ExitDialogEnable = true;
}

void ExitDialog::BtnYes() {
  engine().platform().quit();
}

void ExitDialog::BtnNo() {
  GameManager::instance().b_ExitDialogEnable = false;
  slide_dialog_to(menu_layout::dialog_away);
  buttons_back();
}

void ExitDialog::BtnRate() {
  GameManager::instance().b_ExitDialogEnable = false;
  slide_dialog_to(menu_layout::dialog_away);
  // The store page opens over the game; back from it the player finds the menu as after "No",
  // not a menu without its buttons.
  buttons_back();
}

void ExitDialog::buttons_back() {
  // Not the menu's own resting layout: the buttons come back a little higher and to the right.
  menu_layout::place_button(engine(), "play", menu_layout::play_after_dialog);
  menu_layout::place_button(engine(), "rate", menu_layout::rate_after_dialog);
  menu_layout::place_button(engine(), "pp", menu_layout::pp_after_dialog);
}

void ExitDialog::slide_dialog_to(engine::Vec3 where) {
  engine::tween::move(object(), {.position = where,
                                 .time = 0.3f,
                                 .ease = engine::Ease::easeOutQuad,
                                 .onComplete = "",
                                 .onCompleteTarget = object().handle()});
}

}  // namespace game
