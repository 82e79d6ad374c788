// The advert service against the simulated test network, with real frames: consent, the
// interstitial rotation, the single instance, the rewarded callbacks, the retry back-off and the
// store link.

#include "game/ads/mob_ads_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/ads/ads_test_world.h"

namespace {

using ads_test::service_object;
using ads_test::World;
using game::MobAdsNetwork;

/// A world with the service (three interstitial identifiers) that has run its first frame.
void start_service(World& w, const std::string& object = service_object) {
  w.load(object);
  w.frames(1);
  ASSERT_NE(MobAdsNetwork::instance, nullptr);
}

/// Initialises and waits until the first adverts have had time to load.
void initialise(World& w) {
  MobAdsNetwork::instance->InitializeAds();
  // Initialisation takes 0.5 s and the loads another 0.5 s by default, which leaves 0.1 s, or six
  // frames, to spare.
  w.seconds(1.1);
  ASSERT_TRUE(MobAdsNetwork::instance->initialized);
}

/// Shows the loaded interstitial and lets the simulated viewer close it (2 s) and the next one
/// load.
void show_and_close_interstitial(World& w) {
  // An interstitial must be ready here; without one nothing would be shown or closed, and the
  // counts in the calling test would be wrong.
  ASSERT_TRUE(MobAdsNetwork::interstitial && MobAdsNetwork::interstitial->is_loaded());
  MobAdsNetwork::instance->ShowInterstitial();
  // The close at 2 s asks for the next advert, which is loaded at 2.5 s, so the helper can be
  // called again straight away.
  w.seconds(3);
}

TEST(MobAdsNetwork, ConsentDecidesTheSdkFlagAndTheNonPersonalisedExtraOfEveryRequest) {
  struct Case {
    std::optional<int> stored;
    std::string init_line;
    std::string extras;
  };
  // An absent choice counts as a refusal: the first two rows expect the same lines.
  const std::vector<Case> cases = {
      {std::nullopt, "ads: init consent=false", "extras=npa=1"},
      {0, "ads: init consent=false", "extras=npa=1"},
      {1, "ads: init consent=true", "extras=none"},
  };
  for (const Case& c : cases) {
    const std::string name = c.stored ? std::to_string(*c.stored) : "absent";
    World w({}, c.stored);
    start_service(w);
    initialise(w);
    // Showing both full-screen formats brings in the requests made after a close, so the extras
    // are checked on those as well as on the first ones.
    show_and_close_interstitial(w);
    bool failed = false;
    MobAdsNetwork::instance->ShowRewardedAd([] {}, [&] { failed = true; });
    w.seconds(3);
    EXPECT_FALSE(failed) << name;
    EXPECT_EQ(w.lines("ads: init"), std::vector<std::string>{c.init_line}) << name;
    const auto loads = w.lines("ads: load ");
    EXPECT_EQ(loads.size(), 5u) << name << ": two interstitials, a banner, two rewarded";
    for (const auto& line : loads) {
      // Matching the end of the line with its leading space checks that the keywords and extras
      // are complete and that nothing follows them.
      EXPECT_TRUE(line.ends_with(" keywords=game " + c.extras)) << name << ": " << line;
    }
  }
}

TEST(MobAdsNetwork, AChoiceChangedAfterInitialisationRulesLaterRequestsButNotTheSdkFlag) {
  World w({}, 1);
  start_service(w);
  initialise(w);
  // The first interstitial was requested with consent 1. The one after the close is requested with
  // 0, which shows that the stored choice is read again for each request, while the flag given to
  // the network at initialisation stays as it was.
  w.prefs->set("ConsentSet", 0);
  show_and_close_interstitial(w);
  EXPECT_EQ(w.lines("ads: init"), std::vector<std::string>{"ads: init consent=true"});
  const auto loads = w.lines("ads: load interstitial");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_TRUE(loads[0].ends_with("extras=none"));
  EXPECT_TRUE(loads[1].ends_with("extras=npa=1"));
}

TEST(MobAdsNetwork, InterstitialIdentifiersRotateAfterClosesAndFailures) {
  World w;
  start_service(w);
  initialise(w);                   // i0
  show_and_close_interstitial(w);  // closed: i1
  show_and_close_interstitial(w);  // closed: i2
  // The advert i2 is already loaded, so the next show still works; only the requests after its
  // close fail.
  w.network->settings().fill = 0.0;
  MobAdsNetwork::instance->ShowInterstitial();
  // Closed after 2 s: i0 fails at 2.5 s, i1 at once fails at 3 s, i2 after 1 s fails at 4.5 s, and
  // i0 waits 2 s more: it is asked at 6.5 s, when the network fills again.
  w.seconds(5);
  w.network->settings().fill = 1.0;
  // This ends 7.5 s after the show. The request at 6.5 s is filled at 7 s, so i0 is ready for the
  // helper below.
  w.seconds(2.5);
  show_and_close_interstitial(w);  // closed: i1
  EXPECT_EQ(w.loaded_units("interstitial"),
            (std::vector<std::string>{"i0", "i1", "i2", "i0", "i1", "i2", "i0", "i1"}));
  EXPECT_EQ(w.count("HandleInterstitialFailedToLoad event received with message: No fill"), 3u);
  EXPECT_EQ(w.count("HandleInterstitialClosed event received"), 4u);
  EXPECT_EQ(w.count("HandleInterstitialOpened event received"), 4u);
  // The last request was for i1, so the rotation stands at index 1.
  EXPECT_EQ(MobAdsNetwork::instance->interstitialCounter, 1);
}

/// Every log line of a minute of play on a half-filling network, showing both full-screen formats
/// every ten seconds.
std::vector<std::string> half_fill_minute(std::uint64_t seed) {
  // The half fill makes each load a matter of chance, and the seed fixes how the chances fall.
  World w({.fill = 0.5, .seed = seed});
  start_service(w);
  MobAdsNetwork::instance->InitializeAds();
  for (int i = 0; i < 6; ++i) {
    w.seconds(5);
    // The shows are asked for without looking whether an advert is ready, so the lines of unready
    // shows belong to the compared log too.
    MobAdsNetwork::instance->ShowInterstitial();
    w.seconds(5);
    MobAdsNetwork::instance->ShowRewardedAd([] {}, [] {});
  }
  // The texts are copied out because the world and its log are gone when the function returns.
  std::vector<std::string> lines;
  for (const auto& l : w.engine->log().lines()) lines.push_back(l.text);
  return lines;
}

TEST(MobAdsNetwork, APlayRepeatsExactlyUnderTheSameSeed) {
  const auto a = half_fill_minute(5);
  EXPECT_EQ(a, half_fill_minute(5));
  // A different seed must give a different log; otherwise the equality above could come from a
  // network that ignores the seed.
  EXPECT_NE(a, half_fill_minute(6));
  // The play must hold both a shown advert and a failed load, or the comparison would say little
  // about the random part.
  EXPECT_GT(std::count(a.begin(), a.end(), "HandleInterstitialOpened event received"), 0);
  EXPECT_GT(std::count(a.begin(), a.end(),
                       "HandleInterstitialFailedToLoad event received with message: No fill"),
            0);
}

TEST(MobAdsNetwork, LoadInterstitialOutOfRangeMovesTheRotationOn) {
  struct Case {
    int id;
    std::string unit;
    int counter;
  };
  // The rotation stands at 0 in each case. An index outside 0 to 2 moves it to 1 and loads i1, and
  // 3 is the first index past the end. An index within the range loads that identifier and leaves
  // the rotation at 0.
  const std::vector<Case> cases = {
      {5, "i1", 1}, {3, "i1", 1}, {-1, "i1", 1}, {2, "i2", 0}, {1, "i1", 0}, {0, "i0", 0},
  };
  for (const Case& c : cases) {
    World w;
    start_service(w);
    initialise(w);
    ASSERT_EQ(MobAdsNetwork::instance->interstitialCounter, 0);
    // The old reference is held across the call so that it can be compared with the new one and
    // asked whether it is still loaded.
    const auto previous = MobAdsNetwork::interstitial;
    MobAdsNetwork::instance->LoadInterstitial(c.id);
    EXPECT_EQ(w.loaded_units("interstitial"), (std::vector<std::string>{"i0", c.unit})) << c.id;
    EXPECT_EQ(MobAdsNetwork::instance->interstitialCounter, c.counter) << c.id;
    EXPECT_NE(MobAdsNetwork::interstitial, previous) << c.id;
    EXPECT_FALSE(previous->is_loaded()) << c.id << ": the previous interstitial is destroyed";
  }
}

TEST(MobAdsNetwork, ASecondServiceInTheSameSceneDestroysItsObjectAtCreation) {
  World w;
  // The copy stands second in the list, so the first service is already the instance when the copy
  // is created.
  start_service(w, service_object + R"(, {"name": "Copy", "components": [
      {"class": "MobAdsNetwork", "PackageName": "org.other.game"}]})");
  EXPECT_EQ(w.engine->find_any("Copy"), nullptr);
  EXPECT_EQ(MobAdsNetwork::instance->PackageName, "org.casserole.game");
  EXPECT_EQ(w.count("Package Name IS :org.casserole.game"), 1u);
  // The exact line above and this count by prefix together show that the copy did not announce its
  // own package name.
  EXPECT_EQ(w.lines("Package Name IS").size(), 1u);
}

