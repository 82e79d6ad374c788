/*
 * Passes button steps on to the shared advert service and counts how rewarded adverts turn out.
 * Requests to the service are dropped when none exists. Only the rewarded request brings an answer
 * back: its two callbacks raise a counter and rewrite the matching label.
 */
#include "game/ads/ads_calling_script.h"

#include "engine/data/settings.h"
#include "engine/scene/engine.h"
#include "game/ads/mob_ads_network.h"

namespace game {

AdsCallingScript* AdsCallingScript::instance = nullptr;

AdsCallingScript::~AdsCallingScript() {
  // A panel that started later has taken over `instance`, so an older one must leave it alone.
  if (instance == this) instance = nullptr;
}

void AdsCallingScript::read_settings(engine::Settings& s) {
  s.read("successCount", successCount);
  s.read("failCOunt", failCOunt);
}

const engine::StepTable* AdsCallingScript::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&AdsCallingScript::InitializeAds>("InitializeAds"),
      engine::step<&AdsCallingScript::ShowIntersitial>("ShowIntersitial"),
      engine::step<&AdsCallingScript::ShowBanner>("ShowBanner"),
      engine::step<&AdsCallingScript::HideBanner>("HideBanner"),
      engine::step<&AdsCallingScript::ShowRewardedAd>("ShowRewardedAd"),
      engine::step<&AdsCallingScript::RewardSuccessfull>("RewardSuccessfull"),
      engine::step<&AdsCallingScript::RewardFailed>("RewardFailed"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void AdsCallingScript::start() {
  instance = this;
}

void AdsCallingScript::show_in(const engine::ObjectRef& label, const std::string& text) const {
  // A label reference that leads to no object, or to one without text, is skipped.
  engine::SceneObject* o = label.get(engine());
  if (o && o->text()) o->text()->text = text;
}

void AdsCallingScript::InitializeAds() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
  // The labels go to zero but the counters do not: after three rewards the label is set to "0",
  // and the next reward makes it "4".
  show_in(successCount, "0");
  show_in(failCOunt, "0");
}

void AdsCallingScript::ShowIntersitial() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}

void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
  if (!MobAdsNetwork::instance) return;
  // Holds no ownership, so the token expires with the panel and a late outcome is dropped before
  // `this` is touched.
  const std::weak_ptr<const bool> alive = alive_;
  MobAdsNetwork::instance->ShowRewardedAd(
      [this, alive] {
        if (!alive.expired()) RewardSuccessfull();
      },
      [this, alive] {
        if (!alive.expired()) RewardFailed();
      });
}

void AdsCallingScript::RewardSuccessfull() {
  success += 1;
  show_in(successCount, std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
  fails += 1;
  show_in(failCOunt, std::to_string(fails));
}

}  // namespace game
