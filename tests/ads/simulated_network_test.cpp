// The simulated test network on its own: its timers, fill draws, log lines, full-screen adverts and
// the simulated viewer, ticked at 1/60 s as a headless run ticks it.

#include "engine/ads/simulated_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::ads::AdDisplay;
using engine::ads::AdRequestBuilder;
using engine::ads::EventArgs;
using engine::ads::SimulatedNetwork;
using engine::ads::SimulatedNetworkSettings;

// Steps the network by hand, one fixed tick at a time, and checks it from outside through three
// views: the events its adverts raise, the lines it logs and what display() reports. Net joins the
// network to its log and event list. Tests load or show an advert, tick, then compare, because
// load answers and full-screen changes arrive during a tick and not inside the call. Expected
// event strings therefore carry exact frame numbers, and one tick more or less in a test changes
// them.
constexpr double frame = 1.0 / 60.0;

/// A network with a log and a list of what its adverts raised, as "event@seconds".
struct Net {
  // Declared before the network, which is built with it and writes to it, so the log is
  // constructed first and destroyed last.
  engine::Log log;
  SimulatedNetwork network;
  std::vector<std::string> events;

  // Tests name just the settings they care about; the others keep their defaults.
  explicit Net(SimulatedNetworkSettings s = {}) : network(std::move(s), log) {}

  void ticks(int n) {
    for (int i = 0; i < n; ++i) network.tick(frame);
  }
  // Rounds to the nearest tick, so a product that lands just under a whole number doesn't lose
  // one: 0.5 s gives 30.5, cut to 30.
  void seconds(double s) { ticks(static_cast<int>(s * 60.0 + 0.5)); }
  // The handler keeps a pointer to this Net, which must stay where it is while its adverts can
  // still raise events. A message goes between name and time, as in "failed:No fill@30".
  void watch(engine::ads::Event& e, std::string name) {
    e.subscribe([this, name](engine::ads::Ad&, const EventArgs& a) {
      // The number after the @ is the network's clock in frames, rounded because adding up
      // sixtieths is not exact.
      events.push_back(name + (a.message.empty() ? "" : ":" + a.message) + "@" +
                       std::to_string(static_cast<int>(network.now() * 60.0 + 0.5)));
    });
  }
  void watch_all(engine::ads::RewardedAd& ad) {
    watch(ad.loaded, "loaded");
    watch(ad.failed_to_load, "failed");
    watch(ad.opening, "opening");
    watch(ad.failed_to_show, "failed_to_show");
    watch(ad.earned_reward, "reward");
    watch(ad.closed, "closed");
  }
  bool logged(const std::string& text) const { return log.contains(text); }
};

// The "npa" extra is present just for a request that is not personalised; a personalised one
// carries no extras at all.
engine::ads::AdRequest request(bool personalised) {
  AdRequestBuilder b;
  b.add_keyword("game");
  if (!personalised) b.add_extra("npa", "1");
  return b.build();
}