TEST(MobAdsNetwork, AServiceInALaterSceneLeavesTheFirstOneAsItWas) {
  World w;
  start_service(w);
  initialise(w);
  // All that the first service holds is noted here, both its class-wide references and the length
  // of the log, to compare after the scene change.
  MobAdsNetwork* first = MobAdsNetwork::instance;
  const auto interstitial = MobAdsNetwork::interstitial;
  const auto banner = MobAdsNetwork::bannerView;
  const auto rewarded = MobAdsNetwork::rewardedAd;
  const auto log_size = w.engine->log().lines().size();

  // The second service differs in package, identifiers and banner use, so any setting that leaked
  // into the first one would show below.
  w.load(R"({"name": "MobAdsNetwork2", "components": [{"class": "MobAdsNetwork",
      "PackageName": "org.other.game", "InterstitialIds": ["x"], "bannerUsed": false}]},
      {"name": "other", "position": [0, 0, 0]})");
  // Twice the second that initialising and loading take, so a copy that did initialise would have
  // written to the log by now.
  w.seconds(2);

  EXPECT_EQ(MobAdsNetwork::instance, first);
  EXPECT_EQ(w.engine->find_any("MobAdsNetwork2"), nullptr);
  ASSERT_NE(w.engine->find("MobAdsNetwork"), nullptr) << "the first one is persistent";
  // Proves that the new scene really was loaded; without that, an unchanged first service would
  // prove nothing.
  EXPECT_NE(w.engine->find("other"), nullptr);
  EXPECT_TRUE(first->initialized);
  EXPECT_EQ(first->interstitialCounter, 0);
  EXPECT_EQ(first->PackageName, "org.casserole.game");
  EXPECT_EQ(first->InterstitialIds, (std::vector<std::string>{"i0", "i1", "i2"}));
  EXPECT_TRUE(first->bannerUsed);
  EXPECT_EQ(MobAdsNetwork::interstitial, interstitial);
  EXPECT_EQ(MobAdsNetwork::bannerView, banner);
  EXPECT_EQ(MobAdsNetwork::rewardedAd, rewarded);
  EXPECT_TRUE(interstitial->is_loaded());
  EXPECT_EQ(w.engine->log().lines().size(), log_size) << "the copy neither starts nor loads";
}

