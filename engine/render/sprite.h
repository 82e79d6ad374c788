#pragma once
// A sprite part: a picture from the object's sprite collection, tinted and sorted by draw order.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

/// An upright rectangle in world units.
struct WorldRect {
  Vec2 min;
  Vec2 max;
  friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

struct Sprite {
  /// The sprite collection: picture names (an SVG under assets/sprites, without ".svg"). The first
  /// is shown unless `current` says otherwise.
  std::vector<std::string> collection;
  int current = 0;
  Color tint;         ///< multiplied into the picture; alpha 0 hides it (it keeps its collider)
  int drawOrder = 0;  ///< larger draws on top; ties by scene order
  Vec2 size;          ///< world units; 0 means the picture's own size (100 px a unit)
  /// Horizontal fill from the left, 0..1 (a UI image's fill amount, the loading bar).
  float fill = 1.0f;
  /// When set, the sprite is drawn only left of this object's world x (a progress bar's mask).
  ObjectHandle clip_right_of;
  std::string clip_right_of_name;
  /// Shared with every sprite of the scene that names the same material; null: none.
  std::shared_ptr<Material> material;
  /// When set, only the part of the sprite inside this world rectangle is drawn (a view through a
  /// window: what drifts past its edge goes out of sight).
  std::optional<WorldRect> clip;

  /// The collection id of a picture name, or -1.
  int id_of(std::string_view name) const {
    auto it = std::find(collection.begin(), collection.end(), name);
    return it == collection.end() ? -1 : static_cast<int>(it - collection.begin());
  }
  void show_id(int id) {
    if (id >= 0 && id < static_cast<int>(collection.size())) current = id;
  }
  /// Shows a picture by name, adding it to the collection when it is new.
  void show(std::string_view name) {
    int id = id_of(name);
    if (id < 0) {
      collection.emplace_back(name);
      id = static_cast<int>(collection.size()) - 1;
    }
    current = id;
  }
  const std::string& picture() const {
    static const std::string none;
    return collection.empty() ? none : collection[static_cast<std::size_t>(current)];
  }
};

/// A text label drawn with the game's font.
struct TextLabel {
  std::string text;
  float height = 0.5f;  ///< cap-to-baseline size in world units
  Color color{0.35f, 0.23f, 0.18f, 1.0f};
  int drawOrder = 0;
  /// -1 left, 0 centred, 1 right of the object's position.
  int align = 0;
  bool outline = false;  ///< a light halo so the text reads on any background
};

}  // namespace engine
