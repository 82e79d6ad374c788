// The consent and privacy panel: the player's choice is the only thing that stores consent; the
// privacy view opens and closes without touching it; the choice survives into the next launch.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/menus/menu_session.h"

namespace {

using menu_test::Launch;
using menu_test::TempFolder;

// Each test drives the real menu with taps and checks three outside effects: the stored
// "ConsentSet" value, whether the panel shows, and the advert service's log. The first part plays
// its rows of presses inside one process and checks all three after each press. The last part runs
// the game binary twice, so that only the preference folder can carry the choice from the first
// launch to the second. The accept and decline rows there also follow the choice into the requests
// sent to the advert network.
struct Press {
  const char* button;
  std::optional<int> stored;  ///< "ConsentSet" after the press; none: absent
  bool panel_shown;
};

struct PressCase {
  const char* name;
  std::vector<Press> presses;
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// the type. A failing case is then reported by its name and not as raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

class ConsentPresses : public testing::TestWithParam<PressCase> {};

TEST_P(ConsentPresses, OnlyTheChoiceButtonsStoreConsent) {
  TempFolder prefs;
  Launch run(prefs.path());
  ASSERT_TRUE(run.started());
  // The folder is empty, so the panel has to open by itself, before any tap. A failure here stops
  // the case, because the presses below need the open panel.
  ASSERT_EQ(run.play("wait 2.5\nexpect privacy_panel.active == true"), 0);
  EXPECT_EQ(run.log_lines_starting("ads: init"), 0) << "initialised before the player chose";

  // Stays true once a choice was made. For accept, pp, decline it is true from the first press on,
  // and the expected count of init lines stays 1 even after the second choice.
  bool chosen = false;
  for (const Press& press : GetParam().presses) {
    SCOPED_TRACE(std::string("after ") + press.button);
    ASSERT_EQ(run.play(std::string("tap ") + press.button + "\nwait 0.2"), 0);
    // Comparing optionals keeps "nothing stored" apart from a stored 0. Closing the view with
    // privacy_ok must leave the value absent, while decline must write 0.
    EXPECT_EQ(run.consent(), press.stored);
    // The lookup has to succeed for a hidden panel too, since the rows that expect it closed still
    // read active_self() from it.
    const engine::SceneObject* panel = run.engine().find_any("privacy_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->active_self(), press.panel_shown);
    if (!press.panel_shown) {
      // Closing puts the menu's buttons where they rest.
      EXPECT_EQ(run.play("expect play.world.x ~= 1.37\nexpect play.world.y ~= -1.98\n"
                         "expect rate.world.x ~= 6.01\nexpect rate.world.y ~= -3.53\n"
                         "expect pp.world.x ~= -5.05\nexpect pp.world.y ~= -3.63"),
                0);
    }
    const std::string button = press.button;
    chosen = chosen || button == "accept" || button == "decline";
    // The service is initialised by the first choice and only then (later calls do nothing).
    EXPECT_EQ(run.log_lines_starting("ads: init"), chosen ? 1 : 0);
  }
}

// Each row starts from an empty folder, and its presses build on one another. The names become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Panel, ConsentPresses,
    testing::Values(PressCase{"privacy_view_without_a_choice",
                              {{"pp", std::nullopt, true}, {"privacy_ok", std::nullopt, false}}},
                    PressCase{"accept_then_privacy_view",
                              {{"accept", 1, false}, {"pp", 1, true}, {"privacy_ok", 1, false}}},
                    PressCase{"decline_then_privacy_view",
                              {{"decline", 0, false}, {"pp", 0, true}, {"privacy_ok", 0, false}}},
                    PressCase{"accept_then_decline_in_the_privacy_view",
                              {{"accept", 1, false}, {"pp", 1, true}, {"decline", 0, false}}},
                    PressCase{"privacy_view_first_then_decline",
                              {{"pp", std::nullopt, true}, {"decline", 0, false}}}),
    [](const auto& p) { return std::string(p.param.name); });

// The other half of the resting positions checked above: while the view is open, all three buttons
// stand at (10, -10). The question is answered first, so it is the tap on pp that opens the panel
// here.
TEST(ConsentPanel, PrivacyViewSendsTheMenuButtonsAway) {
  TempFolder prefs;
  Launch run(prefs.path());
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.play("wait 2.5\ntap decline\nwait 0.2\ntap pp\nwait 0.2\n"
                     "expect privacy_panel.active == true\n"
                     "expect play.world.x ~= 10\nexpect play.world.y ~= -10\n"
                     "expect rate.world.x ~= 10\nexpect rate.world.y ~= -10\n"
                     "expect pp.world.x ~= 10\nexpect pp.world.y ~= -10"),
            0);
}

/// Runs the game binary headless on a script, with the preference folder given; its exit code.
int run_binary(const std::string& prefs, const std::string& folder, const std::string& script) {
  const std::string file = folder + "/launch.script";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the binary reads it. A second call with the same folder overwrites it.
  std::ofstream(file) << script;
  // The two SDL drivers let the binary run without a display or a sound device. The single quotes
  // allow spaces in the paths, but a path must not itself hold a single quote. Both output streams
  // go to out.txt, which each run replaces.
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                              CASSEROLE_BINARY + "' --headless --prefs '" + prefs + "' --script '" +
                              file + "' > '" + folder + "/out.txt' 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status and not the exit code, so it has to be unpacked. An abnormal
  // end gives -1, which no caller can mistake for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RelaunchCase {
  const char* choice;
  const char* consent_flag;  ///< given to the advert network at the second launch
  const char* extras;        ///< of every advert request at the second launch
};

void PrintTo(const RelaunchCase& c, std::ostream* os) {
  *os << c.choice;
}

class ConsentRelaunch : public testing::TestWithParam<RelaunchCase> {};

TEST_P(ConsentRelaunch, SecondLaunchKeepsThePanelHiddenAndHonoursTheChoice) {
  TempFolder prefs;
  // Kept apart from the preferences, so that the script and the output never land in the folder
  // the game reads.
  TempFolder work;
  const RelaunchCase& c = GetParam();
  const int first = run_binary(prefs.path(), work.path(),
                               "wait 1\n"
                               "expect privacy_panel.active == true\n"
                               "expect_no_log \"hsdlr\"\n"
                               "tap " +
                                   std::string(c.choice) +
                                   "\n"
                                   "wait 0.5\n"
                                   "expect privacy_panel.active == false\n");
  ASSERT_EQ(first, 0) << "first launch; see " << work.path() << "/out.txt";
  EXPECT_TRUE(std::filesystem::exists(prefs.path())) << "no preference file written";

  const std::string unit = "test/interstitial/1";
  // This script taps nothing, so the consent flag can come only from what the first launch stored.
  // After decline the log must hold "ads: init consent=false" and a request ending in
  // "extras=npa=1".
  const int second = run_binary(prefs.path(), work.path(),
                                "wait 2\n"
                                "expect privacy_panel.active == false\n"
                                "expect_log \"hsdlr\"\n"
                                "expect_log \"ads: init consent=" +
                                    std::string(c.consent_flag) +
                                    "\"\n"
                                    "expect_log \"ads: load interstitial " +
                                    unit + " keywords=game extras=" + c.extras + "\"\n");
  EXPECT_EQ(second, 0) << "second launch";
}

INSTANTIATE_TEST_SUITE_P(Choice, ConsentRelaunch,
                         testing::Values(RelaunchCase{"accept", "true", "none"},
                                         RelaunchCase{"decline", "false", "npa=1"}),
                         [](const auto& p) { return std::string(p.param.choice); });

}  // namespace