TEST(MobAdsNetwork, ShowRewardedAdBeforeInitialisationCallsTheFailureCallback) {
  World w;
  start_service(w);
  int successes = 0;
  int failures = 0;
  // The callback runs within the call itself: the counts are checked without a frame in between.
  MobAdsNetwork::instance->ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(w.count("Rewarded ad is not ready yet"), 0u) << "there is no rewarded object at all";
}

TEST(MobAdsNetwork, AFailureCallbackMayAskForAnotherShow) {
  // With 5 s of loading, the one second below gets past initialisation but not past the load, so
  // the rewarded object exists and is not ready.
  World w({.load_seconds = 5.0});
  start_service(w);
  MobAdsNetwork::instance->InitializeAds();
  w.seconds(1);
  int failures = 0;
  // The function is named so that it can pass itself on. The first failure asks for another show
  // from inside the callback, and the second only counts, which ends the recursion at 2.
  std::function<void()> fail = [&] {
    if (++failures == 1) MobAdsNetwork::instance->ShowRewardedAd([] {}, fail);
  };
  MobAdsNetwork::instance->ShowRewardedAd([] {}, fail);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(w.count("Rewarded ad is not ready yet"), 2u);
}

TEST(MobAdsNetwork, TheGameIsPausedWhileAFullScreenAdvertShows) {
  World w;
  start_service(w);
  initialise(w);
  MobAdsNetwork::instance->ShowInterstitial();
  // The pause is set by the network's tick, which follows the engine's frame, so one whole frame
  // is needed to see it.
  w.frames(1);
  EXPECT_TRUE(w.engine->paused());
  // Read only after the pausing frame, since the engine's part of that frame ran before the pause
  // and may still have moved the clock.
  const double game_time = w.engine->clock().time();
  w.seconds(1.5);
  EXPECT_TRUE(w.engine->paused());
  EXPECT_EQ(w.engine->clock().time(), game_time);
  // The advert has now been up for about 2.1 s, just past the viewer's close at 2 s; the check
  // above, at about 1.5 s, fell before it.
  w.seconds(0.6);
  EXPECT_FALSE(w.engine->paused());
  w.frames(1);
  EXPECT_GT(w.engine->clock().time(), game_time);
}