TEST(SimulatedNetwork, InitialisationCompletesAfterHalfASecondOfTicks) {
  Net n;
  int completions = 0;
  n.network.set_mediation_consent(true);
  n.network.initialize([&] { ++completions; });
  EXPECT_TRUE(n.logged("ads: init consent=true"));
  // 29 ticks are about 0.483 s, just short of the half second; the next one completes it.
  n.ticks(29);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(n.network.initialized());
  n.ticks(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(n.network.initialized());
}

TEST(SimulatedNetwork, EveryInitialiseGetsItsOwnCompletion) {
  Net n;
  int completions = 0;
  n.network.initialize([&] { ++completions; });
  n.ticks(10);
  n.network.initialize([&] { ++completions; });
  // The first call is due at tick 30 and the second, made at tick 10, at tick 40. These 30 ticks
  // end exactly there, so a completion that was merged or delayed would show in the count.
  n.ticks(30);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(n.log.lines().size(), 2u) << "one init line each";
  EXPECT_EQ(n.log.lines()[0].text, "ads: init consent=false");
}

TEST(SimulatedNetwork, LogsEachLoadWithItsKeywordsAndExtras) {
  struct Case {
    engine::ads::AdRequest request;
    std::string expected;
  };
  AdRequestBuilder two;
  // The keys are out of alphabetical order on purpose: the log must keep the order in which they
  // were added.
  two.add_keyword("game").add_keyword("food").add_extra("npa", "1").add_extra("a", "b");
  const std::vector<Case> cases = {
      {request(false), "ads: load rewarded r keywords=game extras=npa=1"},
      {request(true), "ads: load rewarded r keywords=game extras=none"},
      {two.build(), "ads: load rewarded r keywords=game,food extras=npa=1,a=b"},
      {AdRequestBuilder().build(), "ads: load rewarded r keywords=none extras=none"},
  };
  for (const Case& c : cases) {
    // A fresh network for each case, so that its log holds the one line under test.
    Net n;
    n.network.create_rewarded("r")->load(c.request);
    ASSERT_EQ(n.log.lines().size(), 1u);
    EXPECT_EQ(n.log.lines()[0].text, c.expected);
  }
}

TEST(SimulatedNetwork, ALoadAnswersAfterTheLoadTimeFilledOrNotAsTheFillSays) {
  struct Case {
    double fill;
    double load;
    std::string expected;
  };
  // With no load time the answer still waits for the first tick, hence "loaded@1".
  const std::vector<Case> cases = {
      {1.0, 0.5, "loaded@30"},
      {0.0, 0.5, "failed:No fill@30"},
      {1.0, 2.0, "loaded@120"},
      {1.0, 0.0, "loaded@1"},
  };
  for (const Case& c : cases) {
    Net n({.load_seconds = c.load, .fill = c.fill});
    auto ad = n.network.create_rewarded("r");
    n.watch_all(*ad);
    ad->load(request(false));
    // 180 ticks outlast the slowest case, which answers at 120, and leave room for a wrong second
    // answer to show.
    n.seconds(3);
    EXPECT_EQ(n.events, std::vector<std::string>{c.expected})
        << "fill " << c.fill << " load " << c.load;
    // The fills are exactly 1.0 or 0.0, so the equality is exact and no case depends on a draw.
    EXPECT_EQ(ad->is_loaded(), c.fill == 1.0);
  }
}

TEST(SimulatedNetwork, TheFailureMessageIsASetting) {
  Net n({.fill = 0.0, .fail_message = "Nothing to show"});
  auto ad = n.network.create_interstitial("i");
  std::string message;
  ad->failed_to_load.subscribe([&](engine::ads::Ad&, const EventArgs& a) { message = a.message; });
  ad->load(request(false));
  n.seconds(1);
  EXPECT_EQ(message, "Nothing to show");
}

/// Which of 200 loads filled, as a string of 1s and 0s.
std::string fill_pattern(std::uint64_t seed, double fill) {
  // All 200 loads share one network, so they draw from one seeded sequence. With no load time each
  // is answered by a single tick.
  Net n({.load_seconds = 0.0, .fill = fill, .seed = seed});
  std::string pattern;
  for (int i = 0; i < 200; ++i) {
    auto ad = n.network.create_interstitial("i");
    ad->load(request(false));
    n.ticks(1);
    pattern += ad->is_loaded() ? '1' : '0';
  }
  return pattern;
}

TEST(SimulatedNetwork, FillDrawsRepeatUnderTheSameSeedAndFollowTheFillRate) {
  const std::string a = fill_pattern(7, 0.5);
  EXPECT_EQ(a, fill_pattern(7, 0.5));
  EXPECT_NE(a, fill_pattern(8, 0.5));
  const auto filled = std::count(a.begin(), a.end(), '1');
  // Half of 200 is 100 with a standard deviation of about 7, so these bounds lie some four
  // deviations out. They check the rate without fixing the generator's exact output.
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
  const std::string low = fill_pattern(7, 0.1);
  // A fill of 0.1 expects about 20.
  EXPECT_LT(std::count(low.begin(), low.end(), '1'), 40);
}

TEST(SimulatedNetwork, ANewLoadReplacesTheOneInFlightAndDestroyDropsTheAnswer) {
  Net n;
  auto ad = n.network.create_rewarded("r");
  n.watch_all(*ad);
  ad->load(request(false));
  n.ticks(20);
  ad->load(request(false));
  n.seconds(1);
  // The second load starts at tick 20 and takes 30 ticks. Had the first survived, there would also
  // be an answer at 30.
  EXPECT_EQ(n.events, std::vector<std::string>{"loaded@50"});

  auto gone = n.network.create_rewarded("g");
  n.watch_all(*gone);
  // The first advert's "loaded" is still in the list that both adverts share.
  n.events.clear();
  gone->load(request(false));
  n.ticks(10);
  gone->destroy();
  n.seconds(1);
  EXPECT_TRUE(n.events.empty());
  EXPECT_FALSE(gone->is_loaded());
}

TEST(SimulatedNetwork, ShownInterstitialIsOnScreenUntilTheViewerClosesIt) {
  Net n({.close_seconds = 2.0});
  auto ad = n.network.create_interstitial("i1");
  std::vector<std::string> seen;
  ad->opening.subscribe([&](engine::ads::Ad&, const EventArgs&) { seen.push_back("opening"); });
  ad->closed.subscribe([&](engine::ads::Ad&, const EventArgs&) { seen.push_back("closed"); });
  ad->load(request(false));
  n.seconds(0.5);
  ASSERT_TRUE(ad->is_loaded());
  ad->show();
  EXPECT_TRUE(n.logged("ads: show interstitial i1"));
  // The load is used up by the call to show, before the advert has opened.
  EXPECT_FALSE(ad->is_loaded()) << "a full-screen advert shows once";
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::none) << "it opens at the tick";
  n.ticks(1);
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::interstitial);
  EXPECT_EQ(n.network.display().fullscreen_unit, "i1");
  EXPECT_EQ(seen, std::vector<std::string>{"opening"});
  // Two seconds are 120 ticks counted from the opening tick, so after 119 the advert is still up
  // and the next tick closes it.
  n.ticks(119);
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::interstitial);
  n.ticks(1);
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::none);
  EXPECT_EQ(seen, (std::vector<std::string>{"opening", "closed"}));
}

