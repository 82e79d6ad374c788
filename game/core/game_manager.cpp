#include "game/core/game_manager.h"

#include <memory>

namespace game {

namespace {
// Class-wide by design: the record outlives every scene of the run.
std::unique_ptr<GameManager>& held() {
  static std::unique_ptr<GameManager> record;
  return record;
}
}  // namespace

GameManager& GameManager::instance() {
  auto& r = held();
  if (!r) r.reset(new GameManager());
  return *r;
}

void GameManager::reset_for_new_run() {
  auto& r = held();
  if (r) *r = GameManager();
}

}  // namespace game