/// The real times at which lines starting with `prefix` were written during `seconds` of frames.
std::vector<double> line_times(World& w, const std::string& prefix, double seconds) {
  std::vector<double> times;
  // Lines already in the log are skipped, so only those written during the call get a time.
  std::size_t seen = w.lines(prefix).size();
  const int frames = static_cast<int>(seconds * 60.0);
  for (int i = 0; i < frames; ++i) {
    w.frames(1);
    const std::size_t now = w.lines(prefix).size();
    // Lines that appear in the same frame share its time. The times are therefore exact to one
    // frame, 1/60 s, which is why the callers allow 0.05 s.
    for (; seen < now; ++seen) times.push_back(w.engine->clock().real_time());
  }
  return times;
}

TEST(MobAdsNetwork, LoadsThatKeepFailingBackOffToOnceAMinute) {
  for (const std::string format : {"interstitial", "rewarded"}) {
    World w({.fill = 0.0});
    start_service(w);
    MobAdsNetwork::instance->InitializeAds();
    const auto times = line_times(w, "ads: load " + format, 600.0);
    // Without the back-off a failing format would be asked every half second: 1200 times.
    EXPECT_GE(times.size(), 14u) << format << ": still asking";
    // The first load comes at 0.5 s and the next eight gaps add up to 131 s, so the ninth load is
    // at 131.5 s. Seven more gaps of 64.5 s fit into the 600 s, which makes 16 loads; the limits
    // leave two either way.
    EXPECT_LE(times.size(), 18u) << format;
    // Ten times give nine gaps, as many as the list below, so the loop cannot read past the end of
    // the gaps.
    ASSERT_GE(times.size(), 10u);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    // The load takes 0.5 s; the waits after it are 0, 1, 2, 4 ... 64 s.
    const std::vector<double> first = {0.5, 1.5, 2.5, 4.5, 8.5, 16.5, 32.5, 64.5, 64.5};
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_NEAR(gaps[i], first[i], 0.05) << format << " gap " << i;
    }
    // The last gap equals the eighth: the wait stops growing at 64 s and does not double to 128 s.
    EXPECT_NEAR(gaps.back(), 64.5, 0.05) << format;
    EXPECT_EQ(w.lines("ads: load banner").size(), 1u) << "banner failures are not retried";
  }
}

TEST(MobAdsNetwork, AnAdvertThatArrivesEndsTheBackOff) {
  World w({.fill = 0.0});
  start_service(w);
  MobAdsNetwork::instance->InitializeAds();
  w.seconds(4.2);  // i0, i1 at once, i2 after 1 s: three failures, the next waits 2 s
  EXPECT_EQ(MobAdsNetwork::instance->interstitial_backoff().failures, 3);
  // The failures fell at 1, 1.5 and 3 s, so the next request is due at 5 s. It is 4.2 s now, and
  // the network fills again in time for it.
  w.network->settings().fill = 1.0;
  w.seconds(2);
  EXPECT_EQ(MobAdsNetwork::instance->interstitial_backoff().failures, 0);
  // The advert loaded at 5.5 s is not touched by this; it can be shown, and only the requests
  // after it fail.
  w.network->settings().fill = 0.0;
  MobAdsNetwork::instance->ShowInterstitial();
  const auto times = line_times(w, "ads: load interstitial", 3.0);
  // The close at 2 s brings one request, and its failure at 2.5 s the other. Had the three old
  // failures still counted, this would have been the fourth, with a wait of 4 s, and the second
  // request would have come too late for the 3 s watched.
  ASSERT_EQ(times.size(), 2u) << "after the close, and once at once after its failure";
  EXPECT_NEAR(times[1] - times[0], 0.5, 0.05);
}

