#pragma once
// The game's single advert service. It lives on an object made persistent by the first copy, so one
// instance serves the whole run; a later copy destroys its object as it is created. Once the
// player's consent is known it initialises the advertising SDK, then keeps a banner, an
// interstitial and a rewarded advert loaded, rotating through the interstitial identifiers, and
// shows them on request. Every SDK event is answered with a log line; nothing is shown to the
// player on failure.
//
// Failed loads: the first failure of a format is retried at once (the interstitial with the next
// identifier, the rewarded advert with the same); each further failure in a row waits twice as long
// as the last, from 1 s up to 64 s of real time, and an advert that arrives starts over. With no
// interstitial identifiers no interstitial is loaded (said once in the log).
//
// The SDK is the engine's (engine.ads()); a run without one loads and shows nothing. Its events and
// completions arrive on the game thread between frames.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/sdk.h"
#include "engine/scene/component.h"
#include "game/ads/package_name.h"
#include "game/ads/retry_backoff.h"

namespace game {

class MobAdsNetwork : public engine::Component {
 public:
  using Sender = engine::ads::Ad;
  using Args = engine::ads::EventArgs;

  ~MobAdsNetwork() override;
  std::string_view class_name() const override { return "MobAdsNetwork"; }
  void read_settings(engine::Settings& s) override;
  const engine::StepTable* step_table() const override;
  void awake() override;
  void start() override;
  void update() override;

  // Fields, as scene data names them.
  std::string BannerID{engine::ads::test_unit::banner};
  std::string RewardedVideoId{engine::ads::test_unit::rewarded};
  std::string PackageName{game_package_name};  ///< scene data may name another (or none)
  std::vector<std::string> InterstitialIds;
  /// Index into InterstitialIds of the interstitial last requested: -1 until initialisation is
  /// done.
  int interstitialCounter = -1;
  /// The current SDK advert objects, or none. Class-wide; the surviving service drops them when it
  /// goes.
  static std::shared_ptr<engine::ads::BannerView> bannerView;
  static std::shared_ptr<engine::ads::InterstitialAd> interstitial;
  static std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  static std::string outputMessage;  ///< set through SetOutputMessage; nothing reads it
  bool initialized = false;          ///< the SDK has reported that initialisation is complete
  bool consentSet = false,
       initializedCalled = false;  ///< kept for scene data; no operation uses them
  /// Which formats are loaded once initialisation completes.
  bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
  /// The surviving service, or nullptr.
  static MobAdsNetwork* instance;
  /// The callbacks of the rewarded show in progress.
  std::function<void()> successAction, failAction;

  static void SetOutputMessage(std::string message) { outputMessage = std::move(message); }

  void InitializeAds();
  engine::ads::AdRequest CreateAdRequest() const;
  void loadBanner();
  void showBanner();
  void HideBanner();
  /// Loads the interstitial with identifier `id`; an index out of range moves the rotation on
  /// instead.
  void LoadInterstitial(int id);
  /// Loads the next identifier of the rotation, wrapping to the first after the last.
  void LoadInterstitial();
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  /// Shows the rewarded advert if one is loaded; `Fail` runs when none can be shown.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void RemoveRewardedEvents();
  /// Opens the game's page in the store; a package name of invalid form opens nothing (error line).
  void RateUs();

  // SDK event handlers. Banner:
  void HandleAdLoaded(Sender& sender, const Args& args);
  void HandleAdFailedToLoad(Sender& sender, const Args& args);
  void HandleAdOpened(Sender& sender, const Args& args);
  void HandleAdClosed(Sender& sender, const Args& args);
  void HandleAdLeftApplication(Sender& sender, const Args& args);
  // Interstitial:
  void HandleInterstitialLoaded(Sender& sender, const Args& args);
  void HandleInterstitialFailedToLoad(Sender& sender, const Args& args);
  void HandleInterstitialOpened(Sender& sender, const Args& args);
  void HandleInterstitialClosed(Sender& sender, const Args& args);
  void HandleInterstitialLeftApplication(Sender& sender, const Args& args);
  // Rewarded:
  void HandleRewardedAdLoaded(Sender& sender, const Args& args);
  void HandleRewardedAdFailedToLoad(Sender& sender, const Args& args);
  void HandleRewardedAdOpening(Sender& sender, const Args& args);
  void HandleRewardedAdFailedToShow(Sender& sender, const Args& args);
  void HandleRewardedAdClosed(Sender& sender, const Args& args);
  void OnSuccess(Sender& sender, const Args& args);

  /// Waiting retries of failed loads (see the top of this file).
  const RetryBackoff& interstitial_backoff() const { return interstitial_retry_; }
  const RetryBackoff& rewarded_backoff() const { return rewarded_retry_; }

 private:
  void on_initialized();
  void subscribe_interstitial_events();
  void unsubscribe_interstitial_events();
  /// Remembers an advert object that carries this service's handlers, to take them off when it
  /// goes.
  void remember(const std::shared_ptr<engine::ads::Ad>& ad);
  double real_now() const;

  RetryBackoff interstitial_retry_;
  RetryBackoff rewarded_retry_;
  bool reported_no_interstitial_ids_ = false;
  std::vector<std::weak_ptr<engine::ads::Ad>> handled_;
  /// Watched by the SDK's completion callback, which may outlive this component.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace game
