/*
 * Reads the shared materials of a scene and the material and clip of a sprite. read_materials
 * fills the table first; read_sprite_look then gives each sprite the pointer held there, so
 * sprites naming one material share one object. Both stop at the first fault and return it, and an
 * empty result means success.
 */
#include "engine/data/sprite_look.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/scene_data.h"
#include "engine/data/settings.h"

namespace engine {

// Materials are handled in byte order of their names, and those before a faulty one are already in
// `out` when the fault is returned.
std::optional<DataFault> read_materials(JsonValue materials, std::vector<PendingRef>& refs,
                                        MaterialTable& out) {
  if (!materials.is_object()) {
    return DataFault{"/materials", "expected an object of materials by name, found " +
                                       materials.to_json().dump()};
  }
  // By name, each name once with its last value, as the document library lists an object.
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < materials.member_count(); ++i) {
    names.push_back(materials.member(i).key());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string_view name : names) {
    const JsonValue data = materials[name];
    const std::string pointer = "/materials/" + std::string(name);
    if (!data.is_object()) {
      return DataFault{pointer, "expected a material object, found " + data.to_json().dump()};
    }
    auto material = std::make_shared<Material>();
    material->name = name;
    // Each material has its own Settings, so its read marks and error do not mix with those of
    // another. `pointer` is declared before it because Settings keeps only a view of that text.
    Settings s(data, pointer, refs);
    s.read("mainTextureOffset", material->main_texture_offset);
    if (!s.error().empty()) return DataFault{s.error_where(), s.error()};
    if (const auto unknown = s.unread_keys(); !unknown.empty()) {
      return DataFault{pointer + "/" + unknown.front(),
                       "unknown field \"" + unknown.front() + "\""};
    }
    out[std::string(name)] = std::move(material);
  }
  return std::nullopt;
}

std::optional<DataFault> read_sprite_look(Settings& settings, JsonValue sprite_data,
                                          const std::string& pointer,
                                          const MaterialTable& materials, Sprite& sprite) {
  std::string material;
  settings.read("material", material);
  // Settings keeps its first error, so one from an earlier read by the caller is returned here
  // too.
  if (!settings.error().empty()) return DataFault{settings.error_where(), settings.error()};
  // Asks for the key, not for a non-empty name: an empty name that is given must be in the table
  // too.
  if (settings.has("material")) {
    auto it = materials.find(material);
    if (it == materials.end()) {
      return DataFault{pointer + "/material",
                       "no material named \"" + material + "\" in the scene's \"materials\""};
    }
    sprite.material = it->second;
  }
  // The clip is taken from sprite_data directly, so it is marked by hand; otherwise unread_keys
  // would list it as unknown.
  settings.mark_read("clip");
  if (sprite_data.contains("clip")) {
    const JsonValue c = sprite_data["clip"];
    const bool four_numbers = c.is_array() && c.size() == 4 && c[0].is_number() &&
                              c[1].is_number() && c[2].is_number() && c[3].is_number();
    if (!four_numbers) {
      return DataFault{pointer + "/clip",
                       "expected [min x, min y, max x, max y], found " + c.to_json().dump()};
    }
    const WorldRect rect{{c[0].number<float>(), c[1].number<float>()},
                         {c[2].number<float>(), c[3].number<float>()}};
    // Equal edges are refused as well: [4, 1.2, 6, 2.9] passes, while [4, 1.2, 4, 2.9] has no
    // width and fails. The material has been set on the sprite by then.
    if (!(rect.min.x < rect.max.x) || !(rect.min.y < rect.max.y)) {
      return DataFault{pointer + "/clip", "the clip's minimum must lie below its maximum, found " +
                                              c.to_json().dump()};
    }
    sprite.clip = rect;
  }
  return std::nullopt;
}

}  // namespace engine
