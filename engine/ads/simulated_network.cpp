/*
 * Keeps adverts as state plus a list of timers on a clock that moves only in tick(). Load and show
 * requests change an advert's AdState and queue an action through after(); tick() later runs the
 * due actions, which raise the events, so handlers run outside the call that caused them. The
 * state lives inside the advert object, so a queued action locks its weak pointer before touching
 * the state. One full-screen advert at a time occupies showing_, and display() is worked out
 * afresh from that and the tracked banners.
 */
#include "engine/ads/simulated_network.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::ads {

namespace {

using Status = SimulatedNetwork::AdState::Status;

/// Timers due within this of the clock fire now: the clock is a sum of frame steps.
constexpr double time_tolerance = 1e-9;
/// How long before the close a watching viewer gets the reward, and how long after the close the
/// reward of a viewer who leaves early would have come.
constexpr double reward_margin_seconds = 0.5;

/// One advert object of the simulated network: the format's interface over the common state.
template <class Base>
class SimAd : public Base, public std::enable_shared_from_this<SimAd<Base>> {
 public:
  // The network is borrowed: its destructor clears this pointer in living adverts, so the calls
  // below that reach the network test it first.
  SimAd(SimulatedNetwork& network, std::string unit) {
    state_.network = &network;
    state_.unit = std::move(unit);
  }
  const std::string& unit_id() const override { return state_.unit; }
  void load(const AdRequest& request) override {
    if (state_.network) state_.network->load(this->shared_from_this(), state_, request);
  }
  bool is_loaded() const override { return state_.status == Status::loaded; }
  void show() override {
    if (state_.network) state_.network->show(this->shared_from_this(), state_);
  }
  void destroy() override {
    if (state_.network) {
      state_.network->destroy(*this, state_);
    } else {
      // With the network gone the status must still change here, or is_loaded() could stay true
      // after destroy().
      state_.status = Status::destroyed;
    }
  }
  SimulatedNetwork::AdState& state() { return state_; }

 protected:
  SimulatedNetwork::AdState state_;
};

class SimBanner final : public SimAd<BannerView> {
 public:
  SimBanner(SimulatedNetwork& network, std::string unit, BannerSize size, BannerPosition position)
      : SimAd(network, std::move(unit)), size_(size), position_(position) {}
  // Only the flag changes, and load() leaves it alone: a banner hidden while loading stays hidden
  // when its advert arrives.
  void hide() override { state_.banner_shown = false; }
  BannerSize size() const override { return size_; }
  BannerPosition position() const override { return position_; }

