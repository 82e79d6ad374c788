/*
 * Turns the device-free advert shapes into SDL draw calls. The layout first needs text widths, so
 * it is handed a measuring function backed by the same text cache that later draws the text; the
 * shapes it returns are then drawn one by one, each later one over those before it.
 */
#include "engine/platform/ad_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/text_cache.h"

namespace engine {

namespace {

SDL_Color sdl(Color c) {
  auto b = [](float v) {
    // Clamping first keeps an out-of-range channel from wrapping in the 8-bit cast; 0.5 gives
    // 127.5, rounded to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

/// A convex outline as a fan of triangles around its first point.
void fill_polygon(SDL_Renderer* r, const std::vector<Vec2>& points, Color c) {
  if (points.size() < 3) return;
  const SDL_Color k = sdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> index;
  for (const Vec2 p : points) v.push_back({{p.x, p.y}, k, {0, 0}});
  // Four points give triangles 0,1,2 and 0,2,3; a fan like this fills the outline correctly
  // because it is convex.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
    index.insert(index.end(), {0, i, i + 1});
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

}  // namespace

void draw_ads(SDL_Renderer* renderer, TextCache& text, const ads::AdDisplay& display, int width,
              int height) {
  const TextWidth text_width = [&text](const std::string& t, float cap) {
    const TextCache::Text* rendered = text.get(t, cap, Color{}, false);
    // The cached text may be rendered at another cap height, so its width is scaled: 200 pixels at
    // 40 count as 100 at 20.
    return rendered ? static_cast<float>(rendered->width) * cap / rendered->cap_px : 0.0f;
  };
  const std::vector<AdShape> shapes = ad_shapes(display, width, height, text_width);
  if (shapes.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const AdShape& s : shapes) {
    switch (s.kind) {
      case AdShape::Kind::rect: {
        const SDL_Color k = sdl(s.color);
        SDL_SetRenderDrawColor(renderer, k.r, k.g, k.b, k.a);
        const SDL_FRect rect{s.x, s.y, s.w, s.h};
        SDL_RenderFillRectF(renderer, &rect);
        break;
      }
      case AdShape::Kind::polygon:
        fill_polygon(renderer, s.points, s.color);
        break;
      case AdShape::Kind::text:
        draw_text(renderer, text, s.text, s.cap_px, s.color, s.anchor, s.align);
        break;
    }
  }
}

}  // namespace engine
