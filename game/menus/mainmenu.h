#pragma once
// The main menu's script: the title slides in and breathes, "play" and "rate" spring in, and the
// menu's buttons call its operations (start, rating link, settings panel, sound switch).

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace game {

class mainmenu : public engine::Component {
 public:
  std::string_view class_name() const override { return "mainmenu"; }
  void read_settings(engine::Settings& s) override;
  const engine::StepTable* step_table() const override;
  void start() override;

  /// The settings panel that slides in and away.
  engine::ObjectRef Setting;

  void shw_btns();
  void SettingButtonCalling();
  void SettingButtonX();
  void play();
  void rate();
  void SoundOn();
  void SoundOff();
};

}  // namespace game
