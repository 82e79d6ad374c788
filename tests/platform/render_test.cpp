// Headless screenshots of a small test scene: each sprite lands where the camera puts it, in draw
// order, tinted, turned, mirrored, filled and clipped as its scene data says.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/sdk.h"
#include "engine/platform/frontend.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "tests/platform/png_probe.h"

namespace {

using platform_test::Png;
using platform_test::Rgb;

/// A headless run of one scene of the test assets, at a given screen size.
struct Shot {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{platform_test::test_assets()}, registry};
  std::unique_ptr<engine::Frontend> frontend =
      engine::make_headless_frontend(engine::NetworkReachability::local_area);
  platform_test::TempDir dir;

  Shot(const std::string& scene, int width, int height, int frames = 1) {
    std::string error;
    engine::FrontendConfig config;
    config.width = width;
    config.height = height;
    EXPECT_TRUE(frontend->open(config, error)) << error;
    engine.camera().set_screen(width, height);
    engine.set_platform(frontend.get());
    auto load_error = engine.load_scene_now(scene);
    EXPECT_FALSE(load_error) << (load_error ? load_error->describe() : "");
    for (int i = 0; i < frames; ++i) {
      frontend->poll(engine);
      engine.run_frame(1.0 / 60.0);
      frontend->present(engine);
    }
  }
  std::string take(const std::string& name = "shot.png") {
    const std::string file = dir.file(name);
    std::string error;
    EXPECT_TRUE(frontend->screenshot(engine, file, error)) << error;
    return file;
  }
};

constexpr Rgb top_left{200, 40, 40};  // the backdrop's quarters
constexpr Rgb top_right{40, 200, 40};
constexpr Rgb bottom_right{200, 200, 40};
constexpr Rgb clear_colour{16, 32, 48};  // the scene's background colour

struct Sample {
  const char* what;
  float x;  ///< world
  float y;
  Rgb expected;
};

TEST(Render, SpritesLandWhereTheSceneSaysInDrawOrder) {
  Shot shot("render_check", 1280, 720);
  const Png png(shot.take());
  ASSERT_TRUE(png.ok());
  ASSERT_EQ(png.width(), 1280);
  ASSERT_EQ(png.height(), 720);
  const Sample samples[] = {
      {"backdrop, top left quarter", -5.0f, 3.0f, top_left},
      {"backdrop, top right quarter", 5.0f, 3.0f, top_right},
      {"higher drawOrder on top, though earlier in the scene", -3.8f, 0.0f, {0, 0, 255}},
      {"lower drawOrder where the other does not reach", -4.3f, 0.0f, {255, 0, 0}},
      {"equal drawOrder: the later object on top", -1.3f, 0.0f, {255, 255, 0}},
      {"equal drawOrder: the earlier one shows beside it", -1.8f, 0.0f, {0, 255, 0}},
      {"half-transparent white over the backdrop", 0.5f, 0.25f, {148, 228, 148}},
      {"alpha 0 is not drawn", 0.5f, 1.5f, top_right},
      {"an inactive object is not drawn", 0.5f, -1.5f, bottom_right},
      {"turned a quarter counter-clockwise: its right half on top", 2.0f, 2.3f, {0, 0, 255}},
      {"turned a quarter counter-clockwise: its left half below", 2.0f, 1.7f, {255, 0, 0}},
      {"mirrored: its right half on the left", 3.75f, 2.0f, {0, 0, 255}},
      {"mirrored: its left half on the right", 4.25f, 2.0f, {255, 0, 0}},
      {"fill 0.5: the left half is drawn", 1.5f, -1.0f, {0, 255, 0}},
      {"fill 0.5: the right half is not", 2.5f, -1.0f, bottom_right},
      {"clipped: drawn left of the mask", 1.25f, -2.0f, {255, 0, 255}},
      {"clipped: not drawn right of the mask", 1.75f, -2.0f, bottom_right},
      {"particles with a higher sorting order over a sprite", -4.0f, -2.5f, {0, 255, 255}},
      {"particles with a lower sorting order under a sprite", -2.0f, -2.5f, {255, 128, 0}},
      {"particles under a sprite show around it", -2.6f, -2.5f, {0, 255, 255}},
  };
  for (const Sample& s : samples) {
    const Rgb got = png.at_world(s.x, s.y);
    EXPECT_TRUE(platform_test::near(got, s.expected, 8))
        << s.what << ": at (" << s.x << ", " << s.y << ") found " << platform_test::describe(got)
        << ", expected " << platform_test::describe(s.expected);
  }
}

