/*
 * Renders labels into textures and keeps them with the fonts they need. open must succeed first,
 * as it loads the library and measures the capital height that get uses to turn a wanted height
 * into a font size. get shrinks that size to fit the texture limit, looks the text up and renders
 * it on a miss, stamping it with the current frame. end_frame uses the stamps to drop stale texts,
 * and draw_text scales a cached texture to the exact height.
 */
#include "engine/platform/text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/font_library.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

constexpr int reference_points = 100;
constexpr int min_points = 6;
constexpr int max_points = 512;
// A threshold, not a hard cap: texts used in the current frame stay even when there are more.
constexpr std::size_t texts_kept = 256;

// Clamping first keeps the result within a byte: 1.7 gives 255, and 0.5 rounds to 128.
std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_file)
    : renderer_(renderer),
      font_file_(font_file.empty() ? CASSEROLE_DEFAULT_FONT : std::move(font_file)) {}

TextCache::~TextCache() {
  clear();
  // Fonts exist only once open has set ttf_, so the loop never runs with a null library.
  for (auto& [key, f] : fonts_) ttf_->close_font(f);
}

bool TextCache::check_font_file(const std::string& font_file, std::string& error) {
  const std::string file = font_file.empty() ? CASSEROLE_DEFAULT_FONT : font_file;
  if (std::filesystem::is_regular_file(file)) return true;
  error = "the font " + file + " is missing (the assets folder carries it as " +
          AssetPaths::font_file + ")";
  return false;
}

bool TextCache::open(std::string& error) {
  if (!check_font_file(font_file_, error)) return false;
  if (!ttf_ && !(ttf_ = font_library::get(error))) return false;
  TTF_Font* f = font(reference_points, 0);
  if (!f) {
    error = "cannot open the font " + font_file_ + ": " + SDL_GetError();
    return false;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (ttf_->glyph_metrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0) {
    // A capital H 73 pixels high at 100 points gives 0.73. If the measurement fails, the default
    // ratio stays.
    cap_ratio_ = static_cast<float>(maxy) / static_cast<float>(reference_points);
  }
  return true;
}

// Shrinks by the ratio of limit to measured size, then measures again, since glyph widths do not
// scale exactly. At 200 points with a longest side of 8192 and a limit of 4096, the next try is
// 100 points.
int TextCache::fitting_points(const std::string& text, int points) {
  int limit = max_texture_px;
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) limit = std::min(limit, info.max_texture_width);
    if (info.max_texture_height > 0) limit = std::min(limit, info.max_texture_height);
  }
  for (int round = 0; round < 4 && points > min_points; ++round) {
    TTF_Font* f = font(points, 0);
    if (!f) return points;
    // The widest line and the lines' height, with room for an outline.
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
      int w = 0, h = 0;
      if (!line.empty() && ttf_->size_utf8(f, line.c_str(), &w, &h) == 0) {
        widest = std::max(widest, w);
      }
      ++lines;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // The 0.07 is the halo's share of the font size in get, counted for both sides; the two have
    // to change together.
    const double margin = 1.0 + 2.0 * 0.07 + 0.05;
    const double longest = std::max(static_cast<double>(widest),
                                    static_cast<double>(lines) * ttf_->font_line_skip(f)) *
                           margin;
    if (longest <= limit) return points;
    const int smaller = static_cast<int>(static_cast<double>(points) * limit / longest) /
                        font_step_px * font_step_px;
    // Going down by at least one step makes each round progress even when rounding would give the
    // same size again.
    points = std::max(min_points, std::min(points - font_step_px, smaller));
  }
  return points;
}

// The outline is a setting of the font itself, so each outline width gets a font of its own and
// the plain one stays untouched. Fonts stay open until the cache is destroyed; a failed open is
// not remembered.
TTF_Font* TextCache::font(int point_size, int outline_px) {
  if (!ttf_) return nullptr;  // not opened
  const auto key = std::make_pair(point_size, outline_px);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = ttf_->open_font(font_file_.c_str(), point_size);
  if (f && outline_px > 0) ttf_->set_font_outline(f, outline_px);
  if (f) fonts_.emplace(key, f);
  return f;
}

