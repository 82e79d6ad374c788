#pragma once
// Reads scene files and the scene table. Errors name the file, the place (JSON pointer, or line and
// column for a syntax error) and what is wrong; nothing is thrown past these functions.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/scene_data.h"

namespace engine {

class ComponentRegistry;
struct SceneError;

/// The sizes of the pictures read so far, by file, each kept with its file's size and time so that
/// a picture changed on disk is read again. An engine keeps one across scene loads, so a picture
/// that many scenes show (the loading screen's, the bar's) is read once a run.
class PictureSizes {
 public:
  /// As svg_world_size.
  std::optional<Vec2> of(const std::string& file);

 private:
  struct Known {
    std::int64_t bytes = 0;
    std::int64_t seconds = 0;  ///< the time of the last write
    std::int64_t nanoseconds = 0;
    std::optional<Vec2> size;
  };
  std::map<std::string, Known, std::less<>> known_;
};

/// Parses and checks a scene file, making and configuring its components.
/// Pictures are looked up in `sprites_dir` (each must exist; its size sizes the sprite and
/// collider). When `sounds_dir` is given, the clip of every sound part must exist there as
/// CLIP.ogg. With `sizes`, pictures read before are not read again.
std::optional<SceneError> parse_scene_file(const std::string& file, const std::string& sprites_dir,
                                           const ComponentRegistry& registry, SceneData& out,
                                           const std::string& sounds_dir = {},
                                           PictureSizes* sizes = nullptr);
/// Same, from text already read (tests); `file` names it in errors.
std::optional<SceneError> parse_scene_text(const std::string& text, const std::string& file,
                                           const std::string& sprites_dir,
                                           const ComponentRegistry& registry, SceneData& out,
                                           const std::string& sounds_dir = {},
                                           PictureSizes* sizes = nullptr);
/// Reads the build table: a JSON array of scene file names, by build index. On failure `out` is
/// empty.
std::optional<SceneError> read_build_table(const std::string& file, std::vector<std::string>& out);
/// The size an SVG declares (width and height, in px), in world units at 100 px a unit.
std::optional<Vec2> svg_world_size(const std::string& file);

}  // namespace engine
