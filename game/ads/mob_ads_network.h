#pragma once
// The game's single advert service (being built: the calls the rest of the game makes are fixed here).

#include <functional>

#include "engine/scene/component.h"

namespace game {

class MobAdsNetwork : public engine::Component {
 public:
  std::string_view class_name() const override { return "MobAdsNetwork"; }

  /// The surviving service, or nullptr.
  static MobAdsNetwork* instance;

  void InitializeAds();
  void ShowInterstitial();
  void showBanner();
  void HideBanner();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void RateUs();
};

}  // namespace game
