#pragma once
// The advertising SDK the advert service talks to (owned by the advert work; being built).
// What the platform needs of it is fixed here: what to draw, and the close button.

#include <string>

namespace engine::ads {

/// What the advert network shows right now. The window backend draws it over the game; headless runs
/// draw it into screenshots the same way.
struct AdDisplay {
  bool banner_visible = false;
  std::string banner_unit;
  enum class Fullscreen { none, interstitial, rewarded } fullscreen = Fullscreen::none;
  std::string fullscreen_unit;
  float rewarded_seconds_left = 0.0f;  ///< countdown until the reward is granted
  bool reward_granted = false;
};

class Sdk {
 public:
  virtual ~Sdk() = default;
  virtual AdDisplay display() const { return {}; }
  /// The player pressed the close button of the full-screen advert.
  virtual void close_fullscreen() {}
};

}  // namespace engine::ads