TEST(MobAdsNetwork, WithNoInterstitialIdentifiersNoneIsLoadedAndTheLogSaysSoOnce) {
  for (const std::string ids : {R"("InterstitialIds": [],)", ""}) {
    World w;
    start_service(w, R"({"name": "MobAdsNetwork", "components": [{"class": "MobAdsNetwork", )" +
                         ids + R"( "PackageName": "org.casserole.game"}]})");
    initialise(w);
    // The default identifier, an index and a show are each tried after initialisation, and
    // together they may add nothing to the single complaint in the log.
    MobAdsNetwork::instance->LoadInterstitial();
    MobAdsNetwork::instance->LoadInterstitial(3);
    MobAdsNetwork::instance->ShowInterstitial();
    w.seconds(5);
    EXPECT_TRUE(w.lines("ads: load interstitial").empty()) << ids;
    EXPECT_EQ(
        w.count(
            "No interstitial identifiers are set in the scene settings: no interstitial is loaded"),
        1u)
        << ids;
    EXPECT_EQ(MobAdsNetwork::interstitial, nullptr) << ids;
    EXPECT_FALSE(w.engine->paused()) << ids;
    // The missing identifiers concern the interstitial alone; the other two formats load as usual.
    EXPECT_EQ(w.lines("ads: load banner").size(), 1u) << ids;
    EXPECT_EQ(w.lines("ads: load rewarded").size(), 1u) << ids;
  }
}

TEST(MobAdsNetwork, FormatSwitchesChooseWhatLoadsAtInitialisation) {
  World w;
  // An interstitial identifier is given although the format is switched off, so it is the switch
  // and not a lack of identifiers that keeps it from loading. The key "intersitialUsed" has to be
  // spelled this way.
  start_service(w, R"({"name": "MobAdsNetwork", "components": [{"class": "MobAdsNetwork",
      "PackageName": "org.casserole.game", "InterstitialIds": ["i0"], "BannerID": "my-banner",
      "RewardedVideoId": "my-rewarded", "bannerUsed": true, "intersitialUsed": false,
      "rewardedAdUsed": true}]})");
  initialise(w);
  EXPECT_EQ(w.loaded_units("banner"), std::vector<std::string>{"my-banner"});
  EXPECT_EQ(w.loaded_units("rewarded"), std::vector<std::string>{"my-rewarded"});
  EXPECT_TRUE(w.loaded_units("interstitial").empty());
  EXPECT_EQ(MobAdsNetwork::instance->interstitialCounter, 0);
  EXPECT_TRUE(w.network->ios_app_pause_on_background());
}

TEST(MobAdsNetwork, WithoutSceneSettingsTheTestUnitsAreUsed) {
  World w;
  start_service(w, R"({"name": "MobAdsNetwork", "components": [{"class": "MobAdsNetwork",
      "InterstitialIds": ["i0"]}]})");
  initialise(w);
  // The scene names neither a banner nor a rewarded unit, so both fall back to the test units.
  EXPECT_EQ(w.loaded_units("banner"), std::vector<std::string>{"test/banner"});
  EXPECT_EQ(w.loaded_units("rewarded"), std::vector<std::string>{"test/rewarded"});
}

