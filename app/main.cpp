// casserole: the game. In a window by default; headless, scripted or self-playing for tests and QA
// (see the README for the command line and the automation driver). On Android SDL's activity starts
// it through SDL_main, with no command line.

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/autoplay.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/platform/device.h"
#include "game/core/game_manager.h"

namespace {

int run(app::Options options) {
  // A phone keeps the game's assets and preferences in the app's own folder (a desktop: nothing
  // here, the command line and the defaults say).
  engine::DeviceFolders device;
  std::string error;
  if (!engine::device_folders(device, error)) {
    std::cerr << "error: " << error << "\n";
    return app::exit_code::cannot_load;
  }
  if (!device.assets.empty()) options.assets = device.assets;
  if (!device.prefs.empty()) options.prefs = device.prefs;

  std::vector<app::Command> commands;
  if (!options.script.empty()) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
      file.open(options.script);
      if (!file) {
        std::cerr << "casserole: cannot open the script " << options.script << "\n";
        return app::exit_code::bad_script;
      }
      in = &file;
    }
    if (auto wrong = app::read_script(*in, commands)) {
      std::cerr << "casserole: script " << options.script << ": line " << *wrong << "\n";
      return app::exit_code::bad_script;
    }
  }

  if (options.monkey > 0) return app::run_monkey(options);

  app::Session session(options);
  if (auto code = session.start()) return *code;

  int result = app::exit_code::ok;
  if (!options.script.empty()) {
    result = app::run_script(session, commands);
    // The built-in player takes over where the script ends (a monkey's script says when).
    if (result == app::exit_code::ok && options.autoplay) result = app::run_autoplay(session);
  } else if (options.autoplay) {
    result = app::run_autoplay(session);
  } else {
    // Start-up is measured from outside by quitting right after the first drawn frame
    // (tools/measure_startup).
    const bool quit_after_first_frame = std::getenv("CASSEROLE_QUIT_AFTER_FIRST_FRAME") != nullptr;
    while (!session.window_closed() && !session.stop_code()) {
      session.frame();
      if (quit_after_first_frame) break;
    }
    if (auto code = session.stop_code()) result = *code;
  }
  std::cout.flush();
  return result;
}

}  // namespace

#if defined(__ANDROID__)
// SDL's activity calls this on its own thread each time it starts the game, and may do so again in
// the same process after the player left it: each start is a new run of the game.
extern "C" __attribute__((visibility("default"))) int SDL_main(int, char**) {
  const engine::DeviceErrorLog error_log;  // standard error goes nowhere on a phone
  game::GameManager::reset_for_new_run();
  return run(app::Options{});
}
#else
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  app::Options options;
  if (auto code = app::parse_options(argc, argv, options)) return *code;
  return run(options);
}
#endif
