// A run without a person at the screen (headless, scripted or self-playing) answers the menu's
// consent question itself. Without --prefs it must keep that answer in a folder of its own, removed
// at exit, and never in the player's folder: the player's next launch still asks.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* what;
  const char* args;          ///< besides --assets and the script, when there is one
  bool script;               ///< answers "Accept" through a driver script
  bool own_folder_expected;  ///< the answer lands in the folder given with --prefs
};

TEST(UnattendedRuns, NeverAnswerForThePlayer) {
  const Case cases[] = {
      {"self-playing, headless", "--headless --autoplay", false, false},
      {"a script, headless", "--headless", true, false},
      {"a script with --prefs keeps its answer there", "--headless --prefs PREFS", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir =
        fs::temp_directory_path() / ("casserole-unattended-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* sub : {"home", "config", "tmp", "prefs"}) fs::create_directories(dir / sub);
    std::ofstream(dir / "answer.script")
        << "wait 3\ntap accept\nwait 0.5\nexpect privacy_panel.active == false\n";
    std::string args = c.args;
    if (const auto at = args.find("PREFS"); at != std::string::npos) {
      args.replace(at, 5, (dir / "prefs").string());
    }
    const std::string command =
        "HOME='" + (dir / "home").string() + "' XDG_CONFIG_HOME='" + (dir / "config").string() +
        "' TMPDIR='" + (dir / "tmp").string() +
        "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + CASSEROLE_BINARY + "' --assets '" +
        CASSEROLE_ASSETS_DIR + "' " + args +
        (c.script ? " --script '" + (dir / "answer.script").string() + "'" : std::string()) +
        " > '" + (dir / "out").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "out");

    EXPECT_FALSE(fs::exists(dir / "config" / "casserole")) << "the player's folder was written";
    EXPECT_FALSE(fs::exists(dir / "home" / ".config")) << "the player's folder was written";
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the run's own folder was left behind";
    EXPECT_EQ(fs::exists(dir / "prefs" / "preferences.json"), c.own_folder_expected);
    if (!HasFailure()) fs::remove_all(dir);
  }
}

}  // namespace