TEST(SimulatedNetwork, TheViewerWatchesARewardedAdvertToItsRewardOrLeavesBefore) {
  struct Case {
    double close;
    bool watch;
    std::vector<std::string> expected;  // frames counted from the load
  };
  // Adverts open at frame 31. A close after 2 s falls at 31 + 120 = 151, with the reward half a
  // second earlier, at 121. When the close time is shorter than that half second, the reward comes
  // on the frame after opening. With a close time of 0 both fall on frame 32, and the reward must
  // still come first.
  const std::vector<Case> cases = {
      {2.0, true, {"loaded@30", "opening@31", "reward@121", "closed@151"}},
      {2.0, false, {"loaded@30", "opening@31", "closed@151"}},
      {0.3, true, {"loaded@30", "opening@31", "reward@32", "closed@49"}},
      {0.0, true, {"loaded@30", "opening@31", "reward@32", "closed@32"}},
  };
  for (const Case& c : cases) {
    Net n({.close_seconds = c.close, .watch_to_reward = c.watch});
    auto ad = n.network.create_rewarded("r");
    n.watch_all(*ad);
    ad->load(request(false));
    n.seconds(0.5);
    ad->show();
    n.seconds(4);
    EXPECT_EQ(n.events, c.expected) << "close " << c.close << " watch " << c.watch;
    EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::none);
  }
}

