/*
 * Drives the main menu through named steps: start() slides the title in, and the end of that slide
 * calls shw_btns by name, which sets the title pulsing and springs the two buttons into place. The
 * remaining operations stand alone, each a short call into the tween system, the scene loader, the
 * ad network or the listener volume. Objects are looked up at the moment of use, and one that is
 * not found is skipped. No progress is stored here, so the operations need no particular order
 * among themselves.
 */
#include "game/menus/mainmenu.h"

#include "engine/core/platform_services.h"
#include "engine/data/settings.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/ads/mob_ads_network.h"
#include "game/core/scene_flow.h"
#include "game/menus/menu_buttons.h"

namespace game {

using engine::Ease;

void mainmenu::read_settings(engine::Settings& s) {
  s.read("Setting", Setting);
}

// Tween completions find a step by its text, so the "shw_btns" entry must match the name given in
// start() or the buttons would not follow the title.
const engine::StepTable* mainmenu::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&mainmenu::shw_btns>("shw_btns"),
      engine::step<&mainmenu::SettingButtonCalling>("SettingButtonCalling"),
      engine::step<&mainmenu::SettingButtonX>("SettingButtonX"),
      engine::step<&mainmenu::play>("play"),
      engine::step<&mainmenu::rate>("rate"),
      engine::step<&mainmenu::SoundOn>("SoundOn"),
      engine::step<&mainmenu::SoundOff>("SoundOff"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void mainmenu::start() {
  engine().platform().set_fullscreen(false);
  // A speed, not a duration: the farther the title starts, the longer its slide takes.
  if (auto* title = engine().find("title")) {
    engine::tween::move(*title, {.x = 2.96f,
                                 .y = 1.73f,
                                 .speed = 6.0f,
                                 .ease = Ease::easeInOutElastic,
                                 .onComplete = "shw_btns",
                                 .onCompleteTarget = object().handle()});
  }
  // The display stays on in every scene for the rest of the run.
  engine().platform().set_screen_never_sleep();
}

// The title's scale runs back and forth without end and so has no completion step. The staggered
// delays bring "play" to rest after 1.1 seconds (0.1 + 1.0) and "rate" after 1.2.
void mainmenu::shw_btns() {
  if (auto* title = engine().find("title")) {
    engine::tween::scale(*title, {.x = 0.9f,
                                  .y = 0.9f,
                                  .speed = 0.1f,
                                  .ease = Ease::easeOutExpo,
                                  .loop = engine::LoopMode::pingPong});
  }
  if (auto* play_button = engine().find("play")) {
    engine::tween::move(*play_button, {.x = menu_layout::play_rest.x,
                                       .y = menu_layout::play_rest.y,
                                       .time = 1.0f,
                                       .delay = 0.1f,
                                       .ease = Ease::easeInOutElastic});
  }
  if (auto* rate_button = engine().find("rate")) {
    engine::tween::move(*rate_button, {.x = menu_layout::rate_rest.x,
                                       .y = menu_layout::rate_rest.y,
                                       .time = 1.0f,
                                       .delay = 0.2f,
                                       .ease = Ease::easeInOutElastic});
  }
}

void mainmenu::SettingButtonCalling() {
  if (auto* panel = Setting.get(engine())) {
    engine::tween::move(
        *panel,
        {.x = 0.0f, .y = 0.0f, .time = 1.0f, .delay = 0.2f, .ease = Ease::easeInOutElastic});
  }
}

// Zero time and zero delay make the panel jump away to (20, 20) instead of springing; the next
// SettingButtonCalling brings it in from there.
void mainmenu::SettingButtonX() {
  if (auto* panel = Setting.get(engine())) {
    engine::tween::move(
        *panel,
        {.x = 20.0f, .y = 20.0f, .time = 0.0f, .delay = 0.0f, .ease = Ease::easeInOutElastic});
  }
}

void mainmenu::play() {
  engine().load_scene(build::loading);
}

void mainmenu::rate() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->RateUs();
}

void mainmenu::SoundOn() {
  engine().set_listener_volume(1.0f);
}

// Nothing has to be told about the change: SoundStateView compares the volume with zero every
// frame and moves its ring by itself.
void mainmenu::SoundOff() {
  engine().set_listener_volume(0.0f);
}

}  // namespace game
