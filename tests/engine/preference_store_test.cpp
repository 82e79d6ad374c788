// The persistent integer store across launches (two stores on one folder), a broken file moved
// aside with a warning, and the temporary file of a write never left behind.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

/// A fresh, empty folder for one test, removed afterwards.
struct Folder {
  fs::path path;
  Folder() {
    path = fs::temp_directory_path() /
           ("casserole-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string file(const char* name) const { return (path / name).string(); }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

std::string read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& file, const std::string& text) {
  std::ofstream(file) << text;
}

TEST(PreferenceStore, AValueSetInOneLaunchIsThereInTheNext) {
  Folder folder;
  {
    engine::Log log;
    engine::PreferenceStore first(folder.path.string(), log);
    EXPECT_FALSE(first.has("ConsentSet"));  // a first launch
    EXPECT_EQ(first.get("ConsentSet"), std::nullopt);
    EXPECT_EQ(first.get_or("ConsentSet", -1), -1);
    EXPECT_TRUE(first.set("ConsentSet", 1));
    EXPECT_TRUE(first.set("Other", -7));
    EXPECT_TRUE(log.lines().empty());
  }
  engine::Log log;
  engine::PreferenceStore second(folder.path.string(), log);
  EXPECT_EQ(second.get("ConsentSet"), 1);
  EXPECT_EQ(second.get("Other"), -7);
  EXPECT_TRUE(second.set("ConsentSet", 0));
  engine::PreferenceStore third(folder.path.string(), log);
  EXPECT_EQ(third.get("ConsentSet"), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStore, AMissingFolderIsMadeOnTheFirstLaunch) {
  Folder folder;
  const std::string nested = (folder.path / "a" / "b").string();
  engine::Log log;
  engine::PreferenceStore store(nested, log);
  EXPECT_TRUE(store.set("ConsentSet", 1));
  EXPECT_TRUE(fs::exists(store.file()));
}

TEST(PreferenceStore, ABrokenFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {"not JSON", "{\"ConsentSet\": 1"},
      {"empty", ""},
      {"not an object", "[1, 2]"},
      {"a string value", "{\"ConsentSet\": \"yes\"}"},
      {"a fraction", "{\"ConsentSet\": 0.5}"},
      {"out of range", "{\"ConsentSet\": 99999999999}"},
      {"far out of range", "{\"ConsentSet\": 18446744073709551615}"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    Folder folder;
    write(folder.file("preferences.json"), text);
    engine::Log log;
    engine::PreferenceStore store(folder.path.string(), log);
    EXPECT_FALSE(store.has("ConsentSet"));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& warning = log.lines()[0].text;
    EXPECT_NE(warning.find("warning"), std::string::npos) << warning;
    EXPECT_NE(warning.find(store.file()), std::string::npos) << warning;
    EXPECT_NE(warning.find("preferences.json.broken"), std::string::npos) << warning;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.json.broken"});
    EXPECT_EQ(read(folder.file("preferences.json.broken")), text);  // kept for a look
    EXPECT_TRUE(store.set("ConsentSet", 1));
    engine::Log again;
    EXPECT_EQ(engine::PreferenceStore(folder.path.string(), again).get("ConsentSet"), 1);
    EXPECT_TRUE(again.lines().empty());
  }
}

TEST(PreferenceStore, NoTemporaryFileIsLeftBehind) {
  Folder folder;
  engine::Log log;
  {
    engine::PreferenceStore store(folder.path.string(), log);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(store.set("ConsentSet", i));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.json"});
  }
  // One left by a launch that was killed in the middle of a write goes at the next launch, and the
  // last complete file is the one that counts.
  write(folder.file("preferences.json.tmp"), "{\"ConsentSet\": 9");
  write(folder.file("preferences.json.tmp.a1b2c3"), "{\"ConsentSet\": 8");
  fs::last_write_time(folder.file("preferences.json.tmp.a1b2c3"),
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  // A young one may be another game's write in flight: it stays.
  write(folder.file("preferences.json.tmp.d4e5f6"), "{\"ConsentSet\": 7");
  engine::PreferenceStore store(folder.path.string(), log);
  EXPECT_EQ(store.get("ConsentSet"), 4);
  EXPECT_EQ(folder.entries(),
            (std::vector<std::string>{"preferences.json", "preferences.json.tmp.d4e5f6"}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStore, GamesWritingOnOneFolderAtOnceNeverFailEachOther) {
  // Each write makes its own temporary file beside the store's file, so games that write at the
  // same moment never take each other's file away before it is renamed.
  Folder folder;
  constexpr int games = 4;
  constexpr int writes = 60;
  std::vector<pid_t> children;
  for (int g = 0; g < games; ++g) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      engine::Log log;
      engine::PreferenceStore store(folder.path.string(), log);
      int failed = 0;
      for (int i = 0; i < writes; ++i) failed += store.set("ConsentSet", g) ? 0 : 1;
      ::_exit(failed == 0 && log.lines().empty() ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game's write failed";
  }
  engine::Log log;
  const auto value = engine::PreferenceStore(folder.path.string(), log).get("ConsentSet");
  ASSERT_TRUE(value);
  EXPECT_TRUE(*value >= 0 && *value < games);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.json"});
}

TEST(PreferenceStore, AWriteThatCannotReplaceTheFileFailsWithAnErrorAndLeavesNoTemporaryFile) {
  Folder folder;
  engine::Log log;
  engine::PreferenceStore store(folder.path.string(), log);
  // A folder in the file's place that is not empty: the rename over it fails, whoever runs the
  // test.
  fs::create_directories(folder.path / "preferences.json" / "in_the_way");
  EXPECT_FALSE(store.set("ConsentSet", 1));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::error);
  EXPECT_NE(log.lines()[0].text.find("preferences.json"), std::string::npos);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"preferences.json"});
  EXPECT_EQ(store.get("ConsentSet"), 1);  // this launch still knows the choice
}

}  // namespace