TEST(SimulatedNetwork, RewardedDisplayCountsDownToTheReward) {
  Net n({.close_seconds = 2.0});
  auto ad = n.network.create_rewarded("r");
  ad->load(request(false));
  n.seconds(0.5);
  ad->show();
  n.ticks(1);
  AdDisplay d = n.network.display();
  EXPECT_EQ(d.fullscreen, AdDisplay::Fullscreen::rewarded);
  // The viewer closes at 2 s, so the countdown to the reward starts at 1.5 s.
  EXPECT_NEAR(d.rewarded_seconds_left, 1.5f, 1e-4f);
  EXPECT_FALSE(d.reward_granted);
  n.seconds(1.0);
  EXPECT_NEAR(n.network.display().rewarded_seconds_left, 0.5f, 1e-4f);
  n.seconds(0.5);
  d = n.network.display();
  EXPECT_NEAR(d.rewarded_seconds_left, 0.0f, 1e-4f);
  EXPECT_TRUE(d.reward_granted);
}

TEST(SimulatedNetwork, WithAPlayerTheAdvertStaysUntilTheCloseButton) {
  // With the simulated viewer off, the countdown comes from its own setting: 5 s are 300 ticks,
  // which puts the reward at 31 + 300 = 331.
  Net n({.simulated_viewer = false, .reward_countdown_seconds = 5.0});
  auto ad = n.network.create_rewarded("r");
  n.watch_all(*ad);
  ad->load(request(false));
  n.seconds(0.5);
  ad->show();
  n.seconds(30);
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::rewarded);
  EXPECT_EQ(n.events, (std::vector<std::string>{"loaded@30", "opening@31", "reward@331"}));
  // A request that the next tick carries out: 30 + 1800 ticks have passed, so the close is at
  // 1831.
  n.network.close_fullscreen();
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::rewarded)
      << "closes at the tick";
  n.ticks(1);
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::none);
  EXPECT_EQ(n.events.back(), "closed@1831");
}

TEST(SimulatedNetwork, ClosingBeforeTheCountdownEndsGrantsNoReward) {
  Net n({.simulated_viewer = false});
  auto ad = n.network.create_rewarded("r");
  n.watch_all(*ad);
  ad->load(request(false));
  n.seconds(0.5);
  ad->show();
  n.seconds(1);
  n.network.close_fullscreen();
  // Runs on long after the close, so that a countdown still going would give itself away with a
  // late reward.
  n.seconds(10);
  EXPECT_EQ(n.events, (std::vector<std::string>{"loaded@30", "opening@31", "closed@91"}));
}

TEST(SimulatedNetwork, ARewardedShowThatCannotOpenFailsToShow) {
  struct Case {
    std::string name;
    double show_fail;
    bool load_first;
    bool other_on_screen;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"not loaded", 0.0, false, false, "failed_to_show:The advert is not loaded yet"},
      {"show failure", 1.0, true, false, "failed_to_show:The advert could not be shown"},
      {"another on screen", 0.0, true, true, "failed_to_show:Another advert is on screen"},
  };
  for (const Case& c : cases) {
    Net n({.show_fail = c.show_fail});
    auto other = n.network.create_interstitial("i");
    // The interstitial is loaded in every case but shown in the last alone, where it takes the
    // screen first.
    other->load(request(false));
    auto ad = n.network.create_rewarded("r");
    if (c.load_first) ad->load(request(false));
    n.seconds(0.5);
    // No tick separates the two shows, so the order of the calls decides which advert gets the
    // screen.
    if (c.other_on_screen) other->show();
    std::vector<std::string> seen;
    ad->failed_to_show.subscribe([&](engine::ads::Ad&, const EventArgs& a) {
      seen.push_back("failed_to_show:" + a.message);
    });
    // Watched as well, so that a show which both failed and opened would be caught.
    ad->opening.subscribe([&](engine::ads::Ad&, const EventArgs&) { seen.push_back("opening"); });
    ad->show();
    EXPECT_TRUE(seen.empty()) << c.name << ": events arrive at the tick";
    n.ticks(1);
    EXPECT_EQ(seen, std::vector<std::string>{c.expected}) << c.name;
    // The show is logged when it is asked for, even if it then fails.
    EXPECT_TRUE(n.logged("ads: show rewarded r")) << c.name;
  }
}

