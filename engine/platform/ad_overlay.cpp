#include "engine/platform/ad_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/text_cache.h"

namespace engine {

namespace {

constexpr Color slate{0.15f, 0.20f, 0.22f, 1.0f};
constexpr Color night{0.11f, 0.15f, 0.19f, 1.0f};
constexpr Color card{0.15f, 0.22f, 0.27f, 1.0f};
constexpr Color card_edge{0.24f, 0.33f, 0.40f, 1.0f};
constexpr Color amber{1.0f, 0.76f, 0.03f, 1.0f};
constexpr Color mist{0.69f, 0.75f, 0.77f, 1.0f};
constexpr Color white{0.93f, 0.94f, 0.95f, 1.0f};
constexpr Color granted{0.51f, 0.78f, 0.52f, 1.0f};

/// Sizes are laid out for 1280 x 720 and scaled to fit the screen.
float unit(int width, int height) {
  return std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f);
}

SDL_Color sdl(Color c) {
  auto b = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void fill(SDL_Renderer* r, SDL_FRect rect, Color c) {
  const SDL_Color k = sdl(c);
  SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
  SDL_RenderFillRectF(r, &rect);
}

void frame(SDL_Renderer* r, SDL_FRect rect, float thickness, Color c) {
  fill(r, {rect.x, rect.y, rect.w, thickness}, c);
  fill(r, {rect.x, rect.y + rect.h - thickness, rect.w, thickness}, c);
  fill(r, {rect.x, rect.y, thickness, rect.h}, c);
  fill(r, {rect.x + rect.w - thickness, rect.y, thickness, rect.h}, c);
}

void disc(SDL_Renderer* r, Vec2 centre, float radius, Color c) {
  constexpr int segments = 48;
  const SDL_Color k = sdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> index;
  v.push_back({{centre.x, centre.y}, k, {0, 0}});
  for (int i = 0; i <= segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / segments;
    v.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, k, {0, 0}});
    if (i > 0) index.insert(index.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                     static_cast<int>(index.size()));
}

/// A thick line from a to b (a quad).
void bar(SDL_Renderer* r, Vec2 a, Vec2 b, float thickness, Color c) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.0f) return;
  const float nx = -dy / len * thickness * 0.5f;
  const float ny = dx / len * thickness * 0.5f;
  const SDL_Color k = sdl(c);
  const SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, k, {0, 0}},
                           {{b.x + nx, b.y + ny}, k, {0, 0}},
                           {{b.x - nx, b.y - ny}, k, {0, 0}},
                           {{a.x - nx, a.y - ny}, k, {0, 0}}};
  const int index[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, nullptr, v, 4, index, 6);
}

/// The amber "Test Ad" badge with its left edge at x, centred on y. Returns its width.
float badge(SDL_Renderer* r, TextCache& text, float x, float y, float u) {
  const float cap = 16.0f * u;
  const float height = 34.0f * u;
  const TextCache::Text* t = text.get("Test Ad", cap, slate, false);
  const float width = (t ? static_cast<float>(t->width) * cap / t->cap_px : 60.0f * u) + 24.0f * u;
  fill(r, {x, y - height * 0.5f, width, height}, amber);
  draw_text(r, text, "Test Ad", cap, slate, {x + width * 0.5f, y});
  return width;
}

void draw_banner(SDL_Renderer* r, TextCache& text, const ads::AdDisplay& d, int w, int h, float u) {
  const float height = static_cast<float>(banner_height(w, h));
  fill(r, {0, 0, static_cast<float>(w), height}, slate);
  fill(r, {0, height - 3.0f * u, static_cast<float>(w), 3.0f * u}, amber);
  const float x = 18.0f * u;
  const float y = (height - 3.0f * u) * 0.5f;
  const float bw = badge(r, text, x, y, u);
  draw_text(r, text, "Banner", 18.0f * u, white, {x + bw + 18.0f * u, y - 12.0f * u}, -1);
  draw_text(r, text, d.banner_unit, 12.0f * u, mist, {x + bw + 18.0f * u, y + 14.0f * u}, -1);
}

