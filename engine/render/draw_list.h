#pragma once
// The scene as the screen shows it: every visible sprite, particle and text label of the active
// objects, in the order they are drawn, in world units. Free of any device: the platform turns each
// command into pixels; tests read the list directly.
//
// Order: by drawOrder (a particle effect by its sortingOrder), ties by scene order (the engine's
// object order); on one object the sprite comes first, then its particles, then its text label.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Engine;

struct DrawCommand {
  enum class Kind { picture, text };
  Kind kind = Kind::picture;
  /// Picture name (assets/sprites/NAME.svg). Points into the scene; valid until the scene changes.
  const std::string* picture = nullptr;
  /// The label of a text command. Points into the scene; valid until the scene changes.
  const TextLabel* text = nullptr;
  Vec2 centre;  ///< world units; a text command's anchor (its align point, caps centred on it)
  /// Picture: world size, always positive. Text: the label's cap height measured along x and y
  /// (they differ when the object is scaled unevenly).
  Vec2 size;
  bool flip_x = false;  ///< a negative world scale mirrors the picture
  bool flip_y = false;
  float angle = 0.0f;  ///< degrees, counter-clockwise on screen
  Color tint;          ///< picture: multiplied into it; text: the label's colour
  /// The part of the picture drawn, across its width: from u0 to u1, 0 being the picture's own left
  /// edge (a fill amount and a clipping mask cut it).
  float u0 = 0.0f;
  float u1 = 1.0f;
  /// Where the picture's texture starts, in picture widths and heights, each in [0, 1): the
  /// picture is drawn shifted by it and repeated, so what leaves one edge comes back at the other
  /// (a shared material's main-texture offset). u0 and u1 cut the sprite's place, not the texture.
  Vec2 texture_offset;
  /// When set, nothing is drawn outside this world rectangle.
  std::optional<WorldRect> clip;
  int order = 0;  ///< the drawOrder or sortingOrder it was sorted by
};

/// The places a command's texture is drawn at, as shifts of it under the picture's place (picture
/// widths and heights; the texture's u lands where the picture's u - shift.x is): the texture
/// itself, and for an offset the repeat that fills what the offset left uncovered, up to four
/// when it is offset both ways. Only what lands inside the picture's own place is drawn.
struct TextureRepeats {
  std::array<Vec2, 4> shift;
  int count = 0;
};
TextureRepeats texture_repeats(const DrawCommand& command);

class DrawListBuilder {
 public:
  /// Pictures are looked up in `sprites_dir` for their own size (sprites with no size, particles).
  explicit DrawListBuilder(std::string sprites_dir) : sprites_dir_(std::move(sprites_dir)) {}

  /// What the screen shows now, in drawing order.
  std::vector<DrawCommand> visible(const Engine& engine);
  /// Every picture the scene may show, at the size it has now: inactive and hidden objects too,
  /// every picture of each sprite collection and animation, each particle effect's picture at its
  /// largest size, and every text label. Fill and clipping are ignored (u0 0, u1 1). Used to make
  /// the pictures ready when a scene loads.
  std::vector<DrawCommand> at_rest(const Engine& engine);

  /// The size a picture declares, in world units (100 px a unit); 1 x 1 when it cannot be read.
  Vec2 natural_size(const std::string& picture);
  const std::string& sprites_dir() const { return sprites_dir_; }

 private:
  std::vector<DrawCommand> collect(const Engine& engine, bool at_rest);
  std::string sprites_dir_;
  std::map<std::string, Vec2, std::less<>> natural_sizes_;
};

}  // namespace engine
