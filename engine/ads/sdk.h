#pragma once
// The advertising SDK the advert service talks to. The game sees only this interface; the simulated
// test network (engine/ads/simulated_network.h) is the one implementation here, and a real
// network's SDK plugs in behind the same calls later.
//
// Threading: everything runs on the game thread. Calls return at once; what the network answers
// (initialisation done, an advert loaded or not, opened, closed, rewarded) arrives later as the
// completion callback and the advert objects' events, all delivered from tick(), one at a time.
//
// The platform's part: the window backend draws display() over the game each frame and calls
// close_fullscreen() when the player presses the close button of a full-screen advert.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ad_formats.h"

namespace engine::ads {

/// The advert units every network answers with test adverts, for builds that set no units of their
/// own.
namespace test_unit {
inline constexpr std::string_view banner = "test/banner";
inline constexpr std::string_view interstitial = "test/interstitial";
inline constexpr std::string_view rewarded = "test/rewarded";
}  // namespace test_unit

/// What the advert network shows right now. The window backend draws it over the game; headless
/// runs draw it into screenshots the same way.
struct AdDisplay {
  bool banner_visible = false;  ///< a strip across the top of the screen
  std::string banner_unit;
  enum class Fullscreen { none, interstitial, rewarded } fullscreen = Fullscreen::none;
  std::string fullscreen_unit;
  float rewarded_seconds_left = 0.0f;  ///< countdown until the reward is granted
  bool reward_granted = false;
};

class Sdk {
 public:
  virtual ~Sdk() = default;

  /// The player's consent for the mediated network to personalise adverts (its GDPR flag). Read
  /// when initialisation starts; false until set.
  virtual void set_mediation_consent(bool consent) { (void)consent; }
  /// Starts initialising; `on_complete` runs from a later tick() once the network is ready. Every
  /// call starts an initialisation of its own and gets its own completion.
  virtual void initialize(std::function<void()> on_complete) { (void)on_complete; }
  /// Whether the app is paused while it is in the background on iOS (no effect elsewhere).
  virtual void set_ios_app_pause_on_background(bool pause) { (void)pause; }

  /// New advert objects for a unit. They load nothing until asked. nullptr: this SDK has no such
  /// format (the base has none, so a stand-in that only draws or counts need not make any).
  virtual std::shared_ptr<BannerView> create_banner(std::string unit_id, BannerSize size,
                                                    BannerPosition position) {
    (void)unit_id, (void)size, (void)position;
    return nullptr;
  }
  virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id) {
    (void)unit_id;
    return nullptr;
  }
  virtual std::shared_ptr<RewardedAd> create_rewarded(std::string unit_id) {
    (void)unit_id;
    return nullptr;
  }

  /// Advances the network by `real_seconds` of real time and delivers what has become due. Called
  /// once a frame, also while the game is paused behind a full-screen advert.
  virtual void tick(double real_seconds) { (void)real_seconds; }

  virtual AdDisplay display() const { return {}; }
  /// The player pressed the close button of the full-screen advert (it closes at the next tick).
  virtual void close_fullscreen() {}
};

}  // namespace engine::ads
