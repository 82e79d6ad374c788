/*
 * Turns the scene's draw commands into pixels through an SDL renderer. paint prepares the scene
 * when it differs from the last one prepared, clears the screen, lays the commands out to find
 * rasters and ask for missing tiles, has those rasterised in one batch, then draws the commands in
 * order and the adverts on top. Laying out and drawing share place_tile, so they agree on which
 * tiles show. rasters_ points into the picture cache, is matched to the commands by index, and is
 * emptied once they are done with.
 */
#include "engine/platform/scene_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ads/sdk.h"
#include "engine/platform/ad_overlay.h"
#include "engine/platform/texture_draw.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

constexpr float degrees_to_radians = 3.14159265358979f / 180.0f;

// Clamped before the cast: 1.2 would become 306 and wrap to 50 in a byte; with the clamp it is
// 255.
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rounds the edges, not the width, so rectangles that share an edge still meet. For x 10.4 and w
// 5.2 the edges are 10 and 16, a width of 6.
SDL_Rect whole_pixels(const ScreenRect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Vec2 to_screen(Vec2 world, float ppu, Vec2 screen_centre) {
  return {screen_centre.x + world.x * ppu, screen_centre.y - world.y * ppu};
}

/// One tile of a picture as it lands on the screen.
struct TilePlacement {
  SDL_Rect src;      ///< pixels of the tile's texture
  SDL_FRect dst;     ///< screen pixels, before the turn
  SDL_FPoint pivot;  ///< the picture's centre, relative to dst
  bool visible = false;
};

/// Where tile `t` of `raster` goes for command `c`: the part of it between the command's u0 and
/// u1, mirrored and turned as the command says. `shift` moves the texture under the sprite's place
/// (picture widths and heights): the texture's pixel at u lands where the picture's u - shift.x
/// is, and only what lands inside the picture's own rectangle is drawn. Unturned pictures land on
/// whole pixels, so the tiles (and the repeats) of one picture meet without a seam.
TilePlacement place_tile(const DrawCommand& c, const PictureCache::Raster& raster,
                         const PictureCache::Tile& t, Vec2 shift, float ppu, Vec2 screen_centre,
                         int width, int height) {
  TilePlacement p;
  const float raster_w = static_cast<float>(raster.width);
  const float raster_h = static_cast<float>(raster.height);
  auto cut = [](float share, float side) {
    return static_cast<int>(std::floor(share * side + 0.5f));
  };
  // The part of the texture that falls inside the picture, cut to this tile. With a 400 px raster
  // in one tile and shift.x 0.25, the range 0 to 1 becomes 100 to 500 and is cut to 100 to 400,
  // which unmirrored fills the first three quarters of the picture.
  const int x0 = std::max(t.rect.x, cut(c.u0 + shift.x, raster_w));
  const int x1 = std::min(t.rect.x + t.rect.w, cut(c.u1 + shift.x, raster_w));
  const int y0 = std::max(t.rect.y, cut(shift.y, raster_h));
  const int y1 = std::min(t.rect.y + t.rect.h, cut(1.0f + shift.y, raster_h));
  if (x1 <= x0 || y1 <= y0) return p;
  p.src = {x0 - t.rect.x, y0 - t.rect.y, x1 - x0, y1 - y0};

  const Vec2 centre = to_screen(c.centre, ppu, screen_centre);
  const Vec2 size{c.size.x * ppu, c.size.y * ppu};
  const float left = centre.x - size.x * 0.5f;
  const float top = centre.y - size.y * 0.5f;
  auto screen_x = [&](int px) {
    const float u = static_cast<float>(px) / raster_w - shift.x;
    return left + (c.flip_x ? 1.0f - u : u) * size.x;
  };
  auto screen_y = [&](int px) {
    const float v = static_cast<float>(px) / raster_h - shift.y;
    return top + (c.flip_y ? 1.0f - v : v) * size.y;
  };
  float ax = screen_x(x0);
  float bx = screen_x(x1);
  float ay = screen_y(y0);
  float by = screen_y(y1);
  // Mirroring reverses the edges: 0.25 and 0.5 of the width land at 0.75 and 0.5. The swap keeps
  // the width positive; the pixels themselves are flipped when drawn.
  if (ax > bx) std::swap(ax, bx);
  if (ay > by) std::swap(ay, by);
  const bool turned = c.angle != 0.0f;
  if (!turned) {
    ax = std::round(ax);
    bx = std::round(bx);
    ay = std::round(ay);
    by = std::round(by);
    if (bx <= ax || by <= ay) return p;
  }
  p.dst = {ax, ay, bx - ax, by - ay};
  // Measured from this tile's corner to the whole picture's centre, so it may lie outside the
  // tile; the tiles of a picture then turn about the same point.
  p.pivot = {centre.x - ax, centre.y - ay};

  // On screen at all? The turned tile's bounding box against the screen.
  float min_x = ax, max_x = bx, min_y = ay, max_y = by;
  if (turned) {
    const float s = std::sin(c.angle * degrees_to_radians);
    const float k = std::cos(c.angle * degrees_to_radians);
    min_x = min_y = 1e30f;
    max_x = max_y = -1e30f;
    for (const Vec2 corner : {Vec2{ax, ay}, Vec2{bx, ay}, Vec2{ax, by}, Vec2{bx, by}}) {
      // At 90 degrees a corner 10 px right of the centre (dx 10, dy 0) goes to 10 px above it (x
      // 0, y -10).
      const float dx = corner.x - centre.x;
      const float dy = corner.y - centre.y;
      // Counter-clockwise on a screen whose y grows downwards.
      const float x = centre.x + dx * k + dy * s;
      const float y = centre.y - dx * s + dy * k;
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
      min_y = std::min(min_y, y);
      max_y = std::max(max_y, y);
    }
  }
  // Touching an edge does not count. A turned tile whose box overlaps the screen may still miss
  // it, which only costs a needless tile.
  p.visible = max_x > 0.0f && min_x < static_cast<float>(width) && max_y > 0.0f &&
              min_y < static_cast<float>(height);
  return p;
}

/// Limits drawing to a command's clip rectangle (within any clip already set), and lifts the
/// limit again when it goes.
class ClipScope {
 public:
  // Screen y runs against world y, so the corners are sorted again on the screen. The caller must
  // test empty() before drawing: the renderer's clip is then left as it was and would not hold the
  // drawing back.
  ClipScope(SDL_Renderer* renderer, const DrawCommand& c, float ppu, Vec2 screen_centre)
      : renderer_(renderer) {
    if (!c.clip) return;
    const Vec2 a = to_screen(c.clip->min, ppu, screen_centre);
    const Vec2 b = to_screen(c.clip->max, ppu, screen_centre);
    SDL_Rect rect{static_cast<int>(std::lround(std::min(a.x, b.x))),
                  static_cast<int>(std::lround(std::min(a.y, b.y))), 0, 0};
    rect.w = static_cast<int>(std::lround(std::max(a.x, b.x))) - rect.x;
    rect.h = static_cast<int>(std::lround(std::max(a.y, b.y))) - rect.y;
    had_clip_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (had_clip_) {
      SDL_RenderGetClipRect(renderer_, &previous_);
      SDL_Rect both;
      if (SDL_IntersectRect(&rect, &previous_, &both) == SDL_TRUE) {
        rect = both;
      } else {
        rect.w = rect.h = 0;
      }
    }
    // An empty rectangle would turn clipping off: draw nothing instead.
    empty_ = rect.w <= 0 || rect.h <= 0;
    if (!empty_) SDL_RenderSetClipRect(renderer_, &rect);
    active_ = true;
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;
  // Puts back the clip that was there, such as the one paint sets against the bars, and only if
  // the constructor changed it.
  ~ClipScope() {
    if (!active_ || empty_) return;
    SDL_RenderSetClipRect(renderer_, had_clip_ ? &previous_ : nullptr);
  }
  /// The clip leaves nothing to draw.
  bool empty() const { return empty_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Rect previous_{};
  bool had_clip_ = false;
  bool active_ = false;
  bool empty_ = false;
};

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, const std::string& font_file)
    : renderer_(renderer), pictures_(renderer), text_(renderer, font_file) {}

// Run first by prepare and paint, so builder_ is set when they use it. A new folder also forgets
// prepared_, or the scene would count as prepared with pictures that are gone.
void ScenePainter::use_folder(const Engine& engine) {
  const std::string folder = engine.assets().sprites();
  if (builder_ && builder_->sprites_dir() == folder) return;
  builder_.emplace(folder);
  pictures_.set_folder(folder);
  prepared_.reset();
}

// Remembers only the last message, so a picture that fails at every frame is logged once until a
// different error comes between.
void ScenePainter::report(Engine& engine, const std::string& error) {
  if (error.empty() || error == reported_) return;
  reported_ = error;
  engine.log().error("render: " + error);
}

// Fills rasters_ with one entry per command, null for text, for sizes that are not positive and
// for pictures that cannot be read. A failure does not stop the rest; `error` keeps the first.
bool ScenePainter::lay_out(const std::vector<DrawCommand>& commands, float ppu, Vec2 screen_centre,
                           int width, int height, bool all_small, std::string& error) {
  bool ok = true;
  rasters_.assign(commands.size(), nullptr);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::picture) continue;
    const Vec2 px{c.size.x * ppu, c.size.y * ppu};
    if (!(px.x > 0.0f) || !(px.y > 0.0f)) continue;
    std::string why;
    PictureCache::Raster* r = pictures_.raster_for(*c.picture, px, why);
    if (!r) {
      if (ok) error = why;
      ok = false;
      continue;
    }
    rasters_[i] = r;
    const TextureRepeats shifts = texture_repeats(c);
    for (std::size_t t = 0; t < r->tiles.size(); ++t) {
      if (r->tiles[t].texture) continue;
      // While preparing, a picture of a single tile is asked for even off screen, so it is ready
      // when it moves into view; larger ones are asked for only where they show.
      bool wanted = all_small && r->tiles.size() == 1;
      for (int k = 0; k < shifts.count && !wanted; ++k) {
        const Vec2 shift = shifts.shift[static_cast<std::size_t>(k)];
        wanted = place_tile(c, *r, r->tiles[t], shift, ppu, screen_centre, width, height).visible;
      }
      if (wanted) pictures_.request(*r, t);
    }
  }
  return ok;
}