TEST(Render, TextCapitalsAreCentredOnTheLabel) {
  Shot shot("render_check", 1280, 720);
  const Png png(shot.take());
  ASSERT_TRUE(png.ok());
  // "HI", caps 0.5 high, centred on (4.5, -1): 50 px of dark rows about y 460.
  int top = -1;
  int bottom = -1;
  int left = 10000;
  int right = -1;
  for (int y = 380; y < 540; ++y) {
    for (int x = 1000; x < 1180; ++x) {
      const Rgb c = png.at(x, y);
      if (c.r < 60 && c.g < 60 && c.b < 60) {
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GE(top, 0) << "no text drawn";
  EXPECT_NEAR(top, 435, 3);
  EXPECT_NEAR(bottom, 485, 3);
  EXPECT_NEAR((left + right) / 2, 1090, 3) << "centred on x 4.5";
}

struct Margin {
  const char* what;
  const char* scene;
  int width;
  int height;
  int px;  ///< a pixel outside the design area
  int py;
  Rgb expected;
};

TEST(Render, MarginsOfOtherScreenShapesShowTheSceneAndBarsLieBeyondThem) {
  // Beyond 21:9 and 4:3 the backdrop, far bigger than any view, would show: bars keep it out.
  const Margin cases[] = {
      {"3:1, a side bar", "render_check", 3240, 1080, 100, 540, clear_colour},
      {"3:1, the view beside the bar shows the backdrop", "render_check", 3240, 1080, 380, 300,
       top_left},
      {"3:4, the bar above", "render_check", 1080, 1440, 540, 100, clear_colour},
      {"3:4, the bar below", "render_check", 1080, 1440, 540, 1400, clear_colour},
      {"3:4, the view below the bar shows the backdrop", "render_check", 1080, 1440, 1000, 330,
       top_right},
      {"wide screen, left margin shows the backdrop", "render_check", 1600, 720, 60, 100, top_left},
      {"tall screen, top margin shows the backdrop", "render_check", 1280, 960, 1200, 40,
       top_right},
      {"wide screen, no backdrop: the background colour", "bare", 1600, 720, 60, 360, clear_colour},
      {"tall screen, no backdrop: the background colour", "bare", 1280, 960, 640, 40, clear_colour},
      {"the design area itself is drawn whole", "bare", 1600, 720, 170, 5, {255, 255, 255}},
  };
  for (const Margin& m : cases) {
    Shot shot(m.scene, m.width, m.height);
    const Png png(shot.take());
    ASSERT_TRUE(png.ok()) << m.what;
    ASSERT_EQ(png.width(), m.width) << m.what;
    const Rgb got = png.at(m.px, m.py);
    EXPECT_TRUE(platform_test::near(got, m.expected))
        << m.what << ": found " << platform_test::describe(got);
  }
}

/// An advert network showing what a test asks.
class ShowingSdk : public engine::ads::Sdk {
 public:
  engine::ads::AdDisplay shown;
  int closes = 0;
  engine::ads::AdDisplay display() const override { return shown; }
  void close_fullscreen() override { ++closes; }
};

TEST(Render, ABannerPushesTheWholeDesignAreaBelowIt) {
  // "bare" is a white square exactly the size of the design area.
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 720}, Case{2520, 1080}, Case{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ShowingSdk sdk;
    sdk.shown.banner_visible = true;
    sdk.shown.banner_unit = "test-banner";
    Shot shot("bare", c.width, c.height);
    shot.engine.set_ads(&sdk);
    const Png png(shot.take());
    ASSERT_TRUE(png.ok());
    const engine::Camera& camera = shot.engine.camera();
    ASSERT_GT(camera.insets().top, 0);
    for (const engine::Vec2 corner : {engine::Vec2{-6.35f, 3.55f}, engine::Vec2{6.35f, 3.55f},
                                      engine::Vec2{-6.35f, -3.55f}, engine::Vec2{0, 3.55f}}) {
      const engine::Vec2 px = camera.world_to_screen({corner.x, corner.y, 0});
      EXPECT_GE(px.y, static_cast<float>(camera.insets().top));
      const Rgb got = png.at(static_cast<int>(px.x), static_cast<int>(px.y));
      EXPECT_TRUE(platform_test::near(got, {255, 255, 255}))
          << "design area at (" << corner.x << ", " << corner.y << ") found "
          << platform_test::describe(got);
    }
  }
}

TEST(Render, ABigPictureIsDrawnWithoutSeams) {
  // The backdrop is rasterised in tiles. Along a line of one colour that crosses a border between
  // two tiles every pixel must match: a gap or a doubled edge would show.
  struct Line {
    int width, height;
    int x0, y0, x1, y1;  ///< inclusive, one of them constant
    Rgb colour;
  };
  const Line lines[] = {
      {1280, 720, 0, 40, 200, 40, top_left},       // across the tile border at x 92
      {1280, 960, 1250, 0, 1250, 470, top_right},  // across the tile border at y 120
  };
  for (const Line& l : lines) {
    Shot shot("render_check", l.width, l.height);
    const Png png(shot.take());
    ASSERT_TRUE(png.ok());
    for (int y = l.y0; y <= l.y1; ++y) {
      for (int x = l.x0; x <= l.x1; ++x) {
        ASSERT_TRUE(platform_test::near(png.at(x, y), l.colour, 2))
            << l.width << " x " << l.height << ": at " << x << ", " << y << " found "
            << platform_test::describe(png.at(x, y));
      }
    }
  }
}

struct HugeCase {
  const char* shown;  ///< the one object shown
  Rgb expected;       ///< in the middle of the screen
};

TEST(Render, ASpriteOrLabelScaledFarPastTheScreenIsDrawnFromABoundedRaster) {
  // The backdrop at 8000 times its size, placed so that the middle of its top left quarter would
  // be in the middle of the screen when it is upright, turned a quarter counter-clockwise and
  // mirrored; it is drawn from a raster no larger than the largest one, and the screen only shows
  // a little of it, without a scratch copy of the whole.
  const HugeCase cases[] = {
      {"upright", top_left},       {"turned", top_left}, {"mirrored", top_left},
      {"upright_edge", top_right},  // where the mirrored one is: its other top quarter
      {"tall_letter", {0, 0, 0}},   // a label 60 units high: its letter fills the middle
  };
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.shown);
    Shot shot("huge", 1280, 720);
    shot.engine.find_any(c.shown)->set_active(true);
    const Png png(shot.take());
    ASSERT_TRUE(png.ok());
    for (const engine::Vec2 at :
         {engine::Vec2{0, 0}, engine::Vec2{-6, 3.5f}, engine::Vec2{6, -3.5f}}) {
      const Rgb got = png.at_world(at.x, at.y);
      EXPECT_TRUE(platform_test::near(got, c.expected, 12))
          << "at " << at.x << ", " << at.y << ": " << platform_test::describe(got);
    }
  }
}

