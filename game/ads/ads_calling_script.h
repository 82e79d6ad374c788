#pragma once
// The advert test panel: buttons wired in scene data call its steps, which exercise the advert
// service, and two text labels count the outcomes of rewarded adverts.

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace game {

class AdsCallingScript : public engine::Component {
 public:
  ~AdsCallingScript() override;
  std::string_view class_name() const override { return "AdsCallingScript"; }
  void read_settings(engine::Settings& s) override;
  const engine::StepTable* step_table() const override;
  void start() override;

  /// The panel, set when it starts.
  static AdsCallingScript* instance;
  int success = 0;                 ///< rewarded adverts that granted their reward
  int fails = 0;                   ///< rewarded shows that failed
  engine::ObjectRef successCount;  ///< the text label showing `success`
  engine::ObjectRef failCOunt;     ///< the text label showing `fails`

  /// Initialises the advert service and shows "0" in both labels (the counters keep their values).
  void InitializeAds();
  void ShowIntersitial();
  void ShowBanner();
  void HideBanner();
  /// Asks for a rewarded advert; its outcome lands in RewardSuccessfull or RewardFailed.
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();

 private:
  void show_in(const engine::ObjectRef& label, const std::string& text) const;
  /// Watched by the callbacks handed to the service, which may outlive the panel.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

/// A component of the advertising part with no behaviour: scene data may carry it; it does nothing.
class AdsPlaceholder : public engine::Component {
 public:
  std::string_view class_name() const override { return "AdsPlaceholder"; }
};

}  // namespace game
