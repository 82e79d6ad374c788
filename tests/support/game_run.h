#pragma once
// Runs the game binary as QA runs it, in a folder of its own, and collects its exit code, standard
// output and standard error.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct GameRun {
  int exit = -1;
  std::string out;
  std::string err;
};

inline std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

/// The folder a test's runs work in: made empty, named after the test.
inline std::filesystem::path run_folder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("casserole-run-" + std::to_string(::getpid()) +
                                                "-" + info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "prefs");
  return dir;
}

/// Runs `casserole ARGS` with `environment` ("NAME=value ..." or "env -u NAME ...") in front, and
/// `script` (when not empty) written to DIR/test.script, where DIR is the run's folder; "DIR" in
/// `args` stands for it.
inline GameRun run_binary(
    std::string args, const std::string& script = {},
    const std::string& environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
  const std::filesystem::path dir = run_folder();
  if (!script.empty()) std::ofstream(dir / "test.script", std::ios::binary) << script;
  for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) {
    args.replace(at, 3, dir.string());
  }
  const std::string command = environment + " " + std::string(CASSEROLE_BINARY) + " " + args +
                              " > " + (dir / "out").string() + " 2> " + (dir / "err").string() +
                              " < /dev/null";
  const int status = std::system(command.c_str());
  GameRun run;
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = read_file(dir / "out");
  run.err = read_file(dir / "err");
  std::filesystem::remove_all(dir);
  return run;
}

/// Runs `script` headless with a fresh preference folder. Like the test runner, it passes the
/// installed assets first; `args` may name other assets, and the later wins.
inline GameRun run_game(const std::string& script, const std::string& args) {
  return run_binary("--headless --assets " + std::string(CASSEROLE_TEST_DATA) +
                        "/../../assets --prefs DIR/prefs --screenshots DIR/shots " + args +
                        " --script DIR/test.script",
                    script.empty() ? std::string("\n") : script);
}

}  // namespace test_support
