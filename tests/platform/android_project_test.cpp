// The Android project's check (tools/check_android) passes on the repository, and fails, naming
// what is wrong, on each mistake that would break the phone's build or the game on a phone while
// every desktop build stays green.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/png_probe.h"

namespace {

namespace fs = std::filesystem;

// Runs the repository's Python check as a child process and judges it by its exit code and by the
// text it prints. One test points it at the repository itself. The other copies parts of the
// repository to a temporary folder, plants one mistake at a time, runs the check there and
// restores the file before the next mistake, so the repository's own files are not touched. The
// root is found as the parent of the assets folder that the build passes in.
const fs::path repository = fs::path(CASSEROLE_ASSETS_DIR).parent_path();

struct CheckRun {
  // Stays -1 when the check could not be started or did not exit normally, which matches neither
  // the 0 nor the 1 the tests expect.
  int exit_code = -1;
  std::string output;
};

// The script is always the repository's own; only the tree it looks at changes with root.
CheckRun check_android(const fs::path& root) {
  // The quotes keep a path with spaces in one piece. Standard error is joined to standard output,
  // so a Python traceback also lands in the output a failed test prints.
  const std::string command = "python3 '" + (repository / "tools/check_android").string() +
                              "' --root '" + root.string() + "' 2>&1";
  CheckRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Reads until nothing is left before closing the pipe; closing it early could end the check in
  // the middle of its writing.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  // pclose waits for the child and returns a wait status, not the exit code, which has to be taken
  // out with the macros below.
  const int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Binary mode keeps every byte, so a file written back is the same as before. A file that cannot
// be opened gives an empty string, which the search for the mistake's text then reports.
std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AndroidProject, TheRepositoryPassesTheCheck) {
  const CheckRun run = check_android(repository);
  EXPECT_EQ(run.exit_code, 0) << run.output;
}

TEST(AndroidProject, TheCheckNamesEachMistakeThatWouldBreakThePhonesBuild) {
  struct Mistake {
    const char* file;
    // Must occur in the file. Only its first occurrence is replaced, so it has to be long enough
    // to hit the right place.
    const char* from;
    const char* to;
    const char* failure;  // the start of the check's FAIL line
  };
  // Many rows change one side of something that is written in two places, so the failure may speak
  // of another file than the one edited: renaming the library in CMakeLists.txt is reported
  // against the activity's list. Where the message quotes a value, it is the mistaken one, as in
  // "minSdk 21".
  const Mistake mistakes[] = {
      {"android/app/src/main/AndroidManifest.xml", "\"sensorLandscape\"", "\"fullSensor\"",
       "the activity is landscape only"},
      {"android/app/src/main/AndroidManifest.xml", "android.permission.ACCESS_NETWORK_STATE",
       "android.permission.RECORD_AUDIO", "the manifest asks for the network's state and internet"},
      {"android/app/src/main/AndroidManifest.xml", "android:enableOnBackInvokedCallback=\"false\"",
       "android:enableOnBackInvokedCallback=\"true\"", "the system's predictive back"},
      {"android/app/src/main/AndroidManifest.xml", "|screenSize|", "|",
       "the activity handles the changes SDL handles itself"},
      {"engine/platform/window_frontend.cpp", "SDL_HINT_ANDROID_TRAP_BACK_BUTTON, \"1\"",
       "SDL_HINT_ANDROID_TRAP_BACK_BUTTON, \"0\"", "the engine keeps the back button"},
      {"engine/platform/window_frontend.cpp", "\"LandscapeLeft LandscapeRight\"",
       "\"LandscapeLeft LandscapeRight Portrait\"", "SDL's orientation hint agrees"},
      {"engine/platform/device_desktop.cpp", "#include \"engine/platform/network_probe.h\"",
       "#include \"engine/platform/network_probe.h\"\nconst char* extra = \"libSDL2_net.so\";",
       "engine/platform/device_desktop.cpp opens libSDL2_net.so"},
      {"android/app/src/main/java/org/casserole/android/CasseroleActivity.java", "\"casserole\"}",
       "\"main\"}", "the activity's last library is the game's"},
      {"CMakeLists.txt", "add_library(casserole SHARED app/main.cpp)",
       "add_library(game SHARED app/main.cpp)", "the activity's last library is the game's"},
      {"android/app/src/main/java/org/casserole/android/CasseroleActivity.java",
       "public int networkTransports()", "public boolean networkTransports()",
       "the activity has networkTransports with the signature ()I"},
      {"android/app/src/main/java/org/casserole/android/CasseroleActivity.java",
       "TRANSPORT_WIFI = 2;", "TRANSPORT_WIFI = 32;", "TRANSPORT_WIFI is 2 on both sides"},
      {"engine/platform/android/jni/device_android.cpp", "\"surfaceSnapshot\"",
       "\"surfaceSnapShot\"", "the activity has surfaceSnapShot"},
      {"android/app/build.gradle", "minSdk 23", "minSdk 21", "minSdk 21 is the oldest Android"},
      {"android/app/build.gradle", "targetSdk 35", "targetSdk 33",
       "targetSdk 33 is one the store takes"},
      {"android/app/build.gradle", "ndkVersion '27.2.12479018'", "ndkVersion '28.0.13004108'",
       "the README installs \"ndk;28.0.13004108\""},
      {"engine/scene/engine.h", "\"fonts/DejaVuSans-Bold.ttf\"", "\"fonts/Missing.ttf\"",
       "the font the game draws with is in the assets"},
      {"engine/platform/android/asset_unpack.h", "\"asset_index.txt\"", "\"assets.idx\"",
       "the build writes the index under the name the game reads"},
      {"game/ads/package_name.h", "\"com.casserole.cookinggame\"", "\"cookinggame\"",
       "the package name cookinggame has a store's form"},
      {"android/version.properties", "versionName=1.0.0", "versionName=1.0",
       "versionName 1.0 gives a versionCode a store takes"},
      {"android/third_party.properties", "sdl2.version=2.26.5", "sdl2.version=2.28.0",
       "sdl2 2.28.0 comes over https from its release"},
      {"android/third_party.properties",
       "sdl2_ttf.sha256=78cdad51f3cc3ada6932b1bb6e914b33798ab970a1e817763f22ddbfd97d0c57",
       "sdl2_ttf.sha256=78cdad51f3cc3ada6932b1bb6e914b33", "sdl2_ttf has a SHA-256"},
      {"android/native.cmake", "foreach(source SDL2 SDL2_IMAGE SDL2_TTF JSON STB)",
       "foreach(source SDL2 SDL2_IMAGE SDL2_TTF JSON)",
       "android/native.cmake takes every fetched source"},
      {"android/app/src/main/java/org/casserole/android/CasseroleActivity.java", "\"SDL2_ttf\", ",
       "", "engine/platform/font_library.cpp opens libSDL2_ttf.so"},
      {"android/third_party.properties", "stb.version=8b5f1f37b5b7", "stb.version=0123456789ab",
       "stb 0123456789ab is the version the desktop builds and tests with"},
  };
  platform_test::TempDir copy;
  for (const char* part :
       {"android", "app", "assets", "engine", "game/ads", "CMakeLists.txt", "README.md"}) {
    // Needed for game/ads, since a recursive copy does not create missing parent folders. For the
    // other parts the parent is the copy's root.
    fs::create_directories((copy.path() / part).parent_path());
    fs::copy(repository / part, copy.path() / part, fs::copy_options::recursive);
  }
  // Drops build output that came along with the android folder. It is no error if there was none.
  fs::remove_all(copy.path() / "android/app/build");
  // Without this, a copy that fails for a reason of its own would give exit code 1 for every
  // mistake below.
  ASSERT_EQ(check_android(copy.path()).exit_code, 0) << "the copy checks as the repository does";
  for (const Mistake& m : mistakes) {
    const fs::path file = copy.path() / m.file;
    const std::string good = read_text(file);
    std::string bad = good;
    const std::size_t at = bad.find(m.from);
    // Stops the test when the text has moved on, because replacing at npos would throw.
    ASSERT_NE(at, std::string::npos) << m.file << " no longer holds " << m.from;
    bad.replace(at, std::string(m.from).size(), m.to);
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the check starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
    const CheckRun run = check_android(copy.path());
    EXPECT_EQ(run.exit_code, 1) << m.file << ": " << m.to;
    // Exit code 1 alone proves little, as Python also gives it for an uncaught exception; the
    // check must name this very mistake.
    EXPECT_NE(run.output.find(std::string("FAIL: ") + m.failure), std::string::npos)
        << m.file << ": " << m.to << "\n"
        << run.output;
    // Restores the file so that the next mistake is the only one in the tree. The expectations
    // above do not leave the loop when they fail, so this line is still reached.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
  }
}

}  // namespace