/// How many pixels of the box x0..x1, y0..y1 have about that colour.
int count_near(const Png& png, int x0, int y0, int x1, int y1, Rgb colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += platform_test::near(png.at(x, y), colour, 12) ? 1 : 0;
  }
  return n;
}

TEST(Render, AFullScreenAdvertCoversTheGameAndABannerOnlyTheTop) {
  ShowingSdk sdk;
  Shot shot("render_check", 1280, 720);
  shot.engine.set_ads(&sdk);

  sdk.shown.banner_visible = true;
  sdk.shown.banner_unit = "test-banner";
  {
    const Png png(shot.take("banner.png"));
    ASSERT_TRUE(png.ok());
    EXPECT_FALSE(platform_test::near(png.at(640, 20), top_left, 30)) << "the strip at the top";
    EXPECT_TRUE(platform_test::near(png.at_world(-5.5f, 1.5f), top_left)) << "the game below it";
  }
  sdk.shown.banner_visible = false;
  sdk.shown.fullscreen = engine::ads::AdDisplay::Fullscreen::interstitial;
  sdk.shown.fullscreen_unit = "test-interstitial";
  {
    const Png png(shot.take("interstitial.png"));
    ASSERT_TRUE(png.ok());
    for (const Sample& s : {Sample{"backdrop", -5.0f, 3.0f, top_left},
                            Sample{"a sprite", -3.8f, 0.0f, {0, 0, 255}}}) {
      EXPECT_FALSE(platform_test::near(png.at_world(s.x, s.y), s.expected, 30))
          << s.what << " covered";
    }
  }
  // The rewarded advert's countdown line, amber until the reward, then green.
  sdk.shown.fullscreen = engine::ads::AdDisplay::Fullscreen::rewarded;
  sdk.shown.fullscreen_unit = "test-rewarded";
  sdk.shown.rewarded_seconds_left = 4.2f;
  const Rgb amber{255, 194, 8};
  const Rgb green{130, 199, 133};
  {
    const Png png(shot.take("rewarded.png"));
    EXPECT_GT(count_near(png, 500, 410, 780, 455, amber), 300);
    EXPECT_EQ(count_near(png, 500, 410, 780, 455, green), 0);
  }
  sdk.shown.rewarded_seconds_left = 0.0f;
  sdk.shown.reward_granted = true;
  {
    const Png png(shot.take("granted.png"));
    EXPECT_EQ(count_near(png, 500, 410, 780, 455, amber), 0);
    EXPECT_GT(count_near(png, 500, 410, 780, 455, green), 300);
  }
}

}  // namespace

