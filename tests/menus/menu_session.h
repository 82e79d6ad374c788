#pragma once
// A whole headless run of the game for the menu tests: the real scenes, the simulated advert
// network, a preference folder of the test's own, and the automation driver's commands to press
// buttons through the same input path a finger takes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/engine.h"
#include "game/core/game_manager.h"

namespace menu_test {

/// A folder that lives as long as the object; empty at first, so a run in it is a first launch.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "casserole-menus-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// One launch of the game in `prefs_folder`, headless, at `scene`.
class Launch {
 public:
  explicit Launch(const std::string& prefs_folder, std::string scene = "0",
                  std::string network = "") {
    game::GameManager::reset_for_new_run();
    app::Options options;
    options.headless = true;
    options.prefs = prefs_folder;
    options.scene = std::move(scene);
    options.network = std::move(network);
    session_ = std::make_unique<app::Session>(options);
    started_ = !session_->start();
  }

  bool started() const { return started_; }
  engine::Engine& engine() { return session_->engine(); }
  app::Session& session() { return *session_; }

  /// Runs driver commands ("tap accept", "wait 0.5", "expect ..."); returns the driver's exit code.
  int play(std::string_view script) {
    std::istringstream in{std::string(script)};
    std::vector<app::Command> commands;
    if (auto wrong = app::read_script(in, commands)) {
      ADD_FAILURE() << "bad test script: " << *wrong;
      return app::exit_code::bad_script;
    }
    return app::run_script(*session_, commands);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) session_->frame();
  }

  /// The stored advert choice, or none.
  std::optional<int> consent() const { return session_->engine().prefs()->get("ConsentSet"); }

  /// Log lines that begin with `prefix`, so far.
  int log_lines_starting(std::string_view prefix) {
    int n = 0;
    for (const auto& line : engine().log().lines()) n += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  std::unique_ptr<app::Session> session_;
  bool started_ = false;
};

}  // namespace menu_test
