#pragma once
// Reads scene files and the scene table. Errors name the file, the place (JSON pointer, or line and
// column for a syntax error) and what is wrong; nothing is thrown past these functions.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/asset_files.h"
#include "engine/data/scene_data.h"

namespace engine {

class ComponentRegistry;
struct SceneError;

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

}  // namespace engine