namespace {

TEST(Render, AMaterialOffsetRepeatsThePictureAndAClipShowsOnlyItsWindow) {
  constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
  Shot shot("material_check", 1280, 720);
  const Png png(shot.take());
  ASSERT_TRUE(png.ok());
  // A 2 x 2 picture whose texture starts a quarter of the way in: at picture u it shows the
  // texture's u + 0.25, wrapping round past the right edge.
  const Sample samples[] = {
      {"sideways: a tenth in shows the red at 0.35", -4.8f, 1.5f, red},
      {"sideways: 0.3 in shows the green at 0.55", -4.4f, 1.5f, green},
      {"sideways: 0.7 in shows the green at 0.95", -3.6f, 1.5f, green},
      {"sideways: 0.8 in shows the red again, wrapped to 0.05", -3.4f, 1.5f, red},
      {"sideways, bottom row: yellow, then blue wrapped", -3.6f, 0.5f, yellow},
      {"sideways, bottom row wrapped", -3.2f, 0.5f, blue},
      {"a sprite sharing the material shows the same", 3.2f, 1.5f, red},
      {"a sprite sharing the material, wrapped part", 4.8f, 0.5f, blue},
      {"down: the top half shows the texture's bottom", -0.5f, 1.5f, blue},
      {"down: the bottom half shows its top", 0.5f, 0.5f, green},
      {"nothing drawn beside the pictures", -2.5f, 1.0f, clear_colour},
      {"clip: inside the window", 0.25f, -1.75f, green},
      {"clip: inside the window, bottom left", -0.25f, -2.25f, blue},
      {"clip: outside the window the picture is cut", 0.75f, -2.0f, clear_colour},
      {"clip: above the window", 0.0f, -1.25f, clear_colour},
      {"clip on a turned picture: its red quarter now bottom left", -4.25f, -2.25f, red},
      {"clip on a turned picture: cut outside", -4.75f, -2.0f, clear_colour},
  };
  for (const Sample& s : samples) {
    const Rgb got = png.at_world(s.x, s.y);
    EXPECT_TRUE(platform_test::near(got, s.expected, 8))
        << s.what << ": at (" << s.x << ", " << s.y << ") found " << platform_test::describe(got)
        << ", expected " << platform_test::describe(s.expected);
  }
  // Where the texture wraps (picture u 0.75, world x -3.5) the two parts meet without a gap.
  for (int x = 270; x <= 310; ++x) {
    const Rgb c = png.at(x, 210);
    EXPECT_TRUE(platform_test::near(c, green, 8) || platform_test::near(c, red, 8))
        << "at " << x << " found " << platform_test::describe(c);
  }
}

}  // namespace
