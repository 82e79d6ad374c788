#include "engine/platform/texture_draw.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr double degrees_to_radians = 3.14159265358979323846 / 180.0;

struct Corner {
  double x = 0.0;  ///< screen pixels
  double y = 0.0;
  double u = 0.0;  ///< texture coordinates, 0 to 1
  double v = 0.0;
};

/// The part of a convex polygon on one side of a line x = at (or y = at): `keep_above` keeps the
/// side where the coordinate is at least `at`, otherwise the side where it is at most `at`.
template <class Coordinate>
std::vector<Corner> cut_by(const std::vector<Corner>& polygon, Coordinate coordinate, double at,
                           bool keep_above) {
  std::vector<Corner> out;
  auto inside = [&](const Corner& k) {
    return keep_above ? coordinate(k) >= at : coordinate(k) <= at;
  };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = (at - coordinate(a)) / (coordinate(b) - coordinate(a));
      out.push_back(Corner{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                           a.v + (b.v - a.v) * t});
    }
  }
  return out;
}

bool within_reach(const SDL_FRect& r, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  return r.x >= -w && r.y >= -h && r.x + r.w <= 2.0f * w && r.y + r.h <= 2.0f * h;
}

}  // namespace

ScreenCut cut_to_screen(const TextureDraw& d, int texture_w, int texture_h, int width, int height,
                        ScreenPolygon& polygon) {
  polygon.count = 0;
  if (!(d.dst.w > 0.0f) || !(d.dst.h > 0.0f) || d.src.w <= 0 || d.src.h <= 0 || texture_w <= 0 ||
      texture_h <= 0 || !std::isfinite(d.dst.x) || !std::isfinite(d.dst.y) ||
      !std::isfinite(d.dst.w) || !std::isfinite(d.dst.h) || !std::isfinite(d.angle_cw)) {
    return ScreenCut::none;
  }
  if (within_reach(d.dst, width, height)) return ScreenCut::whole;

  // The draw's corners on screen, turned about the pivot, with their texture coordinates.
  const double px = static_cast<double>(d.dst.x) + d.pivot.x;
  const double py = static_cast<double>(d.dst.y) + d.pivot.y;
  const double c = std::cos(d.angle_cw * degrees_to_radians);
  const double s = std::sin(d.angle_cw * degrees_to_radians);
  std::vector<Corner> corners;
  for (const auto& [fx, fy] : {std::pair<double, double>{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    const double dx = d.dst.x + fx * d.dst.w - px;
    const double dy = d.dst.y + fy * d.dst.h - py;
    const double u = d.flip_x ? 1.0 - fx : fx;
    const double v = d.flip_y ? 1.0 - fy : fy;
    corners.push_back(Corner{px + dx * c - dy * s, py + dx * s + dy * c,
                             (d.src.x + u * d.src.w) / texture_w,
                             (d.src.y + v * d.src.h) / texture_h});
  }
  // Cut by each edge of the screen in turn; what is left is convex and within the screen, so the
  // renderer never sees a coordinate beyond it.
  const double w = width;
  const double h = height;
  corners = cut_by(
      corners, [](const Corner& k) { return k.x; }, 0.0, true);
  corners = cut_by(
      corners, [](const Corner& k) { return k.x; }, w, false);
  corners = cut_by(
      corners, [](const Corner& k) { return k.y; }, 0.0, true);
  corners = cut_by(
      corners, [](const Corner& k) { return k.y; }, h, false);
  if (corners.size() < 3) return ScreenCut::none;
  for (const Corner& k : corners) {
    if (polygon.count == 8) break;
    SDL_Vertex& out = polygon.corners[polygon.count++];
    out.position = {static_cast<float>(k.x), static_cast<float>(k.y)};
    out.tex_coord = {static_cast<float>(k.u), static_cast<float>(k.v)};
    out.color = {255, 255, 255, 255};
  }
  return ScreenCut::part;
}

void draw_texture(SDL_Renderer* renderer, SDL_Texture* texture, const TextureDraw& d,
                  SDL_Color tint, int width, int height) {
  int texture_w = 0;
  int texture_h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &texture_w, &texture_h) != 0) return;
  ScreenPolygon polygon;
  switch (cut_to_screen(d, texture_w, texture_h, width, height, polygon)) {
    case ScreenCut::none:
      return;
    case ScreenCut::whole: {
      SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(texture, tint.a);
      const int flip = (d.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (d.flip_y ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer, texture, &d.src, &d.dst, d.angle_cw, &d.pivot,
                        static_cast<SDL_RendererFlip>(flip));
      return;
    }
    case ScreenCut::part: {
      // A fan about the polygon's middle: SDL's software renderer takes a quad it sees as an
      // upright rectangle for a copy of whole texels, which a draw this magnified does not have.
      SDL_Vertex corners[9];
      SDL_Vertex& middle = corners[0];
      middle = {{0, 0}, tint, {0, 0}};
      for (int i = 0; i < polygon.count; ++i) {
        corners[i + 1] = polygon.corners[i];
        corners[i + 1].color = tint;
        middle.position.x += polygon.corners[i].position.x / static_cast<float>(polygon.count);
        middle.position.y += polygon.corners[i].position.y / static_cast<float>(polygon.count);
        middle.tex_coord.x += polygon.corners[i].tex_coord.x / static_cast<float>(polygon.count);
        middle.tex_coord.y += polygon.corners[i].tex_coord.y / static_cast<float>(polygon.count);
      }
      int fan[24];
      int indices = 0;
      for (int i = 1; i <= polygon.count; ++i) {
        fan[indices++] = 0;
        fan[indices++] = i;
        fan[indices++] = i % polygon.count + 1;
      }
      // Geometry takes its tint from the corners, not from the texture's modulation.
      SDL_RenderGeometry(renderer, texture, corners, polygon.count + 1, fan, indices);
      return;
    }
  }
}

}  // namespace engine
