// How the camera shares a screen between the game, the bars beyond the supported shapes and the
// insets the platform keeps clear (the banner, display cut-outs).

#include <gtest/gtest.h>

#include "engine/render/camera.h"

namespace {

using engine::Camera;
using engine::ScreenInsets;
using engine::ScreenRect;
using engine::Vec2;

// Allows half a pixel of difference on each side, so a layout that rounds differently still passes
// while a bar or an inset of the wrong size doesn't. The checks don't stop the test, so one run
// reports every side that is off, with the rectangle's name.
void expect_rect(const ScreenRect& actual, const ScreenRect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
  EXPECT_NEAR(actual.w, expected.w, 0.5f) << what;
  EXPECT_NEAR(actual.h, expected.h, 0.5f) << what;
}

// Each case checks one screen shape from pixels to world units and back. The scale is the smaller
// of width / 12.8 and height / 7.2 of the view, so the whole design area fits.
TEST(Camera, LaysTheGameOutInTheSafeAreaCutToTheSupportedShapes) {
  struct Case {
    const char* what;
    int width, height;
    // The order is top, bottom, left, right: 84 comes first for a banner and 100 third for a
    // cut-out on the left.
    ScreenInsets insets;
    float ppu;
    ScreenRect view;
    // The drawn area reaches under the insets but not into the bars, so it equals the view when
    // there are no insets.
    ScreenRect drawn;
    Vec2 half_extent;
  };
  // At 3:1 the width is cut to 1080 * 21 / 9 = 2520, leaving bars of (3240 - 2520) / 2 = 360.
  // Under a 126 pixel banner a 21:9 screen keeps 954 rows, so the width becomes 954 * 21 / 9 =
  // 2226 and the view starts at 147. Insets of 400 + 400 exceed 720 rows, and the layout then
  // ignores them.
  const Case cases[] = {
      {"16:9, the design area exactly",
       1280,
       720,
       {},
       100,
       {0, 0, 1280, 720},
       {0, 0, 1280, 720},
       {6.4f, 3.6f}},
      {"21:9, the widest: more at the sides",
       2520,
       1080,
       {},
       150,
       {0, 0, 2520, 1080},
       {0, 0, 2520, 1080},
       {8.4f, 3.6f}},
      {"4:3, the tallest: more above and below",
       1440,
       1080,
       {},
       112.5f,
       {0, 0, 1440, 1080},
       {0, 0, 1440, 1080},
       {6.4f, 4.8f}},
      {"3:1, wider than supported: bars at the sides",
       3240,
       1080,
       {},
       150,
       {360, 0, 2520, 1080},
       {360, 0, 2520, 1080},
       {8.4f, 3.6f}},
      {"3:4, taller than supported: bars above and below",
       1080,
       1440,
       {},
       84.375f,
       {0, 315, 1080, 810},
       {0, 315, 1080, 810},
       {6.4f, 4.8f}},
      {"16:9 under a banner: the view below it, the world on under it",
       1280,
       720,
       {84, 0, 0, 0},
       636.0f / 7.2f,
       {0, 84, 1280, 636},
       {0, 0, 1280, 720},
       {1280.0f / 2.0f / (636.0f / 7.2f), 3.6f}},
      {"21:9 under a banner: too wide for what is left, bars at the sides",
       2520,
       1080,
       {126, 0, 0, 0},
       954.0f / 7.2f,
       {147, 126, 2226, 954},
       {147, 0, 2226, 1080},
       {8.4f, 3.6f}},
      {"a cut-out on the left of a 20:9 phone: the world on under it",
       2400,
       1080,
       {0, 0, 100, 0},
       150,
       {100, 0, 2300, 1080},
       {0, 0, 2400, 1080},
       {2300.0f / 300.0f, 3.6f}},
      {"insets that leave nothing: the whole screen",
       1280,
       720,
       {400, 400, 0, 0},
       100,
       {0, 0, 1280, 720},
       {0, 0, 1280, 720},
       {6.4f, 3.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera;
    camera.set_screen(c.width, c.height);
    camera.set_insets(c.insets);
    // Read after both setters, because the expected rectangles depend on the screen and the insets
    // together.
    const engine::ViewLayout& l = camera.layout();
    EXPECT_NEAR(l.pixels_per_unit, c.ppu, 0.01f);
    expect_rect(l.view, c.view, "view");
    expect_rect(l.drawn, c.drawn, "drawn");
    EXPECT_NEAR(camera.visible_half_extent().x, c.half_extent.x, 1e-3f);
    EXPECT_NEAR(camera.visible_half_extent().y, c.half_extent.y, 1e-3f);
    // The design area lies whole in the view, and the view never shows past the envelope.
    const Vec2 design_corner = camera.world_to_screen({-6.4f, 3.6f, 0});
    // World y points up and screen y down, so (-6.4, 3.6) is the top left corner in pixels and
    // this one is the bottom right.
    const Vec2 design_far = camera.world_to_screen({6.4f, -3.6f, 0});
    EXPECT_GE(design_corner.x, l.view.x - 0.01f);
    EXPECT_GE(design_corner.y, l.view.y - 0.01f);
    EXPECT_LE(design_far.x, l.view.x + l.view.w + 0.01f);
    EXPECT_LE(design_far.y, l.view.y + l.view.h + 0.01f);
    EXPECT_LE(camera.visible_half_extent().x, Camera::envelope_half_width + 1e-4f);
    EXPECT_LE(camera.visible_half_extent().y, Camera::envelope_half_height + 1e-4f);
    // The way back must use the same scale and offset as the way there, also when bars or insets
    // move the view's centre away from the screen's.
    const engine::Vec3 back = camera.screen_to_world(camera.world_to_screen({1.5f, -2.0f, 0}));
    EXPECT_NEAR(back.x, 1.5f, 1e-4f);
    EXPECT_NEAR(back.y, -2.0f, 1e-4f);
  }
}

// The flag follows the view, not the drawn area: at y = 40 under an 84 pixel banner the world is
// drawn, yet the ray is marked as outside. On the 3:1 screen the view begins at x = 360, so 100 is
// outside and 365 inside.
TEST(Camera, RaysFromOutsideTheViewAreMarked) {
  struct Case {
    const char* what;
    int width, height;
    ScreenInsets insets;
    Vec2 px;
    bool in_view;
  };
  const Case cases[] = {
      {"the middle", 1280, 720, {}, {640, 360}, true},
      {"a side bar of a 3:1 screen", 3240, 1080, {}, {100, 540}, false},
      {"just inside the view of a 3:1 screen", 3240, 1080, {}, {365, 540}, true},
      {"under the banner", 1280, 720, {84, 0, 0, 0}, {640, 40}, false},
      {"just below the banner", 1280, 720, {84, 0, 0, 0}, {640, 90}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera;
    camera.set_screen(c.width, c.height);
    camera.set_insets(c.insets);
    EXPECT_EQ(camera.ray_through(c.px).in_view, c.in_view);
  }
}

}  // namespace