bool ScenePainter::prepare(Engine& engine, int width, int height, std::string& error) {
  use_folder(engine);
  const ViewLayout layout = lay_out_view(width, height, engine.camera().insets());
  const float ppu = layout.pixels_per_unit;
  const Vec2 centre = layout.origin;
  // Must come before lay_out: the rasters taken there carry the new pass's mark, and drop_unused
  // below frees those without it. Pictures shared with the previous scene are kept this way if
  // their raster still fits.
  pictures_.begin_pass();
  const std::vector<DrawCommand> commands = builder_->at_rest(engine);
  bool ok = lay_out(commands, ppu, centre, width, height, true, error);
  std::string why;
  if (!pictures_.rasterise_requested(why) && ok) {
    error = why;
    ok = false;
  }
  pictures_.drop_unused();
  for (const DrawCommand& c : commands) {
    if (c.kind == DrawCommand::Kind::text && !c.text->text.empty()) {
      // The result is not needed here. The arguments are the ones draw_label passes, so both ask
      // for the same text at the same size.
      text_.get(c.text->text, c.size.y * ppu, c.tint, c.text->outline, c.text->align);
    }
  }
  rasters_.clear();
  // Set after a failure too, so a scene with a broken picture is not prepared again at every
  // frame.
  prepared_ = SceneId{engine.scene_index(), engine.scene_name()};
  if (!ok) report(engine, error);
  return ok;
}

