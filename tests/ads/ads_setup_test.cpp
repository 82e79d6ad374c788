// The --ads settings of a run, and the frame step that advances the network and pauses the game
// behind a full-screen advert.

#include "app/ads_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ads/ads_test_world.h"

namespace {

using engine::ads::SimulatedNetworkSettings;

TEST(AdsSettings, ReadsEveryKeyAndKeepsTheDefaultsOfTheOthers) {
  SimulatedNetworkSettings s;
  // The parser returns a description of the problem, or nothing when the text is accepted, so a
  // false result means success.
  ASSERT_FALSE(app::parse_ads_settings("", s));
  EXPECT_EQ(s.init_seconds, 0.5);
  EXPECT_EQ(s.load_seconds, 0.5);
  EXPECT_EQ(s.fill, 1.0);
  EXPECT_EQ(s.close_seconds, 2.0);
  EXPECT_TRUE(s.watch_to_reward);
  EXPECT_EQ(s.show_fail, 0.0);
  EXPECT_EQ(s.fail_message, "No fill");

  // Each of the seven keys gets a value other than its default, so a key that was ignored would
  // show. The message may contain spaces.
  ASSERT_FALSE(app::parse_ads_settings(
      "init=1.5,load=0.25,fill=0.3,close=4,reward=0,showfail=1,message=Out of adverts", s));
  EXPECT_EQ(s.init_seconds, 1.5);
  EXPECT_EQ(s.load_seconds, 0.25);
  EXPECT_EQ(s.fill, 0.3);
  EXPECT_EQ(s.close_seconds, 4.0);
  EXPECT_FALSE(s.watch_to_reward);
  EXPECT_EQ(s.show_fail, 1.0);
  EXPECT_EQ(s.fail_message, "Out of adverts");

  // A fresh object is used here, since the values parsed above would hide whether the default of
  // an unnamed key is kept.
  SimulatedNetworkSettings t;
  ASSERT_FALSE(app::parse_ads_settings("fill=0", t));
  EXPECT_EQ(t.fill, 0.0);
  EXPECT_EQ(t.init_seconds, 0.5);
}

TEST(AdsSettings, ABadItemIsAnErrorThatNamesIt) {
  struct Case {
    std::string text;
    std::string mentions;
  };
  // The rows mark the limits: fill and showfail lie between 0 and 1, times are not negative, and
  // reward is 0 or 1. The forms "nan", "inf" and "0x10", which strtod would take as numbers, are
  // refused, as is a trailing space.
  const std::vector<Case> cases = {
      {"fill=2", "fill=2"},
      {"fill=-0.1", "fill=-0.1"},
      {"showfail=1.5", "showfail=1.5"},
      {"init=-1", "init=-1"},
      {"close=-0.5", "close=-0.5"},
      {"reward=2", "reward=2"},
      {"reward=yes", "reward=yes"},
      {"load=abc", "load=abc"},
      {"load=", "load="},
      {"load=nan", "load=nan"},
      {"load=inf", "load=inf"},
      {"init=0x10", "init=0x10"},
      {"init=1 ", "init=1 "},
      {"bogus=1", "bogus"},
      {"init", "init"},
      {"=1", "=1"},
      {"init=1,", "empty"},
      {",init=1", "empty"},
      {"init=1,,load=2", "empty"},
      {"message=", "message="},
      {"init=1,fill=3", "fill=3"},
  };
  for (const Case& c : cases) {
    SimulatedNetworkSettings s;
    const auto problem = app::parse_ads_settings(c.text, s);
    ASSERT_TRUE(problem) << c.text;
    // Only the offending item has to appear, not the whole wording. For "init=1,fill=3" the
    // message must name the second item, as the first is valid.
    EXPECT_NE(problem->find(c.mentions), std::string::npos) << c.text << ": " << *problem;
  }
}

TEST(AdsSettings, MakeAdsBuildsTheNetworkOfTheRunOrSaysWhatIsWrong) {
  struct Case {
    bool headless;
    std::string script;
    bool autoplay;
    bool simulated_viewer;
  };
  // Any one of headless, a script or autoplay is enough for a simulated viewer; a plain windowed
  // run has none.
  const std::vector<Case> cases = {
      {true, "", false, true},
      {false, "", false, false},
      {false, "play.script", false, true},
      {false, "", true, true},
  };
  engine::ComponentRegistry registry;
  engine::Engine eng(engine::AssetPaths{CASSEROLE_ASSETS_DIR}, registry);
  for (const Case& c : cases) {
    app::Options o;
    o.headless = c.headless;
    o.script = c.script;
    o.autoplay = c.autoplay;
    o.seed = 42;
    // The text goes through the same parser as above, while the seed comes from the run's own
    // options.
    o.ads = "load=3";
    std::unique_ptr<engine::ads::Sdk> sdk;
    ASSERT_FALSE(app::make_ads(o, eng, sdk));
    // The cast proves which kind of network was made and gives access to its settings, which the
    // Sdk interface is not asked for here.
    auto* network = dynamic_cast<engine::ads::SimulatedNetwork*>(sdk.get());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->settings().simulated_viewer, c.simulated_viewer) << c.headless << c.script;
    EXPECT_EQ(network->settings().seed, 42u);
    EXPECT_EQ(network->settings().load_seconds, 3.0);
  }
  app::Options bad;
  bad.ads = "fill=2";
  std::unique_ptr<engine::ads::Sdk> sdk;
  const auto problem = app::make_ads(bad, eng, sdk);
  ASSERT_TRUE(problem);
  // On a bad setting the caller's pointer stays empty, so no half-configured network can be used
  // by mistake.
  EXPECT_EQ(sdk, nullptr);
}

TEST(AdsTick, APauseForAnotherReasonIsLeftAlone) {
  ads_test::World w;
  w.engine->set_paused(true);  // the app in the background
  // The tick runs 120 times with no advert showing. If it ended pauses it had not begun itself,
  // the game would be running again after the first one.
  w.frames(120);
  EXPECT_TRUE(w.engine->paused());
  w.engine->set_paused(false);
  // One more tick, to show that the pause is not put back either.
  w.frames(1);
  EXPECT_FALSE(w.engine->paused());
}

TEST(AdsTick, TheNetworkKeepsTimeWhileTheGameIsPaused) {
  ads_test::World w;
  w.engine->set_paused(true);
  // Sixty frames of 1/60 s make one second of real time. The network has to count it, because an
  // advert pauses the game: on game time it would never reach its own closing.
  w.frames(60);
  EXPECT_EQ(w.engine->clock().time(), 0.0);  // the game stands still
  EXPECT_NEAR(w.engine->clock().real_time(), 1.0, 1e-9);
  EXPECT_NEAR(w.network->now(), 1.0, 1e-6);
}

}  // namespace
