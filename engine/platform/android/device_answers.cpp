/*
 * Pure arithmetic on the activity's answers, with no Java or SDL calls: transport bits become a
 * reachability, and a window snapshot becomes insets in drawable pixels.
 */
#include "engine/platform/android/device_answers.h"

#include <algorithm>
#include <cstdint>

namespace engine::android {

NetworkReachability reachability_from_transports(int bits) {
  // The internet bit decides first: Wi-Fi alone (2) is not reachable, 1+2+8 is local area and 1+16
  // carrier data.
  if ((bits & transport::internet) == 0) return NetworkReachability::not_reachable;
  if ((bits & (transport::wifi | transport::ethernet)) != 0) return NetworkReachability::local_area;
  return NetworkReachability::carrier_data;
}

SurfaceSnapshot snapshot_from_array(const int (&v)[snapshot_length]) {
  // Filled by position, so the array's order must stay that of the struct's fields.
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

namespace {

/// `inset` surface pixels as drawable pixels, rounded up.
int scaled(int inset, int drawable, int surface) {
  // Widened to 64 bits so the product cannot overflow. An inset of 50 on a 1080 surface drawn at
  // 720 is 33.3, giving 34.
  const std::int64_t n = static_cast<std::int64_t>(inset) * drawable;
  return static_cast<int>((n + surface - 1) / surface);
}

}  // namespace

ScreenInsets surface_insets(const SurfaceSnapshot& s, int drawable_width, int drawable_height) {
  // Also keeps the scaling below from dividing by zero.
  if (s.surface_width <= 0 || s.surface_height <= 0 || drawable_width <= 0 ||
      drawable_height <= 0) {
    return {};
  }
  // How far the surface stands in from each edge of the window.
  const int from_left = s.surface_x;
  const int from_top = s.surface_y;
  const int from_right = s.window_width - (s.surface_x + s.surface_width);
  const int from_bottom = s.window_height - (s.surface_y + s.surface_height);
  const auto over = [](int inset, int from_edge, int size) {
    // An inset of 80 with the surface 30 in from that edge covers 50 of it; a surface reaching
    // past the window counts as 0 in.
    return std::clamp(inset - std::max(from_edge, 0), 0, size);
  };
  const int left = over(s.inset_left, from_left, s.surface_width);
  const int right = over(s.inset_right, from_right, s.surface_width);
  const int top = over(s.inset_top, from_top, s.surface_height);
  const int bottom = over(s.inset_bottom, from_bottom, s.surface_height);
  if (left + right >= s.surface_width || top + bottom >= s.surface_height) return {};
  ScreenInsets out;
  out.left = scaled(left, drawable_width, s.surface_width);
  out.right = scaled(right, drawable_width, s.surface_width);
  out.top = scaled(top, drawable_height, s.surface_height);
  out.bottom = scaled(bottom, drawable_height, s.surface_height);
  return out;
}

}  // namespace engine::android
