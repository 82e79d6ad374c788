#include "engine/render/camera.h"

#include <algorithm>

namespace engine {

ScreenInsets widest(const ScreenInsets& a, const ScreenInsets& b) {
  return {std::max(a.top, b.top), std::max(a.bottom, b.bottom), std::max(a.left, b.left),
          std::max(a.right, b.right)};
}

ViewLayout lay_out_view(int width, int height, const ScreenInsets& insets) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  ScreenRect safe{static_cast<float>(std::max(insets.left, 0)),
                  static_cast<float>(std::max(insets.top, 0)), 0.0f, 0.0f};
  safe.w = w - safe.x - static_cast<float>(std::max(insets.right, 0));
  safe.h = h - safe.y - static_cast<float>(std::max(insets.bottom, 0));
  // Insets that leave nothing of the screen are wrong: the game then takes the whole screen.
  if (safe.w < 1.0f || safe.h < 1.0f) safe = {0.0f, 0.0f, w, h};

  float view_w = safe.w;
  float view_h = safe.h;
  if (view_w > view_h * Camera::widest_aspect) view_w = view_h * Camera::widest_aspect;
  if (view_w < view_h * Camera::tallest_aspect) view_h = view_w / Camera::tallest_aspect;

  ViewLayout out;
  out.view = {safe.x + (safe.w - view_w) * 0.5f, safe.y + (safe.h - view_h) * 0.5f, view_w, view_h};
  out.pixels_per_unit = std::min(view_w / (2.0f * Camera::design_half_width),
                                 view_h / (2.0f * Camera::design_half_height));
  const float ppu = out.pixels_per_unit;
  out.origin = {out.view.x + view_w * 0.5f, out.view.y + view_h * 0.5f};
  out.half_extent = {view_w * 0.5f / ppu, view_h * 0.5f / ppu};

  // The world carries on from the view to the screen's edge under an inset it touches (a notch, the
  // banner), and is never painted past the envelope.
  constexpr float touching = 0.5f;
  float left = out.view.x <= safe.x + touching ? 0.0f : out.view.x;
  float top = out.view.y <= safe.y + touching ? 0.0f : out.view.y;
  float right = out.view.x + view_w >= safe.x + safe.w - touching ? w : out.view.x + view_w;
  float bottom = out.view.y + view_h >= safe.y + safe.h - touching ? h : out.view.y + view_h;
  left = std::max(left, out.origin.x - Camera::envelope_half_width * ppu);
  right = std::min(right, out.origin.x + Camera::envelope_half_width * ppu);
  top = std::max(top, out.origin.y - Camera::envelope_half_height * ppu);
  bottom = std::min(bottom, out.origin.y + Camera::envelope_half_height * ppu);
  out.drawn = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  return out;
}

}  // namespace engine
