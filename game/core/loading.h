#pragma once
// The loading bars. `LoadingBar` is the between-scene loading screen: it counts its visits, shows
// an ordinary picture or one announcing an advert, fills its bar, asks for an interstitial on every
// third visit once the bar is past 45 %, and opens the scene the game recorded when the bar is
// full. `Loading` only fills its bar and logs when it passes 45 %; it opens nothing.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace game {

/// The share of the bar after which the advert decision falls.
inline constexpr float loading_advert_fill = 0.45f;

/// What both bars share: an amount that fills at `Speed` a second up to `TargetAmount`, shown on
/// the bar image as a fill of amount / 100 (whatever the target is).
class LoadingFill : public engine::Component {
 public:
  void read_settings(engine::Settings& s) override;

  engine::ObjectRef loadingBarImage;  ///< the object whose sprite's fill shows the amount
  float TargetAmount = 100.0f;
  float Speed = 30.0f;  ///< amount units a second of game time
  float CurrentAmount = 0.0f;

 protected:
  /// Fills by this frame's share while below the target and shows it; false once the target is
  /// reached (nothing changes then).
  bool fill_step();
  float fill_amount() const { return CurrentAmount / 100.0f; }
};

class Loading : public LoadingFill {
 public:
  std::string_view class_name() const override { return "Loading"; }
  void start() override;
  void update() override;

  bool once = false;
};

class LoadingBar : public LoadingFill {
 public:
  std::string_view class_name() const override { return "LoadingBar"; }
  void read_settings(engine::Settings& s) override;
  void start() override;
  void update() override;

  /// True while the bar must not move: before it starts, and once the next scene is asked for.
  bool chek = true;
  bool once = false;              ///< the advert decision of this visit is taken
  std::string load;               ///< picture of an ordinary visit
  std::string loadAd;             ///< picture of a visit after which an advert may follow
  engine::ObjectRef loadingtext;  ///< the object whose sprite shows `load` or `loadAd`
};

}  // namespace game
