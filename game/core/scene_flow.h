#pragma once
// The scene table of the game and the small components that move between scenes.

#include "engine/scene/component.h"

namespace game {

/// Build indices. Every scene change of the game names one of these.
namespace build {
inline constexpr int main_menu = 0;
inline constexpr int scene1 = 1;
inline constexpr int scene2 = 2;
inline constexpr int scene3 = 3;
inline constexpr int scene4 = 4;
inline constexpr int scene5 = 5;
inline constexpr int scene6 = 6;
inline constexpr int scene7 = 7;
inline constexpr int loading = 8;
}  // namespace build

/// Records where the loading screen should lead, then opens it. Buttons call `nextScene` with the
/// target build index as their ObjectNumber.
class nextSceneCalling : public engine::Component {
 public:
  std::string_view class_name() const override { return "nextSceneCalling"; }
  const engine::StepTable* step_table() const override;
  void nextScene(int temp);
};

/// The background-sound holder: the first one made lives for the run; later ones remove themselves.
class BgSoundController : public engine::Component {
 public:
  ~BgSoundController() override;
  std::string_view class_name() const override { return "BgSoundController"; }
  void awake() override;
  static BgSoundController* Instance() { return instance; }

  static BgSoundController* instance;
};

}  // namespace game