// The returned pointer stays the cache's own and holds until end_frame or clear drops the text;
// adding other texts does not move it.
const TextCache::Text* TextCache::get(const std::string& text, float cap_px, Color color,
                                      bool outline, int align) {
  // Written as a negated comparison so that a NaN height is turned away too.
  if (text.empty() || !(cap_px > 0.0f)) return nullptr;
  // Bounded as a float first: a label may ask for any size.
  const float wanted_points = std::clamp(cap_px / cap_ratio_, 1.0f, static_cast<float>(max_points));
  // With a ratio of 0.73, a height of 30 needs about 41.1 points, which rounds up to 44.
  int points = std::clamp(static_cast<int>(std::ceil(wanted_points / font_step_px)) * font_step_px,
                          min_points, max_points);
  points = fitting_points(text, points);
  const std::uint32_t rgb = static_cast<std::uint32_t>(channel(color.r)) << 16 |
                            static_cast<std::uint32_t>(channel(color.g)) << 8 | channel(color.b);
  const bool multiline = text.find('\n') != std::string::npos;
  // Alignment only matters between lines, so a single line shares one entry for all alignments.
  // Alpha is not in the key either, since draw_text applies it.
  const Key key{text, points, rgb, outline, multiline ? align : 0};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }

  TTF_Font* f = font(points, 0);
  if (!f) return nullptr;
  const int wrapped_align = align < 0
                                ? TTF_WRAPPED_ALIGN_LEFT
                                : (align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
  auto render = [&](TTF_Font* face, SDL_Color c) {
    ttf_->set_font_wrapped_align(face, wrapped_align);
    // A wrap width of 0 breaks lines only at the newlines in the text.
    return multiline ? ttf_->render_utf8_blended_wrapped(face, text.c_str(), c, 0)
                     : ttf_->render_utf8_blended(face, text.c_str(), c);
  };
  const SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), 255};
  SDL_Surface* surface = render(f, ink);
  if (!surface) return nullptr;
  int offset = 0;
  if (outline) {
    const int halo_px =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(points) * 0.07f)));
    TTF_Font* outlined = font(points, halo_px);
    SDL_Surface* back =
        outlined ? render(outlined, SDL_Color{halo[0], halo[1], halo[2], 255}) : nullptr;
    // If the halo cannot be rendered, the plain text is used alone and offset stays 0.
    if (back) {
      // The outlined glyphs are halo_px larger on every side: the plain text goes in their middle.
      SDL_Rect at{halo_px, halo_px, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, back, &at);
      SDL_FreeSurface(surface);
      surface = back;
      offset = halo_px;
    }
  }
  Text t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.width = surface->w;
  t.height = surface->h;
  SDL_FreeSurface(surface);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  t.cap_px = static_cast<float>(points) * cap_ratio_;
  // Measured at the size really used, because hinting can move the height away from the ratio's
  // estimate.
  if (ttf_->glyph_metrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > 0) {
    t.cap_px = static_cast<float>(maxy);
  }
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // The ascent leads to the first baseline, half a capital goes back up, and half the extra lines
  // go down. With offset 3, ascent 40 and capitals of 30, one line gives 28; three lines with a
  // skip of 50 give 78.
  t.cap_middle_y = static_cast<float>(offset + ttf_->font_ascent(f)) - t.cap_px * 0.5f +
                   static_cast<float>((lines - 1) * ttf_->font_line_skip(f)) * 0.5f;
  t.used = frame_;
  return &texts_.emplace(key, t).first->second;
}

void TextCache::end_frame() {
  if (texts_.size() > texts_kept) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.used != frame_) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Advancing the frame after the sweep makes this frame's stamps old by the next call.
  ++frame_;
}

// Pointers handed out by get are dead after this; the fonts stay open, so texts can be rendered
// again.
void TextCache::clear() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  texts_.clear();
}

float draw_text(SDL_Renderer* renderer, TextCache& cache, const std::string& text, float cap_px,
                Color color, Vec2 anchor, int align, bool outline) {
  const TextCache::Text* t = cache.get(text, cap_px, color, outline, align);
  if (!t) return 0.0f;
  // Capitals of 33 in the texture drawn at 30 give a scale of about 0.91, which applies to width,
  // height and the capitals' middle alike.
  const float scale = cap_px / t->cap_px;
  const float w = static_cast<float>(t->width) * scale;
  const float h = static_cast<float>(t->height) * scale;
  const float x = align < 0 ? anchor.x : (align > 0 ? anchor.x - w : anchor.x - w * 0.5f);
  const SDL_FRect dst{x, anchor.y - t->cap_middle_y * scale, w, h};
  // Set before each draw, since labels that differ only in alpha share the texture.
  SDL_SetTextureAlphaMod(t->texture, channel(color.a));
  SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
  return w;
}

}  // namespace engine
