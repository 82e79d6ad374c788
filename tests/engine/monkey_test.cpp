// The monkey finds a fault and hands it over as a driver script that replays it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/engine_test_world.h"
#include "tests/support/game_run.h"

namespace {

using engine_test::test_data;
using test_support::GameRun;
using test_support::read_file;
using test_support::run_binary;

TEST(Monkey, AFaultIsWrittenAsAScriptThatReplaysIt) {
  // The fixture's button opens a scene whose data holds 1e400: the first press is a fault.
  const std::string assets = test_data("engine/midgame");
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("casserole-monkey-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const GameRun monkey =
      run_binary("--headless --monkey 1000 --seed 5 --assets " + assets, {},
                 "cd " + dir.string() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(monkey.exit, 1) << monkey.err;
  EXPECT_NE(monkey.err.find("monkey: fault after"), std::string::npos) << monkey.err;
  EXPECT_NE(monkey.err.find("overflow.json: at line 4, column 35: a number out of range: 1e400"),
            std::string::npos)
      << monkey.err;
  const std::filesystem::path script = dir / "monkey-failure-seed-5.script";
  ASSERT_TRUE(std::filesystem::exists(script)) << monkey.err;
  const std::string text = read_file(script);
  const auto args_at = text.find("# args: ");
  ASSERT_NE(args_at, std::string::npos) << text;
  const std::string args = text.substr(args_at + 8, text.find('\n', args_at) - args_at - 8);
  EXPECT_NE(args.find("--seed 5"), std::string::npos) << args;

  // Replayed with the arguments it names, the script meets the same fault.
  const GameRun replay = run_binary("--headless " + args + " --script " + script.string());
  EXPECT_EQ(replay.exit, 3) << replay.err;
  EXPECT_NE(replay.out.find("a number out of range: 1e400"), std::string::npos) << replay.out;
  std::filesystem::remove_all(dir);
}

TEST(Monkey, ItNeedsAHeadlessRunOfItsOwn) {
  for (const char* args : {"--monkey 10", "--headless --monkey 10 --script x.script"}) {
    const GameRun run = run_binary(args);
    EXPECT_EQ(run.exit, 2) << args;
  }
}

}  // namespace