void draw_close_button(SDL_Renderer* r, const AdCloseButton& b) {
  disc(r, b.centre, b.radius + 2.0f, card_edge);
  disc(r, b.centre, b.radius, white);
  const float arm = b.radius * 0.42f;
  const float thick = std::max(2.0f, b.radius * 0.2f);
  bar(r, {b.centre.x - arm, b.centre.y - arm}, {b.centre.x + arm, b.centre.y + arm}, thick, slate);
  bar(r, {b.centre.x - arm, b.centre.y + arm}, {b.centre.x + arm, b.centre.y - arm}, thick, slate);
}

void draw_fullscreen(SDL_Renderer* r, TextCache& text, const ads::AdDisplay& d, int w, int h,
                     float u) {
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  fill(r, {0, 0, fw, fh}, night);
  const bool rewarded = d.fullscreen == ads::AdDisplay::Fullscreen::rewarded;
  const SDL_FRect panel{fw * 0.5f - 380.0f * u, fh * 0.5f - 150.0f * u, 760.0f * u, 300.0f * u};
  fill(r, panel, card);
  frame(r, panel, std::max(1.0f, 2.0f * u), card_edge);
  badge(r, text, 24.0f * u, 40.0f * u, u);

  const float cx = fw * 0.5f;
  const float cy = fh * 0.5f;
  const std::string title = rewarded ? "Test Ad \u2014 Rewarded" : "Test Ad \u2014 Interstitial";
  draw_text(r, text, title, 36.0f * u, white, {cx, cy - 56.0f * u});
  draw_text(r, text, d.fullscreen_unit, 14.0f * u, mist, {cx, cy - 8.0f * u});
  fill(r, {cx - 300.0f * u, cy + 24.0f * u, 600.0f * u, std::max(1.0f, 2.0f * u)}, card_edge);
  if (!rewarded) {
    draw_text(r, text, "Close it to go back to the game", 16.0f * u, mist, {cx, cy + 72.0f * u});
  } else if (d.reward_granted) {
    draw_text(r, text, "Reward granted", 26.0f * u, granted, {cx, cy + 72.0f * u});
  } else {
    const int seconds = std::max(0, static_cast<int>(std::ceil(d.rewarded_seconds_left)));
    draw_text(r, text, "Reward in " + std::to_string(seconds) + " s", 26.0f * u, amber,
              {cx, cy + 72.0f * u});
  }
  draw_close_button(r, ad_close_button(w, h));
}

}  // namespace

int banner_height(int width, int height) {
  return static_cast<int>(std::lround(84.0f * unit(width, height)));
}

ScreenInsets advert_insets(const ads::AdDisplay& display, int width, int height) {
  ScreenInsets insets;
  if (display.banner_visible) insets.top = banner_height(width, height);
  return insets;
}

AdCloseButton ad_close_button(int width, int height) {
  const float u = unit(width, height);
  return {{static_cast<float>(width) - 52.0f * u, 52.0f * u}, 26.0f * u};
}

bool ad_close_hit(const ads::AdDisplay& display, Vec2 px, int width, int height) {
  if (display.fullscreen == ads::AdDisplay::Fullscreen::none) return false;
  const AdCloseButton b = ad_close_button(width, height);
  const float dx = px.x - b.centre.x;
  const float dy = px.y - b.centre.y;
  // A finger is wider than the drawn button: a little around it counts.
  const float reach = b.radius * 1.5f;
  return dx * dx + dy * dy <= reach * reach;
}

void draw_ads(SDL_Renderer* renderer, TextCache& text, const ads::AdDisplay& display, int width,
              int height) {
  const float u = unit(width, height);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (display.fullscreen != ads::AdDisplay::Fullscreen::none) {
    draw_fullscreen(renderer, text, display, width, height, u);
  } else if (display.banner_visible) {
    draw_banner(renderer, text, display, width, height, u);
  }
}

}  // namespace engine
