#pragma once
// Text labels rendered with SDL2_ttf into textures, cached by text, size, colour and outline.
// Sizes go in steps of 4 px of font size and the texture is drawn scaled to the exact size, so a
// label that grows with its button is not rendered again every frame.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::font_library {
struct Functions;
}

namespace engine {

class TextCache {
 public:
  static constexpr int font_step_px = 4;
  /// No text texture is larger than this (nor than the renderer allows); a label shown larger is
  /// drawn scaled.
  static constexpr int max_texture_px = 4096;
  /// The halo of an outlined label.
  static constexpr std::uint8_t halo[3] = {255, 247, 230};

  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0;  ///< texture pixels
    int height = 0;
    float cap_px = 0.0f;        ///< the height of a capital letter in the texture
    float cap_middle_y = 0.0f;  ///< texture pixels from the top to the middle of the capitals
    std::uint64_t used = 0;
  };

  /// `font_file` empty: the game's own font in the source tree's assets folder (tests, benchmarks).
  TextCache(SDL_Renderer* renderer, std::string font_file);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  /// Opens the font (loading the font library the first time); false with a message naming the
  /// file when it is missing or unreadable.
  bool open(std::string& error);
  /// Whether the font file is there, without opening it; false with a message naming it.
  static bool check_font_file(const std::string& font_file, std::string& error);
  /// The text rendered with capitals of about `cap_px` (rounded up to the font step). Lines are
  /// split at "\n" and aligned by `align` (-1 left, 0 centre, 1 right). Null for empty text.
  const Text* get(const std::string& text, float cap_px, Color color, bool outline, int align = 0);
  /// Ends a frame: when many texts piled up, those not used in this frame go.
  void end_frame();
  void clear();

 private:
  TTF_Font* font(int point_size, int outline_px);
  /// `points`, or less so that the text's texture stays within the largest texture.
  int fitting_points(const std::string& text, int points);

  SDL_Renderer* renderer_;
  const font_library::Functions* ttf_ = nullptr;  ///< set by open
  std::string font_file_;
  float cap_ratio_ = 0.73f;  ///< capital height per point of font size, measured on open
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  using Key = std::tuple<std::string, int, std::uint32_t, bool, int>;
  std::map<Key, Text> texts_;
  std::uint64_t frame_ = 1;
};

/// Draws `text` unrotated with its capitals centred on `anchor.y` and its left edge, middle or
/// right edge (align -1, 0, 1) at `anchor.x`. Returns the drawn width in pixels.
float draw_text(SDL_Renderer* renderer, TextCache& cache, const std::string& text, float cap_px,
                Color color, Vec2 anchor, int align = 0, bool outline = false);

}  // namespace engine
