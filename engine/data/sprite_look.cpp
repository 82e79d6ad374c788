#include "engine/data/sprite_look.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/scene_data.h"
#include "engine/data/settings.h"

namespace engine {

using nlohmann::json;

std::optional<DataFault> read_materials(const json& materials, std::vector<PendingRef>& refs,
                                        MaterialTable& out) {
  if (!materials.is_object()) {
    return DataFault{"/materials",
                     "expected an object of materials by name, found " + materials.dump()};
  }
  for (auto it = materials.begin(); it != materials.end(); ++it) {
    const std::string pointer = "/materials/" + it.key();
    if (!it->is_object()) {
      return DataFault{pointer, "expected a material object, found " + it->dump()};
    }
    auto material = std::make_shared<Material>();
    material->name = it.key();
    Settings s(*it, pointer, refs);
    s.read("mainTextureOffset", material->main_texture_offset);
    if (!s.error().empty()) return DataFault{s.error_where(), s.error()};
    if (const auto unknown = s.unread_keys(); !unknown.empty()) {
      return DataFault{pointer + "/" + unknown.front(),
                       "unknown field \"" + unknown.front() + "\""};
    }
    out[it.key()] = std::move(material);
  }
  return std::nullopt;
}

std::optional<DataFault> read_sprite_look(Settings& settings, const json& sprite_data,
                                          const std::string& pointer,
                                          const MaterialTable& materials, Sprite& sprite) {
  std::string material;
  settings.read("material", material);
  if (!settings.error().empty()) return DataFault{settings.error_where(), settings.error()};
  if (settings.has("material")) {
    auto it = materials.find(material);
    if (it == materials.end()) {
      return DataFault{pointer + "/material",
                       "no material named \"" + material + "\" in the scene's \"materials\""};
    }
    sprite.material = it->second;
  }
  settings.mark_read("clip");
  if (sprite_data.contains("clip")) {
    const json& c = sprite_data["clip"];
    const bool four_numbers =
        c.is_array() && c.size() == 4 &&
        std::all_of(c.begin(), c.end(), [](const json& e) { return e.is_number(); });
    if (!four_numbers) {
      return DataFault{pointer + "/clip",
                       "expected [min x, min y, max x, max y], found " + c.dump()};
    }
    const WorldRect rect{{c[0].get<float>(), c[1].get<float>()},
                         {c[2].get<float>(), c[3].get<float>()}};
    if (!(rect.min.x < rect.max.x) || !(rect.min.y < rect.max.y)) {
      return DataFault{pointer + "/clip",
                       "the clip's minimum must lie below its maximum, found " + c.dump()};
    }
    sprite.clip = rect;
  }
  return std::nullopt;
}

}  // namespace engine