void ScenePainter::draw_picture(const DrawCommand& c, const PictureCache::Raster& raster, float ppu,
                                Vec2 screen_centre, int width, int height) {
  const Uint8 r = channel(c.tint.r);
  const Uint8 g = channel(c.tint.g);
  const Uint8 b = channel(c.tint.b);
  const Uint8 a = channel(c.tint.a);
  const ClipScope clip(renderer_, c, ppu, screen_centre);
  if (clip.empty()) return;
  const TextureRepeats shifts = texture_repeats(c);
  for (const PictureCache::Tile& t : raster.tiles) {
    if (!t.texture) continue;
    for (int k = 0; k < shifts.count; ++k) {
      const Vec2 shift = shifts.shift[static_cast<std::size_t>(k)];
      const TilePlacement p = place_tile(c, raster, t, shift, ppu, screen_centre, width, height);
      if (!p.visible) continue;
      // SDL turns clockwise; the world turns counter-clockwise.
      draw_texture(renderer_, t.texture,
                   {p.src, p.dst, p.pivot, -static_cast<double>(c.angle), c.flip_x, c.flip_y},
                   SDL_Color{r, g, b, a}, width, height);
    }
  }
}

void ScenePainter::draw_label(const DrawCommand& c, float ppu, Vec2 screen_centre, int width,
                              int height) {
  const TextLabel& label = *c.text;
  const float cap = c.size.y * ppu;
  const TextCache::Text* t = text_.get(label.text, cap, c.tint, label.outline, label.align);
  if (!t) return;
  // The texture may have been made at another size, cap_px, and is scaled to fit. With cap 30 and
  // cap_px 24 the scale is 1.25; a size of 0.5 by 0.25 stretches by 2, so a texture 200 px wide is
  // drawn 500 px wide.
  const float scale = cap / t->cap_px;
  const float stretch = c.size.x / c.size.y;
  const float w = static_cast<float>(t->width) * scale * stretch;
  const float h = static_cast<float>(t->height) * scale;
  const Vec2 anchor = to_screen(c.centre, ppu, screen_centre);
  const float x =
      label.align < 0 ? anchor.x : (label.align > 0 ? anchor.x - w : anchor.x - w * 0.5f);
  // Puts the texture's cap_middle_y row on the anchor, which is also the point the label turns
  // about.
  const SDL_FRect dst{x, anchor.y - t->cap_middle_y * scale, w, h};
  const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
  // The label's colour is in its texture; only its alpha modulates it.
  draw_texture(renderer_, t->texture,
               {SDL_Rect{0, 0, t->width, t->height}, dst, pivot, -static_cast<double>(c.angle),
                c.flip_x, c.flip_y},
               SDL_Color{255, 255, 255, channel(c.tint.a)}, width, height);
}

