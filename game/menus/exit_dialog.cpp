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
  slide_dialog_to({10.0f, 10.0f, 0.0f});
  // Not the menu's own resting layout: the buttons come back a little higher and to the right.
  menu_layout::place_button(engine(), "play", {3.32f, -2.48f});
  menu_layout::place_button(engine(), "rate", {6.01f, -2.98f});
  menu_layout::place_button(engine(), "pp", {-1.25f, -3.89f});
}

void ExitDialog::BtnRate() {
  GameManager::instance().b_ExitDialogEnable = false;
  slide_dialog_to({10.0f, 0.0f, 0.0f});
}

void ExitDialog::slide_dialog_to(engine::Vec3 where) {
  engine::tween::move(object(), {.position = where,
                                 .time = 0.3f,
                                 .ease = engine::Ease::easeOutQuad,
                                 .onComplete = "",
                                 .onCompleteTarget = object().handle()});
}

}  // namespace game
