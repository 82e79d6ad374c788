// The advert test panel scene (assets/scenes/ads.json), played through its buttons with real mouse
// taps, against the simulated test network: rewarded outcomes in the counters and their labels.

#include "game/ads/ads_calling_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/mob_ads_network.h"
#include "tests/ads/ads_test_world.h"

namespace {

using ads_test::World;
using engine::ads::AdDisplay;
using game::AdsCallingScript;
using game::MobAdsNetwork;

/// The panel scene, started.
void open_panel(World& w) {
  w.load_panel();
  // The frames let the panel's components start, so that both class-wide instances are set before
  // a test reads them or taps a button.
  w.frames(2);
  ASSERT_NE(AdsCallingScript::instance, nullptr);
  ASSERT_NE(MobAdsNetwork::instance, nullptr);
}

// Checks the fields and the labels apart, because they can differ: the Initialize button resets
// the labels alone. The label names must be spelled as the scene data spells them, "failCOunt"
// included.
void expect_counters(World& w, int success, int fails, const std::string& why) {
  EXPECT_EQ(AdsCallingScript::instance->success, success) << why;
  EXPECT_EQ(AdsCallingScript::instance->fails, fails) << why;
  EXPECT_EQ(w.label("successCount"), std::to_string(success)) << why;
  EXPECT_EQ(w.label("failCOunt"), std::to_string(fails)) << why;
}

TEST(AdsCallingScript, TwoShowsWithNothingLoadedCountTwoFailures) {
  struct Case {
    std::string name;
    bool initialise;
    std::size_t not_ready_lines;
  };
  // Both cases end in two failures by different ways. With no rewarded object the failure comes
  // without a log line; with one that is still loading, each tap logs that it is not ready.
  const std::vector<Case> cases = {
      {"before initialisation: no rewarded advert at all", false, 0},
      {"initialised, the advert still loading", true, 2},
  };
  for (const Case& c : cases) {
    // Loading for 30 s outlasts everything below: one second of waiting and taps of 6 + 24 frames,
    // half a second each.
    World w({.load_seconds = 30.0});
    open_panel(w);
    if (c.initialise) {
      w.tap("InitializeAdsButton");
      w.seconds(1);
    }
    w.tap("ShowRewardedAdButton");
    w.tap("ShowRewardedAdButton");
    expect_counters(w, 0, 2, c.name);
    EXPECT_EQ(w.count("Rewarded ad is not ready yet"), c.not_ready_lines) << c.name;
  }
}

TEST(AdsCallingScript, AWatchedRewardedAdvertCountsASuccessAndTheNextOneLoads) {
  World w;
  open_panel(w);
  w.tap("InitializeAdsButton");
  // Covers the default 0.5 s of initialisation and 0.5 s of loading; the frames at the end of the
  // tap add some slack.
  w.seconds(1);
  w.tap("ShowRewardedAdButton");
  EXPECT_EQ(w.network->display().fullscreen, AdDisplay::Fullscreen::rewarded);
  EXPECT_TRUE(w.engine->paused());
  // The simulated viewer closes the advert after 2 s, so the reward, the close and the end of the
  // pause all fall within these 3 s.
  w.seconds(3);
  expect_counters(w, 1, 0, "watched");
  EXPECT_FALSE(w.engine->paused());
  for (const char* line : {"ads: show rewarded test/rewarded", "RewardedAdOpening event received",
                           "RewardedAdClosed event received"}) {
    EXPECT_EQ(w.count(line), 1u) << line;
  }
  EXPECT_EQ(w.loaded_units("rewarded").size(), 2u) << "a fresh advert after the close";
  w.seconds(1);
  w.tap("ShowRewardedAdButton");
  w.seconds(3);
  expect_counters(w, 2, 0, "watched twice");
}

TEST(AdsCallingScript, ARewardedAdvertThatFailsToShowCountsAFailure) {
  // With a failure chance of 1 the show fails whatever the seed. The loading itself still
  // succeeds, so the tap gets as far as the show.
  World w({.show_fail = 1.0});
  open_panel(w);
  w.tap("InitializeAdsButton");
  w.seconds(1);
  w.tap("ShowRewardedAdButton");
  w.seconds(1);
  expect_counters(w, 0, 1, "failed to show");
  EXPECT_EQ(
      w.count("RewardedAdFailedToShow event received with message: The advert could not be shown"),
      1u);
  EXPECT_EQ(w.loaded_units("rewarded").size(), 2u) << "a fresh advert at once";
  EXPECT_FALSE(w.engine->paused());
}

TEST(AdsCallingScript, AViewerWhoLeavesBeforeTheRewardCountsNeither) {
  // The advert is shown and closed normally but gives no reward. That is neither a success nor a
  // failure, yet the close still asks for the next advert.
  World w({.watch_to_reward = false});
  open_panel(w);
  w.tap("InitializeAdsButton");
  w.seconds(1);
  w.tap("ShowRewardedAdButton");
  w.seconds(3);
  expect_counters(w, 0, 0, "left early");
  EXPECT_EQ(w.count("RewardedAdClosed event received"), 1u);
  EXPECT_EQ(w.loaded_units("rewarded").size(), 2u);
}

TEST(AdsCallingScript, InitializeAdsShowsZeroWhileTheCountersKeepTheirValues) {
  World w({.load_seconds = 30.0});
  open_panel(w);
  w.tap("ShowRewardedAdButton");
  w.tap("ShowRewardedAdButton");
  expect_counters(w, 0, 2, "two failures");
  w.tap("InitializeAdsButton");
  // The button writes "0" into the labels but leaves the fields alone, so the label and the count
  // disagree until the next outcome.
  EXPECT_EQ(w.label("successCount"), "0");
  EXPECT_EQ(w.label("failCOunt"), "0");
  EXPECT_EQ(AdsCallingScript::instance->fails, 2);
  EXPECT_EQ(w.lines("ads: init").size(), 1u);
  // The advert is still loading, so this tap is a third failure: the field goes from 2 to 3 and
  // the label is written from it again.
  w.tap("ShowRewardedAdButton");
  EXPECT_EQ(w.label("failCOunt"), "3") << "the next outcome shows the true count again";
  EXPECT_EQ(w.label("successCount"), "0");
}

TEST(AdsCallingScript, BannerAndInterstitialButtonsReachTheService) {
  World w;
  open_panel(w);
  w.tap("InitializeAdsButton");
  w.seconds(1);
  // The banner is already visible without a tap on its own button: initialisation brings it up.
  EXPECT_TRUE(w.network->display().banner_visible);
  w.tap("HideBannerButton");
  EXPECT_FALSE(w.network->display().banner_visible);
  w.tap("ShowBannerButton");
  EXPECT_TRUE(w.network->display().banner_visible);
  w.tap("ShowIntersitialButton");
  EXPECT_EQ(w.network->display().fullscreen, AdDisplay::Fullscreen::interstitial);
  EXPECT_EQ(w.network->display().fullscreen_unit, "test/interstitial/1");
  // The viewer closes the interstitial after 2 s, and the close asks for the next identifier in
  // the rotation, hence the second unit below.
  w.seconds(2.5);
  EXPECT_EQ(w.network->display().fullscreen, AdDisplay::Fullscreen::none);
  EXPECT_EQ(w.loaded_units("interstitial"),
            (std::vector<std::string>{"test/interstitial/1", "test/interstitial/2"}));
}

TEST(AdsCallingScript, TheAdvertPartCarriesAnEmptyComponent) {
  World w;
  open_panel(w);
  const engine::SceneObject* o = w.engine->find("AdsCallingScript");
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->find_component("AdsPlaceholder"), nullptr);
  // Without a step table the component offers no step that could be called by name.
  EXPECT_EQ(o->find_component("AdsPlaceholder")->step_table(), nullptr);
}

TEST(AdsCallingScript, TheInstanceIsClearedWhenThePanelGoes) {
  {
    // The inner block destroys the world, and the engine with it, before the check. The pointer is
    // class-wide, so a stale one would reach into the next test.
    World w;
    open_panel(w);
  }
  EXPECT_EQ(AdsCallingScript::instance, nullptr);
}

}  // namespace