bool ScenePainter::paint(Engine& engine, int width, int height, std::string& error) {
  use_folder(engine);
  bool ok = true;
  // Reads the flag and clears it, so just one frame skips the check; prepared_ is untouched, and
  // the next paint prepares the scene if it still has to.
  const bool early = std::exchange(first_frame_early_, false);
  if (!early && (!prepared_ || *prepared_ != SceneId{engine.scene_index(), engine.scene_name()})) {
    ok = prepare(engine, width, height, error);
  }
  const ViewLayout layout = lay_out_view(width, height, engine.camera().insets());
  const float ppu = layout.pixels_per_unit;
  const Vec2 centre = layout.origin;

  // The whole screen in the scene's colour first: where the world is not painted, that is the bars.
  const Color bg = engine.camera().background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect drawn = whole_pixels(layout.drawn);
  const bool bars = drawn.x > 0 || drawn.y > 0 || drawn.w < width || drawn.h < height;
  if (bars) SDL_RenderSetClipRect(renderer_, &drawn);

  const std::vector<DrawCommand> commands = builder_->visible(engine);
  std::string why;
  if (!lay_out(commands, ppu, centre, width, height, false, why) && ok) {
    error = why;
    ok = false;
  }
  why.clear();
  if (!pictures_.rasterise_requested(why) && ok) {
    error = why;
    ok = false;
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind == DrawCommand::Kind::text) {
      draw_label(c, ppu, centre, width, height);
    } else if (rasters_[i]) {
      draw_picture(c, *rasters_[i], ppu, centre, width, height);
    }
  }
  rasters_.clear();
  // Lifted before the adverts, which are laid out on the whole screen, bars included.
  if (bars) SDL_RenderSetClipRect(renderer_, nullptr);
  if (const ads::Sdk* sdk = engine.ads()) draw_ads(renderer_, text_, sdk->display(), width, height);
  // After the adverts, because draw_ads is handed the same text cache.
  text_.end_frame();
  if (!ok) report(engine, error);
  return ok;
}

}  // namespace engine
