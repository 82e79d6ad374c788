/*
 * Takes each advert format through the same steps: create an SDK object, subscribe handlers, load
 * it and show it on request. The SDK's completion callback starts the first loads. Interstitial
 * and rewarded adverts are replaced once they fail or close, while the banner stays until it is
 * loaded anew. A failure handler either loads again at once or leaves a retry time that `update`
 * polls. The current adverts are class-wide pointers, so a handler takes its subscriptions off the
 * old object before it asks for a new one.
 */
#include "game/ads/mob_ads_network.h"

#include "engine/core/platform_services.h"
#include "engine/data/settings.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/engine.h"
#include "game/ads/package_name.h"

namespace game {

namespace {
constexpr std::string_view consent_key = "ConsentSet";

/// Runs a callback through a copy: it may start another show, which replaces the one it came from.
void run_callback(const std::function<void()>& action) {
  if (!action) return;
  const std::function<void()> copy = action;
  copy();
}

// A missing store counts as no consent, and so does any stored value other than 1.
bool consent_given(const engine::PreferenceStore* prefs) {
  return prefs && prefs->get(consent_key) == 1;
}
}  // namespace

MobAdsNetwork* MobAdsNetwork::instance = nullptr;
std::shared_ptr<engine::ads::BannerView> MobAdsNetwork::bannerView;
std::shared_ptr<engine::ads::InterstitialAd> MobAdsNetwork::interstitial;
std::shared_ptr<engine::ads::RewardedAd> MobAdsNetwork::rewardedAd;
std::string MobAdsNetwork::outputMessage;

MobAdsNetwork::~MobAdsNetwork() {
  // Advert objects may outlive the service (the SDK holds them): they must not call into it.
  for (const auto& weak : handled_) {
    if (auto ad = weak.lock()) ad->unsubscribe_all(this);
  }
  // A duplicate that `awake` turned away was not the registered instance, so its destruction
  // leaves the survivor's adverts in place.
  if (instance == this) {
    instance = nullptr;
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
  }
}

void MobAdsNetwork::read_settings(engine::Settings& s) {
  s.read("BannerID", BannerID);
  s.read("RewardedVideoId", RewardedVideoId);
  s.read("PackageName", PackageName);
  s.read("InterstitialIds", InterstitialIds);
  s.read("bannerUsed", bannerUsed);
  s.read("intersitialUsed", intersitialUsed);
  s.read("rewardedAdUsed", rewardedAdUsed);
}

const engine::StepTable* MobAdsNetwork::step_table() const {
  static constexpr engine::StepEntry steps[] = {
      engine::step<&MobAdsNetwork::InitializeAds>("InitializeAds"),
      engine::step<&MobAdsNetwork::showBanner>("showBanner"),
      engine::step<&MobAdsNetwork::HideBanner>("HideBanner"),
      engine::step<&MobAdsNetwork::ShowInterstitial>("ShowInterstitial"),
      engine::step<&MobAdsNetwork::RateUs>("RateUs"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

void MobAdsNetwork::awake() {
  if (instance == nullptr) {
    engine().make_persistent(object());
    instance = this;
  } else {
    // Nothing of this component is used after the call, as destroying its object takes the
    // component with it.
    engine().destroy_immediate(object());
  }
}

void MobAdsNetwork::start() {
  if (instance && instance->initialized) return;
  if (PackageName.empty()) {
    engine().log().error("Enter a valid package name in the scene settings!");
    return;
  }
  engine().log().info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::update() {
  // Retry times are compared with real time, the same clock the failure handlers pass to `fail`. A
  // due interstitial moves on to the next identifier; a rewarded advert asks for its one
  // identifier again.
  const double now = real_now();
  if (interstitial_retry_.due(now)) LoadInterstitial();
  if (rewarded_retry_.due(now)) CreateAndLoadRewardedAd();
}

double MobAdsNetwork::real_now() const {
  return engine().clock().real_time();
}

void MobAdsNetwork::remember(const std::shared_ptr<engine::ads::Ad>& ad) {
  // Each replacement adds an entry, so expired ones are dropped first to keep the list from
  // growing over a long run.
  std::erase_if(handled_, [](const auto& weak) { return weak.expired(); });
  handled_.push_back(ad);
}

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  engine::ads::Sdk* sdk = engine().ads();
  if (!sdk) return;
  sdk->set_mediation_consent(consent_given(engine().prefs()));
  sdk->initialize([this, alive = std::weak_ptr<const bool>(alive_)] {
    if (!alive.expired()) on_initialized();
  });
}

void MobAdsNetwork::on_initialized() {
  initialized = true;
  // Loading by index leaves the counter alone, so it is set to 0 below to match. With three
  // identifiers the next rotation then asks for index 1; left at -1 it would ask for index 0
  // again.
  if (intersitialUsed) LoadInterstitial(0);
  if (bannerUsed) loadBanner();
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  interstitialCounter = 0;
  if (engine::ads::Sdk* sdk = engine().ads()) sdk->set_ios_app_pause_on_background(true);
}

engine::ads::AdRequest MobAdsNetwork::CreateAdRequest() const {
  const engine::PreferenceStore* prefs = engine().prefs();
  // No store and no stored value both read as 0, which leads to the restricted request. Consent is
  // read afresh for each request, so a change applies from the next load.
  const int consent = prefs ? prefs->get_or(consent_key, 0) : 0;
  engine::ads::AdRequestBuilder builder;
  builder.add_keyword("game");
  if (consent != 1) builder.add_extra("npa", "1");  // non-personalised adverts only
  return builder.build();
}

// Banner.

void MobAdsNetwork::loadBanner() {
  engine::ads::Sdk* sdk = engine().ads();
  if (!sdk) return;
  // The old banner goes before its replacement is made, so that two do not share the top of the
  // screen.
  if (bannerView) bannerView->destroy();
  bannerView = sdk->create_banner(BannerID, engine::ads::BannerSize::smart_full_width,
                                  engine::ads::BannerPosition::top);
  if (!bannerView) return;
  remember(bannerView);
  bannerView->loaded.subscribe<&MobAdsNetwork::HandleAdLoaded>(*this);
  bannerView->failed_to_load.subscribe<&MobAdsNetwork::HandleAdFailedToLoad>(*this);
  bannerView->opening.subscribe<&MobAdsNetwork::HandleAdOpened>(*this);
  bannerView->closed.subscribe<&MobAdsNetwork::HandleAdClosed>(*this);
  bannerView->left_application.subscribe<&MobAdsNetwork::HandleAdLeftApplication>(*this);
  // Handlers are in place before the load begins, so its outcome cannot arrive unheard.
  bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
  if (bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
  if (bannerView) bannerView->hide();
}

void MobAdsNetwork::HandleAdLoaded(Sender&, const Args&) {
  engine().log().info("HandleAdLoaded event received");
}

// A failed banner is only logged: it has no retry here and its handlers stay on, unlike the other
// two formats.
void MobAdsNetwork::HandleAdFailedToLoad(Sender&, const Args& args) {
  engine().log().info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void MobAdsNetwork::HandleAdOpened(Sender&, const Args&) {
  engine().log().info("HandleAdOpened event received");
}

void MobAdsNetwork::HandleAdClosed(Sender&, const Args&) {
  engine().log().info("HandleAdClosed event received");
}

void MobAdsNetwork::HandleAdLeftApplication(Sender&, const Args&) {
  engine().log().info("HandleAdLeftApplication event received");
}

// Interstitial.

void MobAdsNetwork::LoadInterstitial(int id) {
  // The empty list is handled before the range test. Otherwise every index would be out of range
  // and the two overloads would call each other without end.
  if (InterstitialIds.empty()) {
    if (!reported_no_interstitial_ids_) {
      reported_no_interstitial_ids_ = true;
      engine().log().info(
          "No interstitial identifiers are set in the scene settings: no interstitial is loaded");
    }
    return;
  }
  // With three identifiers and the counter at 0, an `id` of 7 is not clamped: the rotation moves
  // on and loads index 1.
  if (id < 0 || static_cast<std::size_t>(id) >= InterstitialIds.size()) {
    LoadInterstitial();
    return;
  }
  engine::ads::Sdk* sdk = engine().ads();
  if (!sdk) return;
  // A load asked for now takes the place of a retry that waits.
  interstitial_retry_.retry_at.reset();
  if (interstitial) interstitial->destroy();
  interstitial = sdk->create_interstitial(InterstitialIds[static_cast<std::size_t>(id)]);
  if (!interstitial) return;
  remember(interstitial);
  subscribe_interstitial_events();
  interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  if (InterstitialIds.empty()) {
    LoadInterstitial(0);  // says why nothing loads
    return;
  }
  // With three identifiers the counter runs 0, 1, 2, then reaches 3 and wraps to 0. A single
  // identifier wraps to itself each time.
  interstitialCounter += 1;
  if (interstitialCounter < 0 ||
      static_cast<std::size_t>(interstitialCounter) >= InterstitialIds.size()) {
    interstitialCounter = 0;
  }
  LoadInterstitial(interstitialCounter);
}

void MobAdsNetwork::ShowInterstitial() {
  // A request made before the advert has arrived is dropped, not queued.
  if (interstitial && interstitial->is_loaded()) interstitial->show();
}

// Every handler added here needs its counterpart in `unsubscribe_interstitial_events`, or a
// replaced advert could go on reporting to the service.
void MobAdsNetwork::subscribe_interstitial_events() {
  interstitial->loaded.subscribe<&MobAdsNetwork::HandleInterstitialLoaded>(*this);
  interstitial->failed_to_load.subscribe<&MobAdsNetwork::HandleInterstitialFailedToLoad>(*this);
  interstitial->opening.subscribe<&MobAdsNetwork::HandleInterstitialOpened>(*this);
  interstitial->closed.subscribe<&MobAdsNetwork::HandleInterstitialClosed>(*this);
  interstitial->left_application.subscribe<&MobAdsNetwork::HandleInterstitialLeftApplication>(
      *this);
}

void MobAdsNetwork::unsubscribe_interstitial_events() {
  // Works on the current `interstitial`, so it must run before a load puts a new object there.
  if (!interstitial) return;
  interstitial->loaded.unsubscribe<&MobAdsNetwork::HandleInterstitialLoaded>(*this);
  interstitial->failed_to_load.unsubscribe<&MobAdsNetwork::HandleInterstitialFailedToLoad>(*this);
  interstitial->opening.unsubscribe<&MobAdsNetwork::HandleInterstitialOpened>(*this);
  interstitial->closed.unsubscribe<&MobAdsNetwork::HandleInterstitialClosed>(*this);
  interstitial->left_application.unsubscribe<&MobAdsNetwork::HandleInterstitialLeftApplication>(
      *this);
}

void MobAdsNetwork::HandleInterstitialLoaded(Sender&, const Args&) {
  interstitial_retry_.succeed();
  engine().log().info("HandleInterstitialLoaded event received");
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(Sender&, const Args& args) {
  engine().log().info("HandleInterstitialFailedToLoad event received with message: " +
                      args.message);
  unsubscribe_interstitial_events();
  // `fail` records the failure and answers whether to load now; when it says no, `update` makes
  // the attempt once the wait is over.
  if (interstitial_retry_.fail(real_now())) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialOpened(Sender&, const Args&) {
  engine().log().info("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialClosed(Sender&, const Args&) {
  engine().log().info("HandleInterstitialClosed event received");
  unsubscribe_interstitial_events();
  LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication(Sender&, const Args&) {
  engine().log().info("HandleInterstitialLeftApplication event received");
}

// Rewarded.

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  engine::ads::Sdk* sdk = engine().ads();
  if (!sdk) return;
  rewarded_retry_.retry_at.reset();
  // The previous object is replaced, not destroyed: its handlers were taken off before.
  rewardedAd = sdk->create_rewarded(RewardedVideoId);
  if (!rewardedAd) return;
  remember(rewardedAd);
  rewardedAd->loaded.subscribe<&MobAdsNetwork::HandleRewardedAdLoaded>(*this);
  rewardedAd->failed_to_load.subscribe<&MobAdsNetwork::HandleRewardedAdFailedToLoad>(*this);
  rewardedAd->opening.subscribe<&MobAdsNetwork::HandleRewardedAdOpening>(*this);
  rewardedAd->failed_to_show.subscribe<&MobAdsNetwork::HandleRewardedAdFailedToShow>(*this);
  rewardedAd->earned_reward.subscribe<&MobAdsNetwork::OnSuccess>(*this);
  rewardedAd->closed.subscribe<&MobAdsNetwork::HandleRewardedAdClosed>(*this);
  rewardedAd->load(CreateAdRequest());
}

// Handlers come off the current object, so callers do this before creating the next. Done later,
// it would strip the new advert and leave the old one subscribed.
void MobAdsNetwork::RemoveRewardedEvents() {
  if (!rewardedAd) return;
  rewardedAd->loaded.unsubscribe<&MobAdsNetwork::HandleRewardedAdLoaded>(*this);
  rewardedAd->failed_to_load.unsubscribe<&MobAdsNetwork::HandleRewardedAdFailedToLoad>(*this);
  rewardedAd->opening.unsubscribe<&MobAdsNetwork::HandleRewardedAdOpening>(*this);
  rewardedAd->failed_to_show.unsubscribe<&MobAdsNetwork::HandleRewardedAdFailedToShow>(*this);
  rewardedAd->earned_reward.unsubscribe<&MobAdsNetwork::OnSuccess>(*this);
  rewardedAd->closed.unsubscribe<&MobAdsNetwork::HandleRewardedAdClosed>(*this);
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  if (!rewardedAd) {
    run_callback(Fail);
    return;
  }
  // Stored before `show`, because the reward and failure events look for them here. They replace
  // those of an earlier request.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (rewardedAd->is_loaded()) {
    rewardedAd->show();
    return;
  }
  run_callback(failAction);
  engine().log().info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::HandleRewardedAdLoaded(Sender&, const Args&) {
  rewarded_retry_.succeed();
  engine().log().info("RewardedAdLoaded event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(Sender&, const Args& args) {
  // A failed load does not run `failAction`: that answers a show, and a request made meanwhile
  // gets its answer in `ShowRewardedAd`.
  RemoveRewardedEvents();
  if (rewarded_retry_.fail(real_now())) CreateAndLoadRewardedAd();
  engine().log().info("RewardedAdFailedToLoad event received with message: " + args.message);
}

void MobAdsNetwork::HandleRewardedAdOpening(Sender&, const Args&) {
  engine().log().info("RewardedAdOpening event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(Sender&, const Args& args) {
  RemoveRewardedEvents();
  run_callback(failAction);
  CreateAndLoadRewardedAd();
  engine().log().info("RewardedAdFailedToShow event received with message: " + args.message);
}

void MobAdsNetwork::OnSuccess(Sender&, const Args&) {
  // Earning the reward does not end the show: the handlers stay on until the closed event, which
  // brings the replacement.
  run_callback(successAction);
}

// Closing runs neither callback, as the reward is reported by its own event.
void MobAdsNetwork::HandleRewardedAdClosed(Sender&, const Args&) {
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  engine().log().info("RewardedAdClosed event received");
}

// The store.

void MobAdsNetwork::RateUs() {
  // Only a name that yields a link reaches the platform; a rejected one is quoted in the log.
  const auto link = store_link(PackageName);
  if (!link) {
    engine().log().error("Not opening the store page: \"" + PackageName +
                         "\" is not a valid package name");
    return;
  }
  engine().platform().open_url(*link);
}

}  // namespace game
