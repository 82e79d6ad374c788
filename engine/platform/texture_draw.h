#pragma once
// Drawing one texture, turned and mirrored. A draw far larger than the screen (a sprite scaled
// thousands of times by its scene data, a huge text label) is cut down to the part the screen can
// show before it reaches the renderer: SDL's software renderer makes a scratch surface the size of
// a turned or scaled copy, which for such a draw is gigabytes.

#include <SDL_rect.h>
#include <SDL_render.h>

namespace engine {

/// One copy of `src` of a texture into `dst` on screen, turned clockwise by `angle_cw` degrees
/// about `pivot` (relative to dst's corner) and mirrored by `flip_x`, `flip_y`, as
/// SDL_RenderCopyExF takes it.
struct TextureDraw {
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_FPoint pivot{};
  double angle_cw = 0.0;
  bool flip_x = false;
  bool flip_y = false;
};

/// How much of a draw a screen needs.
enum class ScreenCut {
  none,   ///< nothing of it is on screen
  whole,  ///< it stays within a screen's size around the screen: drawn as it is
  part,   ///< larger: `polygon` holds the part on screen
};

/// The part of a large draw on screen: a convex polygon within the screen's rectangle, its corners
/// in order with their texture coordinates.
struct ScreenPolygon {
  SDL_Vertex corners[8]{};
  int count = 0;
};

/// Decides the cut for a `width` x `height` screen and a `texture_w` x `texture_h` texture.
ScreenCut cut_to_screen(const TextureDraw& draw, int texture_w, int texture_h, int width,
                        int height, ScreenPolygon& polygon);

/// Draws it tinted by `tint` (colour and alpha), cut to the screen as cut_to_screen says.
void draw_texture(SDL_Renderer* renderer, SDL_Texture* texture, const TextureDraw& draw,
                  SDL_Color tint, int width, int height);

}  // namespace engine