TEST(SimulatedNetwork, BannerShowsOnceLoadedAndHidesAndShowsAgain) {
  Net n;
  auto banner = n.network.create_banner("b", engine::ads::BannerSize::smart_full_width,
                                        engine::ads::BannerPosition::top);
  banner->load(request(false));
  EXPECT_FALSE(n.network.display().banner_visible);
  n.seconds(0.5);
  // A banner appears by itself once loaded, with no call to show.
  EXPECT_TRUE(n.network.display().banner_visible);
  EXPECT_EQ(n.network.display().banner_unit, "b");
  banner->hide();
  // Hiding, showing again and destroying a banner take effect at once, with no tick between,
  // unlike the full-screen adverts.
  EXPECT_FALSE(n.network.display().banner_visible);
  banner->show();
  EXPECT_TRUE(n.network.display().banner_visible);
  banner->destroy();
  EXPECT_FALSE(n.network.display().banner_visible);
}

TEST(SimulatedNetwork, DestroyingTheAdvertOnScreenTakesItAwaySilentlyAtTheTick) {
  Net n;
  auto ad = n.network.create_interstitial("i");
  int closes = 0;
  ad->closed.subscribe([&](engine::ads::Ad&, const EventArgs&) { ++closes; });
  ad->load(request(false));
  n.seconds(0.5);
  ad->show();
  n.ticks(1);
  ad->destroy();
  n.ticks(1);
  EXPECT_EQ(n.network.display().fullscreen, AdDisplay::Fullscreen::none);
  n.seconds(5);
  // An advert taken away by destroy was not closed by the viewer, so its closed event must not be
  // raised, then or later.
  EXPECT_EQ(closes, 0);
}

TEST(SimulatedNetwork, AHandlerMayDestroyItsAdvertAndDropTheLastReferenceWhileItIsRaised) {
  Net n({.fill = 0.0});
  auto ad = n.network.create_interstitial("i");
  int later = 0;
  ad->failed_to_load.subscribe([&](engine::ads::Ad& sender, const EventArgs&) {
    sender.destroy();
    ad.reset();  // the network keeps it alive until the raise is over
  });
  // Subscribed after the handler that destroys the advert, this one must still run: a raise that
  // has begun reaches its remaining handlers.
  ad->failed_to_load.subscribe([&](engine::ads::Ad&, const EventArgs&) { ++later; });
  ad->load(request(false));
  n.seconds(1);
  EXPECT_EQ(later, 1);
}

TEST(SimulatedNetwork, AdvertsHeldAfterTheNetworkIsGoneAreSafeAndQuiet) {
  std::shared_ptr<engine::ads::InterstitialAd> ad;
  engine::Log log;
  {
    // The inner scope ends the network while the advert and the log live on.
    SimulatedNetwork network({}, log);
    ad = network.create_interstitial("i");
    ad->load(request(false));
  }
  ad->load(request(false));
  ad->show();
  ad->destroy();
  EXPECT_FALSE(ad->is_loaded());
  // The one line is from the load made while the network existed; the later load and show log
  // nothing.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SimulatedNetwork, AHandlerAskingForMoreWithNoDelayWaitsForTheNextTick) {
  Net n({.load_seconds = 0.0, .fill = 0.0});
  auto ad = n.network.create_rewarded("r");
  int failures = 0;
  ad->failed_to_load.subscribe([&](engine::ads::Ad& sender, const EventArgs&) {
    ++failures;
    // Valid because this advert came from create_rewarded. With no load time, an answer within the
    // same tick would ask again without end; waiting for the next tick gives one failure per tick,
    // so 5 ticks give 5.
    static_cast<engine::ads::RewardedAd&>(sender).load(request(false));
  });
  ad->load(request(false));
  n.ticks(5);
  EXPECT_EQ(failures, 5);
}

}  // namespace
