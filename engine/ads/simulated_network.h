#pragma once
// The simulated test network: an advertising SDK that serves clearly marked test adverts without
// any network, answering on timers of real time, with a fill rate drawn from its own seeded
// generator, so a run under --seed repeats exactly. It writes one log line for each thing it is
// asked:
//   ads: init consent=true|false
//   ads: load banner|interstitial|rewarded UNIT keywords=game extras=npa=1   (or extras=none)
//   ads: show interstitial|rewarded UNIT
//
// Full-screen adverts: opening puts the advert in display() (the game is paused meanwhile by the
// frame loop); a rewarded advert counts down and grants its reward at zero. Headless, nobody is
// there to press the close button, so a simulated viewer closes a shown advert `close_seconds`
// after it opened; when it watches to the reward the countdown is 0.5 s shorter than that (at least
// 0), when it does not, it leaves 0.5 s before the reward would come. With a real player the
// countdown is `reward_countdown_seconds` and the advert stays until close_fullscreen().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/sdk.h"

namespace engine {
class Log;
}

namespace engine::ads {

struct SimulatedNetworkSettings {
  double init_seconds = 0.5;    ///< from initialize() until it completes
  double load_seconds = 0.5;    ///< from load() until the answer
  double fill = 1.0;            ///< share of loads that get an advert, 0 to 1
  double close_seconds = 2.0;   ///< simulated viewer: seconds from opening to closing
  bool watch_to_reward = true;  ///< simulated viewer: watches a rewarded advert to its reward
  double show_fail = 0.0;       ///< share of rewarded shows that fail to open, 0 to 1
  std::string fail_message = "No fill";   ///< message of a load that gets no advert
  bool simulated_viewer = true;           ///< false: a player closes full-screen adverts
  double reward_countdown_seconds = 5.0;  ///< a real player's rewarded countdown
  std::uint64_t seed = 1;                 ///< of the fill and show-failure draws
  /// When set and true at a load, the device has no network: the load fails with
  /// `offline_message`, as a real network's would, whatever the fill.
  std::function<bool()> offline;
  std::string offline_message = "Network error";
};

class SimulatedNetwork : public Sdk {
 public:
  /// Logs to `log`, which must outlive the network.
  SimulatedNetwork(SimulatedNetworkSettings settings, Log& log);
  /// Advert objects still held elsewhere stay safe to call and go quiet.
  ~SimulatedNetwork() override;

  void set_mediation_consent(bool consent) override { consent_ = consent; }
  void initialize(std::function<void()> on_complete) override;
  void set_ios_app_pause_on_background(bool pause) override { ios_pause_ = pause; }
  std::shared_ptr<BannerView> create_banner(std::string unit_id, BannerSize size,
                                            BannerPosition position) override;
  std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id) override;
  std::shared_ptr<RewardedAd> create_rewarded(std::string unit_id) override;
  void tick(double real_seconds) override;
  AdDisplay display() const override;
  void close_fullscreen() override { close_requested_ = true; }

  const SimulatedNetworkSettings& settings() const { return settings_; }
  /// Changes apply to what is asked from now on (a test turning the fill off and on).
  SimulatedNetworkSettings& settings() { return settings_; }
  /// True once an initialisation has completed.
  bool initialized() const { return initialized_; }
  bool ios_app_pause_on_background() const { return ios_pause_; }
  /// The network's own clock: the real seconds it has been ticked.
  double now() const { return now_; }

  /// The common state of one advert object; the objects themselves live in the source file.
  struct AdState {
    SimulatedNetwork* network = nullptr;  ///< none once the network has gone
    std::string unit;
    enum class Status { idle, loading, loaded, failed, shown, destroyed } status = Status::idle;
    std::uint64_t generation = 0;  ///< grows with every load and destroy: older answers are stale
    bool banner_shown = true;      ///< a banner appears when loaded unless hidden
  };
  // Called by the advert objects (on their own behalf, with themselves as `self`).
  void load(const std::shared_ptr<Ad>& self, AdState& state, const AdRequest& request);
  void show(const std::shared_ptr<Ad>& self, AdState& state);
  void destroy(const Ad& self, AdState& state);

 private:
  struct Timer {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::function<void()> action;
  };
  struct Showing {
    std::weak_ptr<Ad> ad;
    AdFormat format = AdFormat::interstitial;
    std::string unit;
    double reward_at = 0.0;
    bool reward_granted = false;
    bool withdrawn = false;  ///< destroyed while on screen: leaves at the next tick, silently
    std::uint64_t serial = 0;
  };
  struct Tracked {
    std::weak_ptr<Ad> ad;
    AdState* state = nullptr;  ///< valid while `ad` is alive
  };

  void after(double seconds, std::function<void()> action);
  void register_ad(const std::shared_ptr<Ad>& ad, AdState& state);
  /// Uniform in [0, 1).
  double draw();
  void fail_show(const std::shared_ptr<Ad>& self, std::string message);
  void open(const std::shared_ptr<Ad>& ad, const AdState& state);
  void close_showing();

  SimulatedNetworkSettings settings_;
  Log& log_;
  std::mt19937_64 random_;
  double now_ = 0.0;
  bool consent_ = false;
  bool initialized_ = false;
  bool ios_pause_ = false;
  bool close_requested_ = false;
  bool open_pending_ = false;
  std::uint64_t next_seq_ = 1;
  std::uint64_t next_show_ = 1;
  std::vector<Timer> timers_;
  std::vector<Tracked> ads_;  ///< in creation order
  std::optional<Showing> showing_;
};

/// The log text of a request: "keywords=game extras=npa=1" (lists joined by commas; "none" if
/// empty).
std::string describe_request(const AdRequest& request);

}  // namespace engine::ads
