#pragma once
// The recorder: what a player does in a window, frame by frame, written as a driver script that
// replays the same session headless (`casserole --headless --script FILE` with the arguments its
// "# args:" line names), so any fault a person meets can be handed over as a file.
//
// Each frame the window hands the game is written as the input it brought (pointer, fingers, the
// back key, the app going to the background and back, a full-screen advert closed by its button,
// a change of network) and then `frame SECONDS`, its exact length. Positions are written in world
// units, and the window's own frame is given exactly the values the replay will read back, so the
// replay computes what the window computed.

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/platform_services.h"

namespace engine {
class Engine;
class Frontend;
}  // namespace engine

namespace app {

struct Options;

class InputRecorder {
 public:
  /// Opens `file` for the session `options` start; on failure `error` names it and the cause.
  bool open(const std::string& file, const Options& options, std::string& error);
  /// Writes one frame before the engine runs it: what the device queued for it since the last one,
  /// and its length in seconds (which it rounds to what the script keeps).
  void frame(engine::Engine& engine, engine::Frontend& frontend, double& seconds);
  /// After the engine's frame: remembers the input it left for later frames.
  void after_frame(engine::Engine& engine);

 private:
  void line(const std::string& text);
  std::string place(engine::Engine& engine, engine::Vec2& px);

  std::ofstream out_;
  std::string file_;
  std::string header_args_;
  bool started_ = false;
  std::optional<engine::Vec2> pointer_;  ///< where the script last put the pointer (pixels)
  std::map<int, engine::Vec2> fingers_;  ///< and each finger on the screen
  std::size_t left_over_ = 0;  ///< events still queued after the last frame, already written
  bool background_ = false;
  int advert_closes_ = 0;
  std::optional<engine::NetworkReachability> network_;
  bool failed_ = false;
};

}  // namespace app
