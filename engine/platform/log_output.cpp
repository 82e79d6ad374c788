// Where the game's log lines go on each device.
#include <SDL.h>

#include <iostream>

#include "engine/platform/frontend.h"

namespace engine {

void Frontend::write_log(const LogLine& line) {
  const bool error = line.level == LogLevel::error;
  // The same stream as the driver's own output (dump lines), so everything stays in order. Each
  // line goes out whole as it is written: someone watching a window run through a pipe or a file
  // sees it then, not at exit.
  std::cout << (error ? "error: " : "log: ") << line.text << '\n' << std::flush;
#if defined(__ANDROID__)
  // Standard output goes nowhere on a phone; the system log is where a developer looks.
  // Verbose lines (written every frame) sit below SDL's default priority for the application
  // category (info), so they do not flood the system log; a developer who wants them raises it
  // with SDL_LogSetPriority.
  if (error) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.text.c_str());
  } else if (line.level == LogLevel::verbose) {
    SDL_LogVerbose(SDL_LOG_CATEGORY_APPLICATION, "%s", line.text.c_str());
  } else {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.text.c_str());
  }
#endif
}

}  // namespace engine