TEST(MobAdsNetwork, StartNamesThePackageOrAsksForOne) {
  struct Case {
    std::string fields;
    engine::LogLevel level;
    std::string line;
  };
  const std::vector<Case> cases = {
      {R"("PackageName": "org.casserole.game")", engine::LogLevel::info,
       "Package Name IS :org.casserole.game"},
      {R"("PackageName": "")", engine::LogLevel::error,
       "Enter a valid package name in the scene settings!"},
      // Scene data that names none: the game's own.
      {"", engine::LogLevel::info, "Package Name IS :com.casserole.cookinggame"},
  };
  for (const Case& c : cases) {
    World w;
    // The object is closed by hand after the optional fields, so that the comma is written only
    // when there is a field to follow it.
    start_service(w, R"({"name": "MobAdsNetwork", "components": [{"class": "MobAdsNetwork")" +
                         (c.fields.empty() ? "" : ", " + c.fields) + "}]}");
    const auto& lines = w.engine->log().lines();
    // The service is started but not initialised, so its start must be the only thing that writes
    // to the log.
    ASSERT_EQ(lines.size(), 1u) << c.fields;
    EXPECT_EQ(lines[0].text, c.line);
    EXPECT_EQ(lines[0].level, c.level);
  }
}

TEST(MobAdsNetwork, RateUsOpensTheStorePageOnlyForAPackageNameOfValidForm) {
  struct Case {
    std::string name;
    bool valid;
  };
  // A valid name has at least two parts joined by dots; each part starts with a letter and goes on
  // with letters, digits or underscores, all of them ASCII.
  const std::vector<Case> cases = {
      {"org.casserole.game", true},
      {"com.example.app_2", true},
      {"a.b", true},
      {"Org.Casserole.Game9", true},
      {"", false},
      {"casserole", false},
      {"org..game", false},
      {".org.game", false},
      {"org.game.", false},
      {"org.1game", false},
      {"org._game", false},
      {"org.casserole game", false},
      {"org.game&id=1", false},
      {"org/../game", false},
      {"org.gäme", false},
  };
  for (const Case& c : cases) {
    World w;
    start_service(w);
    // The name is replaced after the start, so it is the check made by RateUs that each case
    // meets.
    MobAdsNetwork::instance->PackageName = c.name;
    const auto errors_before = w.lines("Not opening").size();
    MobAdsNetwork::instance->RateUs();
    if (c.valid) {
      // The name goes into the link as it is, which is why its form matters: "org.game&id=1" would
      // add a second id to the query.
      EXPECT_EQ(w.platform.opened_urls, std::vector<std::string>{"market://details?id=" + c.name});
      EXPECT_EQ(w.lines("Not opening").size(), errors_before);
    } else {
      EXPECT_TRUE(w.platform.opened_urls.empty()) << c.name;
      const auto& last = w.engine->log().lines().back();
      EXPECT_EQ(last.level, engine::LogLevel::error) << c.name;
      EXPECT_EQ(last.text,
                "Not opening the store page: \"" + c.name + "\" is not a valid package name");
    }
  }
}

TEST(MobAdsNetwork, TheClassWideReferencesAreClearedWhenTheServiceGoes) {
  {
    World w;
    start_service(w);
    initialise(w);
    // The reference must be set first; otherwise finding it null after the block would prove
    // nothing.
    ASSERT_NE(MobAdsNetwork::interstitial, nullptr);
  }
  // These are class-wide and outlive the world, so they have to be cleared with the service or the
  // next test would start with references into a destroyed engine.
  EXPECT_EQ(MobAdsNetwork::instance, nullptr);
  EXPECT_EQ(MobAdsNetwork::bannerView, nullptr);
  EXPECT_EQ(MobAdsNetwork::interstitial, nullptr);
  EXPECT_EQ(MobAdsNetwork::rewardedAd, nullptr);
}

TEST(MobAdsNetwork, WithoutAnAdvertNetworkNothingLoadsAndRewardedShowsFail) {
  World w;
  // The network is taken away before the service starts, so the service never meets one.
  w.engine->set_ads(nullptr);
  start_service(w);
  MobAdsNetwork::instance->InitializeAds();
  // Longer than initialisation would take with a network, so the flag checked next is not merely
  // late.
  w.seconds(2);
  EXPECT_FALSE(MobAdsNetwork::instance->initialized);
  int failures = 0;
  MobAdsNetwork::instance->ShowRewardedAd([] {}, [&] { ++failures; });
  // These two have no callback to report through, so they must simply do nothing, while the
  // rewarded show above reports its failure.
  MobAdsNetwork::instance->ShowInterstitial();
  MobAdsNetwork::instance->showBanner();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(w.lines("ads:").empty());
}

}  // namespace
