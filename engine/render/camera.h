#pragma once
// The main camera: orthographic, looking along +z from z -10, showing the design area x -6.4
// .. 6.4, y -3.6 .. 3.6 fitted whole into the screen (margins show more of the scene, never a
// stretch).
//
// How the screen is shared:
//   - the safe area is the screen less the insets the platform sets: the advert banner's strip at
//     the top while a banner shows, and later a phone's display cut-outs;
//   - the view is the middle of the safe area, cut to the supported shapes (4:3 to 21:9). The game
//     is seen and pressed there: the design area always lies whole inside it;
//   - the world is painted in the view and carries on under the insets (the banner covers it
//     there), but never beyond the view envelope; the rest of the screen is bars in the scene's
//     background colour. A press outside the view (on a bar, under the banner) meets nothing.

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0.0f, 0.0f, 1.0f};
  /// False for a ray through a screen point outside the view (a bar, the banner): it hits nothing.
  bool in_view = true;
};

/// Pixels along each edge of the screen that the game keeps clear of (whole pixels).
struct ScreenInsets {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

/// The larger inset of the two on each edge (the banner and a cut-out on the same edge).
ScreenInsets widest(const ScreenInsets& a, const ScreenInsets& b);

/// A rectangle of screen pixels, origin top left.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// Where the game lies on a screen of a given size and insets.
struct ViewLayout {
  float pixels_per_unit = 100.0f;
  Vec2 origin;       ///< the screen point of world (0, 0)
  ScreenRect view;   ///< where the game is seen and pressed
  ScreenRect drawn;  ///< where the world is painted (the rest is bars)
  Vec2 half_extent;  ///< half the world width and height the view shows
};

/// Lays the game out on a `width` x `height` screen with `insets` kept clear.
ViewLayout lay_out_view(int width, int height, const ScreenInsets& insets);

class Camera {
 public:
  static constexpr float design_half_width = 6.4f;
  static constexpr float design_half_height = 3.6f;
  static constexpr float eye_z = -10.0f;
  /// The widest and the tallest screen shapes the game lays out for (width over height).
  static constexpr float widest_aspect = 21.0f / 9.0f;
  static constexpr float tallest_aspect = 4.0f / 3.0f;
  /// The most of the world any supported screen shows: the width at 21:9 (8.4) and the height at
  /// 4:3 (4.8). Backdrops cover it whole; whatever waits off-stage rests beyond it.
  static constexpr float envelope_half_width = design_half_height * widest_aspect;
  static constexpr float envelope_half_height = design_half_width / tallest_aspect;

  void set_screen(int width_px, int height_px) {
    width_ = width_px > 0 ? width_px : 1;
    height_ = height_px > 0 ? height_px : 1;
    layout_ = lay_out_view(width_, height_, insets_);
  }
  /// The safe-area insets, set by the platform (the banner's strip while one shows, cut-outs).
  void set_insets(const ScreenInsets& insets) {
    if (insets == insets_) return;
    insets_ = insets;
    layout_ = lay_out_view(width_, height_, insets_);
  }
  const ScreenInsets& insets() const { return insets_; }
  int screen_width() const { return width_; }
  int screen_height() const { return height_; }
  const ViewLayout& layout() const { return layout_; }
  /// Screen pixels per world unit.
  float pixels_per_unit() const { return layout_.pixels_per_unit; }
  /// A screen point (pixels, origin top left) with depth `depth` in front of the camera.
  Vec3 screen_to_world(Vec2 px, float depth = 0.0f) const {
    const float ppu = layout_.pixels_per_unit;
    return {(px.x - layout_.origin.x) / ppu, (layout_.origin.y - px.y) / ppu, eye_z + depth};
  }
  Vec2 world_to_screen(Vec3 w) const {
    const float ppu = layout_.pixels_per_unit;
    return {layout_.origin.x + w.x * ppu, layout_.origin.y - w.y * ppu};
  }
  /// Whether a screen point lies in the view, where the game takes presses.
  bool in_view(Vec2 px) const { return layout_.view.contains(px); }
  Ray ray_through(Vec2 px) const { return Ray{screen_to_world(px, 0.0f), {0, 0, 1}, in_view(px)}; }
  /// Half the world width and height the view shows, about world (0, 0): at least the design
  /// area, at most the envelope.
  Vec2 visible_half_extent() const { return layout_.half_extent; }
  Color background{0.98f, 0.91f, 0.80f, 1.0f};

 private:
  int width_ = 1280;
  int height_ = 720;
  ScreenInsets insets_;
  ViewLayout layout_ = lay_out_view(1280, 720, {});
};

}  // namespace engine
