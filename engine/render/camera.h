#pragma once
// The main camera: orthographic, looking along +z from z -10, showing the design area x -6.4
// .. 6.4, y -3.6 .. 3.6 fitted whole into the screen (margins show more of the scene, never a
// stretch).

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0.0f, 0.0f, 1.0f};
};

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
  }
  int screen_width() const { return width_; }
  int screen_height() const { return height_; }
  /// Screen pixels per world unit.
  float pixels_per_unit() const {
    const float sx = static_cast<float>(width_) / (2.0f * design_half_width);
    const float sy = static_cast<float>(height_) / (2.0f * design_half_height);
    return sx < sy ? sx : sy;
  }
  /// A screen point (pixels, origin top left) with depth `depth` in front of the camera.
  Vec3 screen_to_world(Vec2 px, float depth = 0.0f) const {
    const float ppu = pixels_per_unit();
    return {(px.x - static_cast<float>(width_) * 0.5f) / ppu,
            (static_cast<float>(height_) * 0.5f - px.y) / ppu, eye_z + depth};
  }
  Vec2 world_to_screen(Vec3 w) const {
    const float ppu = pixels_per_unit();
    return {static_cast<float>(width_) * 0.5f + w.x * ppu,
            static_cast<float>(height_) * 0.5f - w.y * ppu};
  }
  Ray ray_through(Vec2 px) const { return Ray{screen_to_world(px, 0.0f)}; }
  /// Half the visible world width and height (at least the design area).
  Vec2 visible_half_extent() const {
    const float ppu = pixels_per_unit();
    return {static_cast<float>(width_) * 0.5f / ppu, static_cast<float>(height_) * 0.5f / ppu};
  }
  Color background{0.98f, 0.91f, 0.80f, 1.0f};

 private:
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine
