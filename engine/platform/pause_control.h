#pragma once
// Why the game is paused: the app is in the background (or its window minimised), or the advert
// network shows a full-screen advert. Either reason pauses; the game runs again when neither holds.

#include "engine/ads/sdk.h"
#include "engine/scene/engine.h"

namespace engine {

class PauseControl {
 public:
  void set_background(bool in_background) { background_ = in_background; }
  bool background() const { return background_; }

  /// Pauses or resumes the engine when the answer changed (a pause asked for by someone else is
  /// left alone until one of these reasons changes).
  void apply(Engine& engine) {
    const ads::Sdk* sdk = engine.ads();
    const bool advert = sdk && sdk->display().fullscreen != ads::AdDisplay::Fullscreen::none;
    const bool pause = background_ || advert;
    if (pause != applied_) {
      engine.set_paused(pause);
      applied_ = pause;
    }
  }

 private:
  bool background_ = false;
  bool applied_ = false;
};

}  // namespace engine
