#pragma once
// The parts of a sprite's look in scene data beyond its picture: the shared materials a scene
// declares, and a sprite's material and clip rectangle.
//
//   "materials": { "pattern": { "mainTextureOffset": [0, 0] } },
//   ... "sprite": { "picture": "fx_pattern", "material": "pattern", "clip": [4.0, 1.2, 6.0, 2.9] }

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/json_doc.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

class Settings;
struct PendingRef;

/// A scene's materials by name; every sprite naming one shares it.
using MaterialTable = std::map<std::string, std::shared_ptr<Material>, std::less<>>;

/// What is wrong with the data, and where (a JSON pointer).
struct DataFault {
  std::string where;
  std::string message;
};

/// Reads a scene's "materials" object into `out`.
std::optional<DataFault> read_materials(JsonValue materials, std::vector<PendingRef>& refs,
                                        MaterialTable& out);
/// Reads a sprite object's "material" (a name the scene's "materials" declare) and "clip"
/// ([min x, min y, max x, max y] in world units); `pointer` is the sprite object's place.
std::optional<DataFault> read_sprite_look(Settings& settings, JsonValue sprite_data,
                                          const std::string& pointer,
                                          const MaterialTable& materials, Sprite& sprite);

}  // namespace engine
