// Screenshots of the game binary, as QA takes them: the same script gives the same bytes every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/platform/png_probe.h"

namespace {

// Runs the game through the shell with SDL's offscreen video and dummy audio drivers, so it needs
// no display or sound device, and throws its output away. The arguments go into the command line
// as they are, so callers put paths in single quotes. Gives the exit code, or -1 when the shell
// ended other than by exiting, which no caller can take for success.
int run_binary(const std::string& args) {
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                              CASSEROLE_BINARY + "' --headless " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Screenshot, TheSameScriptGivesTheSameBytesEveryRun) {
  platform_test::TempDir dir;
  const std::string script = dir.file("shots.script");
  // The temporary stream closes at the end of the statement, so the script is on disk before the
  // game starts.
  std::ofstream(script)
      << "frames 3\nscreenshot first.png\nwait 0.5\nscreenshot later/second.png\n";
  // Indexed by run, then by picture: the last two checks compare the same picture across the two
  // runs.
  std::vector<char> runs[2][2];
  for (int run = 0; run < 2; ++run) {
    const std::string shots = dir.file("run" + std::to_string(run));
    // Both runs get the same prefs path, so the second starts from anything the first left there
    // and must still give the same bytes.
    const int code = run_binary("--assets '" + platform_test::test_assets() +
                                "' --scene render_check --prefs '" + dir.file("prefs") +
                                "' --screenshots '" + shots + "' --script '" + script + "'");
    ASSERT_EQ(code, 0);
    runs[run][0] = platform_test::file_bytes(shots + "/first.png");
    runs[run][1] = platform_test::file_bytes(shots + "/later/second.png");
    // Two empty results would compare equal, so each must hold something before the comparison
    // means anything.
    ASSERT_FALSE(runs[run][0].empty());
    ASSERT_FALSE(runs[run][1].empty()) << "the folder under --screenshots is made";
  }
  EXPECT_TRUE(runs[0][0] == runs[1][0]);
  EXPECT_TRUE(runs[0][1] == runs[1][1]);
}

TEST(Screenshot, ABrokenPictureIsNamed) {
  platform_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "sprites");
  // The loader only reads the declared size; the rasteriser finds the picture broken.
  std::ofstream(dir.path() / "sprites" / "broken.svg")
      << "<svg width=\"10\" height=\"10\" viewBox=";
  std::ofstream(dir.path() / "scenes" / "broken.json")
      << R"({"name": "broken", "objects": [{"name": "b", "sprite": "broken"}]})";
  const std::string script = dir.file("shot.script");
  std::ofstream(script) << "screenshot broken.png\n";
  const std::string log = dir.file("out.txt");
  // The output goes to a file here, not to /dev/null as in run_binary, because the test has to
  // read the message.
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                              CASSEROLE_BINARY + "' --headless --assets '" + dir.path().string() +
                              "' --scene broken --prefs '" + dir.file("prefs") +
                              "' --screenshots '" + dir.file("shots") + "' --script '" + script +
                              "' >'" + log + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3);
  const std::vector<char> out = platform_test::file_bytes(log);
  const std::string text(out.begin(), out.end());
  EXPECT_NE(text.find("sprites/broken.svg"), std::string::npos) << text;
}

}  // namespace
