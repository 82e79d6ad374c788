/*
 * Sends scene changes through the loading scene and keeps a single persistent sound object.
 */
#include "game/core/scene_flow.h"

#include "engine/scene/engine.h"
#include "game/core/game_manager.h"

namespace game {

const engine::StepTable* nextSceneCalling::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&nextSceneCalling::nextScene>("nextScene"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void nextSceneCalling::nextScene(int temp) {
  // LoadingBar reads this when its bar is full; 9 is stored as 0, the main menu.
  GameManager::instance().sceneNumber = temp == 9 ? 0 : temp;
  engine().load_scene(build::loading);
}

BgSoundController* BgSoundController::instance = nullptr;

BgSoundController::~BgSoundController() {
  // A duplicate removed by awake leaves the surviving instance's pointer alone.
  if (instance == this) instance = nullptr;
}

void BgSoundController::awake() {
  if (instance && instance != this) {
    engine().destroy(object());
    return;
  }
  instance = this;
  engine().make_persistent(object());
}

}  // namespace game
