// Scene 5's crack zone swallows whatever enters it, so it must lie where nothing the player drags
// can reach while it still has its collider: wherever an item is held outside the bowl's drop zone
// (and inside the widest or tallest view), at any size its pulse gives it, its collider stays clear
// of the crack zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "tests/support/played_scene.h"

namespace {

using engine::Camera;

class Scene5Cracks : public test_support::PlayedScene {};

/// A collider's world box, as trigger contacts take it: left, right, bottom, top.
std::array<float, 4> box_of(const engine::SceneObject& o) {
  const engine::Collider& c = *o.collider();
  const engine::Vec3 s = o.world_scale();
  const engine::Vec3 p = o.world_position() + engine::mul(c.offset, s);
  const float hx = std::fabs(c.size.x * s.x) * 0.5f;
  const float hy = std::fabs(c.size.y * s.y) * 0.5f;
  return {p.x - hx, p.x + hx, p.y - hy, p.y + hy};
}

bool overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
  return a[0] < b[1] && b[0] < a[1] && a[2] < b[3] && b[2] < a[3];
}

/// The bowl's drop zone, bounds strict: an item whose position is inside it is dropped (and loses
/// its collider) in that frame.
bool in_drop_zone(float x, float y) {
  return x > -2.41f && y > -0.94f && x < 1.41f && y < 1.4f;
}

TEST_F(Scene5Cracks, NoDraggedItemCanReachTheCrackZone) {
  load_fresh(5);
  const auto zone = box_of(obj("fx_crack_zone"));
  ASSERT_TRUE(obj("fx_crack_zone").collider()->trigger);
  // A held item keeps the size its pulse (to 1.1, elastic) had when it was pressed.
  float pulse_peak = 1.0f;
  for (int i = 0; i <= 1000; ++i) {
    pulse_peak =
        std::max(pulse_peak, 1.0f + 0.1f * engine::ease_value(engine::Ease::easeOutElastic,
                                                              static_cast<float>(i) / 1000.0f));
  }
  ASSERT_GT(pulse_peak, 1.1f);
  for (const char* item : {"egg1", "egg2", "egg3", "cake_plate", "mixer"}) {
    SCOPED_TRACE(item);
    engine::SceneObject& o = obj(item);
    ASSERT_NE(o.collider(), nullptr);
    o.set_local_scale({pulse_peak, pulse_peak, 1.0f});
    int held = 0;
    constexpr float step = 0.02f;
    for (float x = -Camera::envelope_half_width; x <= Camera::envelope_half_width; x += step) {
      for (float y = -Camera::envelope_half_height; y <= Camera::envelope_half_height; y += step) {
        if (in_drop_zone(x, y)) continue;
        o.set_world_position({x, y, -2.0f});
        ++held;
        ASSERT_FALSE(overlap(box_of(o), zone)) << "held at (" << x << ", " << y << ")";
      }
    }
    EXPECT_GT(held, 100000);
  }
}

TEST_F(Scene5Cracks, TheCrackPiecesWaitOutsideTheZoneUntilTheirYolkSpreads) {
  load_fresh(5);
  const auto zone = box_of(obj("fx_crack_zone"));
  for (const char* piece : {"crack1", "crack2", "crack3"}) {
    EXPECT_TRUE(obj(piece).collider()->trigger) << piece << " takes no press";
    EXPECT_FALSE(overlap(box_of(obj(piece)), zone)) << piece << " at the start";
  }
  // The bowl slides in from the left: the pieces travel with it, below the zone.
  for (int i = 0; i < 120; ++i) {
    e().run_frame(frame_seconds);
    for (const char* piece : {"crack1", "crack2", "crack3"}) {
      ASSERT_FALSE(overlap(box_of(obj(piece)), zone)) << piece << " in frame " << i;
    }
  }
}

}  // namespace