 private:
  BannerSize size_;
  BannerPosition position_;
};

using SimInterstitial = SimAd<InterstitialAd>;
using SimRewarded = SimAd<RewardedAd>;

std::string join(const std::vector<std::string>& parts) {
  if (parts.empty()) return "none";
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

}  // namespace

std::string describe_request(const AdRequest& request) {
  std::vector<std::string> extras;
  for (const auto& [key, value] : request.extras) extras.push_back(key + "=" + value);
  return "keywords=" + join(request.keywords) + " extras=" + join(extras);
}

// The generator is seeded from settings_, since the parameter has been moved from by then; this
// relies on settings_ being declared before random_.
SimulatedNetwork::SimulatedNetwork(SimulatedNetworkSettings settings, Log& log)
    : settings_(std::move(settings)), log_(log), random_(settings_.seed) {}

SimulatedNetwork::~SimulatedNetwork() {
  for (Tracked& t : ads_) {
    // The state is part of the advert object, so the pointer dangles once the advert has expired.
    if (!t.ad.expired()) t.state->network = nullptr;
  }
}

// A negative delay counts as zero. The sequence number orders timers due at the same moment and
// lets tick() leave out those set during it.
void SimulatedNetwork::after(double seconds, std::function<void()> action) {
  timers_.push_back(Timer{now_ + std::max(0.0, seconds), next_seq_++, std::move(action)});
}

double SimulatedNetwork::draw() {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the largest
  // result is just below 1, so rounding never yields 1.0.
  return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void SimulatedNetwork::register_ad(const std::shared_ptr<Ad>& ad, AdState& state) {
  // Dropping expired entries here keeps the list from growing with adverts long gone.
  std::erase_if(ads_, [](const Tracked& t) { return t.ad.expired(); });
  ads_.push_back(Tracked{ad, &state});
}

void SimulatedNetwork::initialize(std::function<void()> on_complete) {
  log_.info(std::string("ads: init consent=") + (consent_ ? "true" : "false"));
  after(settings_.init_seconds, [this, done = std::move(on_complete)] {
    // Set before the callback runs, so that the callback already sees initialized() as true.
    initialized_ = true;
    if (done) done();
  });
}

std::shared_ptr<BannerView> SimulatedNetwork::create_banner(std::string unit_id, BannerSize size,
                                                            BannerPosition position) {
  auto ad = std::make_shared<SimBanner>(*this, std::move(unit_id), size, position);
  register_ad(ad, ad->state());
  return ad;
}

std::shared_ptr<InterstitialAd> SimulatedNetwork::create_interstitial(std::string unit_id) {
  auto ad = std::make_shared<SimInterstitial>(*this, std::move(unit_id));
  register_ad(ad, ad->state());
  return ad;
}

std::shared_ptr<RewardedAd> SimulatedNetwork::create_rewarded(std::string unit_id) {
  auto ad = std::make_shared<SimRewarded>(*this, std::move(unit_id));
  register_ad(ad, ad->state());
  return ad;
}

void SimulatedNetwork::load(const std::shared_ptr<Ad>& self, AdState& state,
                            const AdRequest& request) {
  if (state.status == Status::destroyed) return;
  log_.info("ads: load " + std::string(format_name(self->format())) + " " + state.unit + " " +
            describe_request(request));
  state.status = Status::loading;
  // The timer keeps this number. If a second load raises it from 1 to 2, the first timer finds 2
  // instead of 1 and does nothing.
  const std::uint64_t generation = ++state.generation;
  // Drawn now, in the order of the requests, so the outcome does not depend on frame timing.
  const bool offline = settings_.offline && settings_.offline();
  // A number is drawn only when the fill lies strictly between 0 and 1 and the device is online;
  // other loads leave the random sequence where it was. With a fill of 0.25, a draw of 0.2 gets an
  // advert and 0.25 does not.
  const bool fills =
      !offline && (settings_.fill >= 1.0 || (settings_.fill > 0.0 && draw() < settings_.fill));
  after(settings_.load_seconds, [this, weak = std::weak_ptr<Ad>(self), &state, generation, fills,
                                 offline] {
    const std::shared_ptr<Ad> ad = weak.lock();  // keeps it alive while its handlers run
    if (!ad || state.generation != generation || state.status != Status::loading) return;
    if (fills) {
      // The status changes before the event, so a handler may call show() straight away.
      state.status = Status::loaded;
      ad->loaded.raise(*ad);
    } else {
      state.status = Status::failed;
      ad->failed_to_load.raise(
          *ad, EventArgs{.message = offline ? settings_.offline_message : settings_.fail_message});
    }
  });
}

void SimulatedNetwork::show(const std::shared_ptr<Ad>& self, AdState& state) {
  if (state.status == Status::destroyed) return;
  const AdFormat format = self->format();
  if (format == AdFormat::banner) {
    // This also works before the banner has loaded; display() needs both the flag and a loaded
    // status.
    state.banner_shown = true;
    return;
  }
  log_.info("ads: show " + std::string(format_name(format)) + " " + state.unit);
  if (state.status != Status::loaded) {
    // An interstitial is refused silently, as it has no failed_to_show event.
    if (format == AdFormat::rewarded) fail_show(self, "The advert is not loaded yet");
    return;
  }
  // open_pending_ covers the gap between an accepted show and its opening, when showing_ is still
  // empty. A refused advert stays loaded and can be shown later.
  if (showing_ || open_pending_) {
    if (format == AdFormat::rewarded) fail_show(self, "Another advert is on screen");
    return;
  }
  // Set before the failure draw, so a failed show uses up the advert too and a new load is needed.
  state.status = Status::shown;
  if (format == AdFormat::rewarded && settings_.show_fail > 0.0 && draw() < settings_.show_fail) {
    fail_show(self, "The advert could not be shown");
    return;
  }
  open_pending_ = true;
  after(0.0, [this, weak = std::weak_ptr<Ad>(self), &state] {
    // Cleared even if the advert has died meanwhile, otherwise later shows would be refused for
    // good.
    open_pending_ = false;
    const std::shared_ptr<Ad> ad = weak.lock();
    if (ad && state.status != Status::destroyed) open(ad, state);
  });
}

void SimulatedNetwork::fail_show(const std::shared_ptr<Ad>& self, std::string message) {
  after(0.0, [weak = std::weak_ptr<Ad>(self), message = std::move(message)] {
    const std::shared_ptr<Ad> ad = weak.lock();
    // An expired advert gives a null pointer, which the cast passes on as null, so nothing is
    // raised.
    if (auto* rewarded = dynamic_cast<RewardedAd*>(ad.get())) {
      rewarded->failed_to_show.raise(*rewarded, EventArgs{.message = message});
    }
  });
}

void SimulatedNetwork::open(const std::shared_ptr<Ad>& ad, const AdState& state) {
  Showing s;
  s.ad = ad;
  s.format = ad->format();
  s.unit = state.unit;
  s.serial = next_show_++;
  const double close = settings_.close_seconds;
  double countdown = settings_.reward_countdown_seconds;
  if (settings_.simulated_viewer) {
    // With a close at 2.0 s, a watching viewer is rewarded at 1.5 s. One who leaves early has a
    // countdown of 2.5 s, and by then the advert is closed.
    countdown = settings_.watch_to_reward ? std::max(0.0, close - reward_margin_seconds)
                                          : close + reward_margin_seconds;
  }
  s.reward_at = now_ + countdown;
  const std::uint64_t serial = s.serial;
  // Stored before the event, so a handler that calls destroy() finds the showing and marks it
  // withdrawn.
  showing_ = std::move(s);
  ad->opening.raise(*ad);

  if (ad->format() == AdFormat::rewarded) {
    // Queued before the close timer: if both fall due together, the lower sequence number lets the
    // reward come first. The serial stops a leftover timer from rewarding a later advert.
    after(countdown, [this, serial] {
      if (!showing_ || showing_->serial != serial || showing_->withdrawn) return;
      showing_->reward_granted = true;
      const std::shared_ptr<Ad> shown = showing_->ad.lock();
      if (auto* rewarded = dynamic_cast<RewardedAd*>(shown.get())) {
        rewarded->earned_reward.raise(
            *rewarded, EventArgs{.reward_type = "test reward", .reward_amount = 1.0});
      }
    });
  }
  if (settings_.simulated_viewer) {
    after(close, [this, serial] {
      if (showing_ && showing_->serial == serial) close_showing();
    });
  }
}

void SimulatedNetwork::close_showing() {
  if (!showing_) return;
  const Showing s = std::move(*showing_);
  // Emptied before the event is raised, so a closed handler can show another loaded advert at
  // once.
  showing_.reset();
  if (s.withdrawn) return;
  if (const std::shared_ptr<Ad> ad = s.ad.lock()) ad->closed.raise(*ad);
}

void SimulatedNetwork::destroy(const Ad& self, AdState& state) {
  state.status = Status::destroyed;
  // Makes the answer of a load still in flight stale.
  ++state.generation;
  // The entry is only marked, so it leaves display() at once but still blocks other full-screen
  // shows until the next tick.
  if (showing_ && showing_->ad.lock().get() == &self) showing_->withdrawn = true;
}

void SimulatedNetwork::tick(double real_seconds) {
  now_ += std::max(0.0, real_seconds);
  if (showing_ && showing_->withdrawn) showing_.reset();
  // Handled before the timers, so a close wins over a reward due in the same tick. The request is
  // used up even with nothing on screen and cannot close an advert that opens later.
  if (close_requested_) {
    close_requested_ = false;
    close_showing();
  }
  // Only timers set before this tick: what a handler asks for now answers at the next tick at the
  // earliest, so a zero delay cannot make a tick run without end.
  const std::uint64_t bound = next_seq_;
  // Each round searches afresh for the earliest due timer, because an action may add timers and
  // invalidate iterators. After a tick of 0.6 s, a timer due at 0.3 runs before one due at 0.5,
  // and both see the clock at 0.6.
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->seq >= bound || it->due > now_ + time_tolerance) continue;
      if (next == timers_.end() || it->due < next->due ||
          (it->due == next->due && it->seq < next->seq)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    // Moved out and erased before it runs, since the action may itself grow timers_.
    const std::function<void()> action = std::move(next->action);
    timers_.erase(next);
    action();
  }
}

AdDisplay SimulatedNetwork::display() const {
  AdDisplay d;
  // Searched from the newest, so the banner created last wins when several could show. A banner
  // being reloaded is skipped until its new advert arrives.
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
    const std::shared_ptr<Ad> ad = it->ad.lock();
    if (!ad || ad->format() != AdFormat::banner) continue;
    const AdState& s = *it->state;
    if (s.status == Status::loaded && s.banner_shown) {
      d.banner_visible = true;
      d.banner_unit = s.unit;
      break;
    }
  }
  if (showing_ && !showing_->withdrawn) {
    d.fullscreen = showing_->format == AdFormat::rewarded ? AdDisplay::Fullscreen::rewarded
                                                          : AdDisplay::Fullscreen::interstitial;
    d.fullscreen_unit = showing_->unit;
    if (showing_->format == AdFormat::rewarded) {
      d.rewarded_seconds_left = static_cast<float>(std::max(0.0, showing_->reward_at - now_));
      d.reward_granted = showing_->reward_granted;
    }
  }
  return d;
}

}  // namespace engine::ads
