#pragma once
// Draws a frame of the game on the page's canvas through web_bridge.h: the camera's background,
// the scene's pictures (SVG decoded by the browser), particles and text in drawing order, and the
// adverts over them.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/render/draw_list.h"

namespace engine {

class Engine;

class WebPainter {
 public:
  /// Draws the frame, w x h canvas pixels.
  void paint(Engine& engine, int width, int height);
  /// Starts decoding every picture the loaded scene may show.
  void prepare(Engine& engine);

 private:
  int picture_id(const std::string& path);
  void use_folder(const Engine& engine);
  void report_failures(Engine& engine);

  std::optional<DrawListBuilder> builder_;
  std::map<std::string, int, std::less<>> ids_;
  std::set<int> pending_;   ///< pictures whose decoding has not been seen to end
  std::set<int> reported_;  ///< pictures whose failure is in the log
  std::map<int, std::string> paths_;
};

}  // namespace engine
