#include "engine/platform/web/web_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ads/sdk.h"
#include "engine/platform/ad_layout.h"
#include "engine/platform/web/web_bridge.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

void draw_ads(const ads::AdDisplay& display, int width, int height) {
  const TextWidth text_width = [](const std::string& text, float cap) {
    return cas_text_width(text.c_str(), cap);
  };
  for (const AdShape& s : ad_shapes(display, width, height, text_width)) {
    const Color& c = s.color;
    switch (s.kind) {
      case AdShape::Kind::rect:
        cas_fill_rect(s.x, s.y, s.w, s.h, c.r, c.g, c.b, c.a);
        break;
      case AdShape::Kind::polygon:
        cas_fill_polygon(&s.points.front().x, static_cast<int>(s.points.size()), c.r, c.g, c.b,
                         c.a);
        break;
      case AdShape::Kind::text:
        cas_draw_text(s.text.c_str(), s.cap_px, s.anchor.x, s.anchor.y, 1.0f, 0.0f, 0, 0, s.align,
                      0, c.r, c.g, c.b, c.a);
        break;
    }
  }
}

constexpr float degrees_to_radians = 3.14159265358979f / 180.0f;

/// Draws a picture command at `at` (canvas pixels), `w` x `h`: its part u0..u1, and where its
/// material's texture is offset across, the texture shifted under its place and repeated (each
/// repeat is the picture drawn with its centre moved along its own x axis and cut to the part that
/// lands in the picture's place). The browser side cuts pictures across only, so an offset up or
/// down is not drawn here.
void draw_picture(int id, const DrawCommand& c, Vec2 at, float w, float h) {
  const Color& t = c.tint;
  const float k = std::cos(c.angle * degrees_to_radians);
  const float s = std::sin(c.angle * degrees_to_radians);
  // The picture's own x axis on the canvas (y grows downwards, the world turns counter-clockwise).
  const float mirror = c.flip_x ? -1.0f : 1.0f;
  const Vec2 across{k * mirror, -s * mirror};
  const TextureRepeats repeats = texture_repeats(c);
  for (int i = 0; i < repeats.count; ++i) {
    const Vec2 repeat = repeats.shift[static_cast<std::size_t>(i)];
    if (repeat.y != repeats.shift[0].y) break;  // the repeats across come first
    const float shift = repeat.x;
    const float u0 = std::max(0.0f, c.u0 + shift);
    const float u1 = std::min(1.0f, c.u1 + shift);
    if (u1 <= u0) continue;
    cas_draw_picture(id, at.x - across.x * shift * w, at.y - across.y * shift * w, w, h, c.angle,
                     c.flip_x, c.flip_y, u0, u1, t.r, t.g, t.b, t.a);
  }
}

}  // namespace

void WebPainter::use_folder(const Engine& engine) {
  const std::string folder = engine.assets().sprites();
  if (!builder_ || builder_->sprites_dir() != folder) builder_.emplace(folder);
}

int WebPainter::picture_id(const std::string& picture) {
  const std::string path = builder_->sprites_dir() + "/" + picture + ".svg";
  auto it = ids_.find(path);
  if (it != ids_.end()) return it->second;
  const int id = static_cast<int>(ids_.size()) + 1;
  ids_.emplace(path, id);
  paths_.emplace(id, path);
  pending_.insert(id);
  cas_picture_load(id, path.c_str());
  return id;
}

void WebPainter::report_failures(Engine& engine) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    const int state = cas_picture_state(*it);
    if (state == 0) {
      ++it;
      continue;
    }
    if (state < 0 && reported_.insert(*it).second) {
      engine.log().error("render: the browser cannot draw the picture " + paths_[*it]);
    }
    it = pending_.erase(it);
  }
}

void WebPainter::prepare(Engine& engine) {
  use_folder(engine);
  for (const DrawCommand& c : builder_->at_rest(engine)) {
    if (c.kind == DrawCommand::Kind::picture) picture_id(*c.picture);
  }
}

void WebPainter::paint(Engine& engine, int width, int height) {
  use_folder(engine);
  const ViewLayout layout = lay_out_view(width, height, engine.camera().insets());
  const float ppu = layout.pixels_per_unit;
  const Vec2 origin = layout.origin;
  auto to_screen = [&](Vec2 w) { return Vec2{origin.x + w.x * ppu, origin.y - w.y * ppu}; };

  // The whole canvas in the scene's colour; the world only where it is painted: the rest is bars.
  const Color bg = engine.camera().background;
  const ScreenRect& drawn = layout.drawn;
  cas_frame_begin(bg.r, bg.g, bg.b);
  cas_clip(drawn.x, drawn.y, drawn.w, drawn.h);
  for (const DrawCommand& c : builder_->visible(engine)) {
    const Vec2 at = to_screen(c.centre);
    const Color& t = c.tint;
    if (c.kind == DrawCommand::Kind::picture) {
      const float w = c.size.x * ppu;
      const float h = c.size.y * ppu;
      if (!(w > 0.0f) || !(h > 0.0f)) continue;
      if (c.clip) {
        // Drawn only inside its clip rectangle, within the painted world.
        const Vec2 a = to_screen(c.clip->min);
        const Vec2 b = to_screen(c.clip->max);
        const float x0 = std::max(std::min(a.x, b.x), drawn.x);
        const float x1 = std::min(std::max(a.x, b.x), drawn.x + drawn.w);
        const float y0 = std::max(std::min(a.y, b.y), drawn.y);
        const float y1 = std::min(std::max(a.y, b.y), drawn.y + drawn.h);
        if (x1 <= x0 || y1 <= y0) continue;
        cas_clip(x0, y0, x1 - x0, y1 - y0);
      }
      draw_picture(picture_id(*c.picture), c, at, w, h);
      if (c.clip) cas_clip(drawn.x, drawn.y, drawn.w, drawn.h);
    } else if (!c.text->text.empty()) {
      const TextLabel& label = *c.text;
      cas_draw_text(label.text.c_str(), c.size.y * ppu, at.x, at.y, c.size.x / c.size.y, c.angle,
                    c.flip_x, c.flip_y, label.align, label.outline, t.r, t.g, t.b, t.a);
    }
  }
  cas_clip(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  if (const ads::Sdk* sdk = engine.ads()) draw_ads(sdk->display(), width, height);
  cas_frame_end();
  if (!pending_.empty()) report_failures(engine);
}

}  // namespace engine
