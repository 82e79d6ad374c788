// Broken environments: no display, no sound device. The game says in one line what is missing and
// either stops with the exit code of a failed start or plays on.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_run.h"

namespace {

using test_support::GameRun;
using test_support::run_binary;

/// Without any display, as on a server or in a container.
const std::string no_display =
    "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";

struct NoDisplayCase {
  const char* what;
  std::string environment;
  std::string args;
};

TEST(Environment, WithoutADisplayAWindowRunSaysSoInOneLineAndFailsToStart) {
  const NoDisplayCase cases[] = {
      {"played by hand", no_display, "--prefs DIR/prefs"},
      {"a script in a window", no_display, "--prefs DIR/prefs --script DIR/test.script"},
      {"self-playing in a window", no_display, "--prefs DIR/prefs --autoplay"},
      {"an X display that is not there",
       "timeout 20 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 SDL_AUDIODRIVER=dummy",
       "--prefs DIR/prefs --script DIR/test.script"},
  };
  for (const NoDisplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun run = run_binary(c.args, "frames 2\n", c.environment);
    EXPECT_EQ(run.exit, 3) << run.out << run.err;
    const std::string line =
        "error: no display is available to open the game's window on; run with --headless to play "
        "without one\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Headless needs no display.
  const GameRun headless =
      run_binary("--headless --prefs DIR/prefs --script DIR/test.script", "frames 2\n", no_display);
  EXPECT_EQ(headless.exit, 0) << headless.err;
}

TEST(Environment, WithoutASoundDeviceOneLineSaysSoAndTheGamePlaysOn) {
  const std::string script = "frames 3\nexpect frame == 3\n";
  const GameRun silent = run_binary("--prefs DIR/prefs --script DIR/test.script", script,
                                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=nowhere");
  EXPECT_EQ(silent.exit, 0) << silent.err;
  // One line, naming why there is no device.
  const std::string line = "log: sound: no sound device (";
  const auto first = silent.out.find(line);
  ASSERT_NE(first, std::string::npos) << silent.out;
  const std::string said = silent.out.substr(first, silent.out.find('\n', first) - first);
  EXPECT_NE(said.find("'nowhere' not available"), std::string::npos) << said;
  EXPECT_NE(said.find("); the game plays on without sound"), std::string::npos) << said;
  EXPECT_EQ(silent.out.find(line, first + 1), std::string::npos) << "said once";

  // With a device, or headless (where no device is asked for), nothing is said.
  for (const std::string& args : {std::string("--prefs DIR/prefs --script DIR/test.script"),
                                  std::string("--headless --prefs DIR/prefs --script "
                                              "DIR/test.script")}) {
    const GameRun run = run_binary(args, script,
                                   args.find("--headless") != std::string::npos
                                       ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=nowhere"
                                       : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.out.find("no sound device"), std::string::npos) << args << ": " << run.out;
  }
}

}  // namespace
