// SVG pictures into pixels: reading the root element, rasterising a rectangle of a picture, and the
// cache that decides when a picture is rasterised again.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/picture_cache.h"
#include "engine/platform/scene_painter.h"
#include "engine/platform/svg_raster.h"
#include "engine/platform/text_cache.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "tests/platform/png_probe.h"

namespace {

// One root element and what must be read from it. In rows where ok is false the numbers are
// fillers that the loop never compares.
struct RootCase {
  const char* what;
  // A std::string rather than a C string, because one case holds a NUL byte in the middle and its
  // full length must reach the parser.
  std::string text;
  bool ok;
  float width, height;  ///< declared size, px
  float view_x, view_w;
};

// The declared size and the viewBox are kept apart: a picture 60 px wide with a viewBox 120 wide
// must give width 60 and view_w 120. When one of the two is missing or unusable, the other stands
// in for it. The 1e39 rows lie past the largest float, about 3.4e38, and must be refused, while
// 2^32 is an exact float and must pass though it overflows a 32-bit integer.
TEST(SvgPicture, TheRootElementGivesTheSizeAndTheViewBox) {
  const RootCase cases[] = {
      {"size and viewBox",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="180" height="110" viewBox="0 0 180 110"></svg>)",
       true, 180, 110, 0, 180},
      {"px units", R"(<svg width="60px" height="45px" viewBox="0 0 120 90"/>)", true, 60, 45, 0,
       120},
      {"a viewBox alone sizes the picture", R"(<svg viewBox="10 20 90 40"></svg>)", true, 90, 40,
       10, 90},
      {"a size alone is its own viewBox", R"(<svg width="30" height="20"></svg>)", true, 30, 20, 0,
       30},
      {"commas in the viewBox", R"(<svg viewBox="0,0,50,25"></svg>)", true, 50, 25, 0, 50},
      {"a prolog and a comment first",
       "<?xml version=\"1.0\"?>\n<!-- <svgnot> -->\n<svg width='40' height='40' viewBox='0 0 40 "
       "40'></svg>",
       true, 40, 40, 0, 40},
      {"a size in percent falls back to the viewBox",
       R"(<svg width="100%" height="100%" viewBox="0 0 64 32"></svg>)", true, 64, 32, 0, 64},
      {"not an SVG", "<html><body></body></html>", false, 0, 0, 0, 0},
      {"no size and no viewBox", "<svg></svg>", false, 0, 0, 0, 0},
      {"an unquoted attribute", "<svg width=10 height=10></svg>", false, 0, 0, 0, 0},
      {"a start tag that never closes", R"(<svg width="10" height="10")", false, 0, 0, 0, 0},
      {"a width no float holds", R"(<svg width="1e39" height="10"></svg>)", false, 0, 0, 0, 0},
      {"a viewBox no float holds", R"(<svg viewBox="0 0 1e39 10"></svg>)", false, 0, 0, 0, 0},
      {"a NUL byte before the root",
       std::string("<!-- ") + '\0' + R"( --><svg width="1" height="1"/>)", false, 0, 0, 0, 0},
      {"a size of 2^32 is a size", R"(<svg width="4294967296" height="1" viewBox="0 0 1 1"/>)",
       true, 4294967296.0f, 1, 0, 1},
  };
  for (const RootCase& c : cases) {
    std::string error;
    // The text is handed over directly, so the path serves as the name that a failure must carry
    // in its error.
    auto p = engine::parse_svg_picture(c.text, "assets/sprites/case.svg", error);
    ASSERT_EQ(p.has_value(), c.ok) << c.what << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find("assets/sprites/case.svg"), std::string::npos)
          << c.what << ": " << error;
      continue;
    }
    EXPECT_FLOAT_EQ(p->width_px, c.width) << c.what;
    EXPECT_FLOAT_EQ(p->height_px, c.height) << c.what;
    EXPECT_FLOAT_EQ(p->view_x, c.view_x) << c.what;
    EXPECT_FLOAT_EQ(p->view_w, c.view_w) << c.what;
  }
}

TEST(SvgPicture, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(engine::read_svg_picture("tests/data/no_such_picture.svg", error));
  EXPECT_NE(error.find("tests/data/no_such_picture.svg"), std::string::npos) << error;
}

/// Pixels of a surface as RGBA bytes.
std::vector<std::uint8_t> rgba(SDL_Surface* s) {
  // Converting first fixes the byte order at R, G, B, A whatever format the surface had. The
  // converted copy is freed below; s stays with the caller.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::vector<std::uint8_t> out;
  // Rows are copied one at a time because pitch may be larger than w * 4. The result has no
  // padding, so channel ch of pixel (x, y) is at (y * w + x) * 4 + ch.
  for (int y = 0; y < c->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch;
    out.insert(out.end(), row, row + c->w * 4);
  }
  SDL_FreeSurface(c);
  return out;
}

// Job 0 is the whole picture and jobs 1 to 6 are its tiles, three across and two down. Each tile
// is compared byte by byte with the same area of the whole.
TEST(SvgRaster, TilesPutTogetherAreTheWholePicture) {
  std::string error;
  const auto picture =
      engine::read_svg_picture(platform_test::test_assets() + "/sprites/disc.svg", error);
  ASSERT_TRUE(picture) << error;
  for (const int width : {700, 523}) {
    // Whole-number division keeps the picture's proportions to within a pixel: 700 gives 394, and
    // 523 gives 294 (294.37 cut down).
    const int height = width * 394 / 700;
    std::vector<engine::RasterJob> jobs;
    jobs.push_back({&*picture, width, height, {0, 0, width, height}});
    // Uneven tiles, so no border falls on a round number.
    const int xs[] = {0, 177, 401, width};
    const int ys[] = {0, 133, height};
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 3; ++i) {
        // A tile names the full raster size like job 0 and differs only in its region. At 700 px
        // the tiles are 177, 224 and 299 wide and 133 and 261 high. The jobs point at picture,
        // which has to outlive them.
        jobs.push_back(
            {&*picture, width, height, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}});
      }
    }
    engine::rasterise(jobs);
    for (const auto& job : jobs) {
      ASSERT_NE(job.surface, nullptr) << job.error;
      EXPECT_EQ(job.surface->w, job.region.w);
      EXPECT_EQ(job.surface->h, job.region.h);
    }
    const std::vector<std::uint8_t> whole = rgba(jobs[0].surface);
    int worst = 0;
    long total = 0;
    long count = 0;
    for (std::size_t k = 1; k < jobs.size(); ++k) {
      const std::vector<std::uint8_t> tile = rgba(jobs[k].surface);
      const engine::PixelRect r = jobs[k].region;
      for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
          for (int ch = 0; ch < 4; ++ch) {
            // The tile is indexed from its own corner and the whole from the picture's. At 700 px
            // the last tile starts at (401, 133), so its first byte is compared with byte (133 *
            // 700 + 401) * 4 = 374004 of the whole.
            const int a = tile[static_cast<std::size_t>((y * r.w + x) * 4 + ch)];
            const int b = whole[static_cast<std::size_t>(((r.y + y) * width + r.x + x) * 4 + ch)];
            // Colour under a fully transparent pixel does not show; alpha and visible colour must
            // match.
            if (ch < 3 && b == 0 &&
                whole[static_cast<std::size_t>(((r.y + y) * width + r.x + x) * 4 + 3)] == 0)
              continue;
            worst = std::max(worst, std::abs(a - b));
            total += std::abs(a - b);
            ++count;
          }
        }
      }
    }
    // Antialiased edges may differ by a shade where the rasteriser's sub-pixel rows fall
    // differently; a seam (a missing or doubled row of pixels) would differ by far more.
    EXPECT_LE(worst, 8) << "at " << width << " px wide";
    // The average catches what the limit on the worst byte lets through, such as a small shift
    // over a whole tile. Skipped transparent bytes are left out of count, so they do not dilute
    // it.
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(count), 0.05)
        << "at " << width << " px wide";
    for (auto& job : jobs) SDL_FreeSurface(job.surface);
  }
}

TEST(SvgRaster, PicturesThatFailOnWorkerThreadsNameTheirFileAndLeaveNothingBehind) {
  // The rasteriser's error text lives in storage of the thread that set it; a worker thread gives
  // it back when it ends (the sanitizer build's leak check holds this test to it).
  std::string error;
  const auto picture =
      engine::read_svg_picture(platform_test::test_assets() + "/sprites/disc.svg", error);
  ASSERT_TRUE(picture) << error;
  // Every other job asks for a row longer than any surface may have.
  constexpr int too_big = 600000000;
  std::vector<engine::RasterJob> jobs;
  for (int i = 0; i < 8; ++i) {
    // At 4 bytes a pixel a row of 600000000 takes 2.4 billion bytes, more than the int that holds
    // a surface's pitch can count. Good and bad jobs alternate, so a failure must not spoil its
    // neighbours.
    const int width = i % 2 ? too_big : 64;
    jobs.push_back({&*picture, width, 1, {0, 0, width, 1}});
  }
  engine::rasterise(jobs);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (i % 2) {
      // A failed job has an error and no surface, so there is nothing to free; each successful one
      // leaves a surface for the caller to free.
      EXPECT_EQ(jobs[i].surface, nullptr);
      EXPECT_NE(jobs[i].error.find("sprites/disc.svg: cannot rasterise the picture"),
                std::string::npos)
          << jobs[i].error;
    } else {
      ASSERT_NE(jobs[i].surface, nullptr) << jobs[i].error;
      SDL_FreeSurface(jobs[i].surface);
    }
  }
}

/// A software renderer drawing into a surface.
struct SoftwareTarget {
  // Members are initialised in the order they are declared, so surface has to stay above renderer,
  // which is created from it.
  explicit SoftwareTarget(int w = 64, int h = 64)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  ~SoftwareTarget() {
    // The renderer goes first, since it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// The rows share one cache and depend on their order, each finding the rasters made before it. 390
// rounds up to 25 * 16 = 400. That raster serves 430, a stretch of 1.075, but not 470, which would
// need 1.175 and gets 480 instead. At 100 the 400 raster is four times too big, so one of 112 is
// made.
TEST(PictureCache, APictureIsRasterisedAgainOnlyWhenNoRasterFits) {
  SoftwareTarget target;
  engine::PictureCache cache(target.renderer);
  cache.set_folder(platform_test::test_assets() + "/sprites");
  struct Ask {
    const char* what;
    engine::Vec2 px;  ///< the size on screen
    int width;        ///< the raster's width that serves it
    bool fresh;       ///< a raster made for it
  };
  // square.svg is 100 x 100.
  const Ask asks[] = {
      {"first use: rounded up to the 16 px step", {390, 390}, 400, true},
      {"a pulse to 1.1: the same raster", {430, 430}, 400, false},
      {"grown past what it may be stretched to: a new one", {470, 470}, 480, true},
      {"smaller: the smallest big enough, scaled down", {300, 300}, 400, false},
      {"tiny on its way in from nothing", {20, 20}, 400, false},
      {"settled at under a third of it: a sharp one", {100, 100}, 112, true},
      {"a little bigger, the same step", {110, 110}, 112, false},
      {"between: the smallest that is big enough", {200, 200}, 400, false},
      {"stretched tall: sharp along its long side", {100, 700}, 704, true},
  };
  std::size_t count = 0;
  for (const Ask& a : asks) {
    std::string error;
    const engine::PictureCache::Raster* r = cache.raster_for("square", a.px, error);
    ASSERT_NE(r, nullptr) << error;
    EXPECT_EQ(r->width, a.width) << a.what;
    if (a.fresh) ++count;
    // The count rises by one on a fresh row and otherwise stays, which shows both that a raster
    // was reused and that the older ones are still kept.
    EXPECT_EQ(cache.raster_count(), count) << a.what;
  }
}

// Asking for a raster only lays out its tiles; pixels come in a second step, for the tiles
// requested.
TEST(PictureCache, ABigPictureIsCutIntoTilesOnlyTheScreenNeeds) {
  SoftwareTarget target;
  engine::PictureCache cache(target.renderer);
  cache.set_folder(platform_test::test_assets() + "/sprites");
  std::string error;
  // The pointer is used again after the disc's raster is made, so a raster must stay in place
  // while the cache grows.
  engine::PictureCache::Raster* big = cache.raster_for("backdrop", {2560, 1440}, error);
  ASSERT_NE(big, nullptr) << error;
  EXPECT_GT(big->columns, 1);
  EXPECT_GT(big->rows, 1);
  int covered = 0;
  for (const auto& t : big->tiles) {
    EXPECT_LE(t.rect.w, engine::PictureCache::untiled_side_px);
    covered += t.rect.w * t.rect.h;
  }
  EXPECT_EQ(covered, big->width * big->height) << "the tiles cover the picture once";
  const engine::PictureCache::Raster* small = cache.raster_for("disc", {350, 197}, error);
  ASSERT_NE(small, nullptr) << error;
  EXPECT_EQ(small->tiles.size(), 1u);

  // Only a requested tile gets pixels.
  cache.request(*big, 0);
  // request only marks the tile; this call makes its texture. Tile 1 was not requested and must
  // still have none.
  ASSERT_TRUE(cache.rasterise_requested(error)) << error;
  EXPECT_NE(big->tiles[0].texture, nullptr);
  EXPECT_EQ(big->tiles[1].texture, nullptr);
}

TEST(PictureCache, ANewSceneKeepsOnlyThePicturesItUses) {
  SoftwareTarget target;
  engine::PictureCache cache(target.renderer);
  cache.set_folder(platform_test::test_assets() + "/sprites");
  std::string error;
  const auto* kept = cache.raster_for("square", {100, 100}, error);
  cache.raster_for("disc", {100, 56}, error);
  EXPECT_EQ(cache.raster_count(), 2u);
  // Starts the record of what is in use. The square is asked for again after this and the disc is
  // not, so drop_unused removes only the disc.
  cache.begin_pass();
  // The same pointer means the raster was reused, not made again at the same size.
  EXPECT_EQ(cache.raster_for("square", {100, 100}, error), kept);
  cache.drop_unused();
  EXPECT_EQ(cache.raster_count(), 1u);
  EXPECT_EQ(cache.raster_for("square", {100, 100}, error), kept) << "still warm";
}

// Sizes have to be limited while they are still floats, since converting a float too big for an
// int is undefined. 4.29e9 is just under 2^32, 3e38 overflows a float if doubled, and 2.5e7 by
// 1.4e7 is 3.5e14 pixels, too many for 32 bits. The last row checks the other end: neither side
// may round down to nothing.
TEST(PictureCache, HugeSizesAreBoundedBeforeTheyAreCountedInPixels) {
  SoftwareTarget target;
  engine::PictureCache cache(target.renderer);
  cache.set_folder(platform_test::test_assets() + "/sprites");
  struct Huge {
    const char* picture;
    engine::Vec2 px;
  };
  const Huge cases[] = {
      {"wide", {4.29e9f, 100}},   {"tall", {1, 4.29e9f}},         {"square", {1e30f, 1e30f}},
      {"square", {3e38f, 3e38f}}, {"backdrop", {2.5e7f, 1.4e7f}}, {"wide", {1, 1}},
  };
  for (const Huge& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " at " + std::to_string(c.px.x));
    std::string error;
    const engine::PictureCache::Raster* r = cache.raster_for(c.picture, c.px, error);
    ASSERT_NE(r, nullptr) << error;
    EXPECT_GE(r->width, 1);
    EXPECT_GE(r->height, 1);
    EXPECT_LE(r->width, engine::PictureCache::max_side_px);
    EXPECT_LE(r->height, engine::PictureCache::max_side_px);
    for (const auto& t : r->tiles) EXPECT_LE(t.rect.w, engine::PictureCache::untiled_side_px);
  }
}

TEST(TextCache, ALabelOfAnySizeGetsATextureWithinTheLargestOne) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The inner block destroys the text cache before TTF_Quit runs below; fonts must not be closed
    // after the library has shut down.
    SoftwareTarget target;
    engine::TextCache text(target.renderer, "");
    std::string error;
    ASSERT_TRUE(text.open(error)) << error;
    const std::string long_line(400, 'W');
    struct Label {
      std::string text;
      float cap_px;
    };
    // The labels outgrow a texture in different ways: one huge letter, a line of 400 letters that
    // is long even at 30 px, several lines stacked, and heights close to the largest float.
    const Label labels[] = {{"I", 6000.0f},
                            {long_line, 6000.0f},
                            {long_line, 30.0f},
                            {"HI\nHI\nHI", 1e30f},
                            {"HI", 3e38f}};
    for (const Label& l : labels) {
      SCOPED_TRACE(l.text.substr(0, 8) + " at " + std::to_string(l.cap_px));
      const engine::TextCache::Text* t = text.get(l.text, l.cap_px, {0, 0, 0, 1}, true);
      ASSERT_NE(t, nullptr);
      EXPECT_LE(t->width, engine::TextCache::max_texture_px);
      EXPECT_LE(t->height, engine::TextCache::max_texture_px);
    }
  }
  TTF_Quit();
}

TEST(PictureCache, AMissingPictureNamesItsFile) {
  SoftwareTarget target;
  engine::PictureCache cache(target.renderer);
  cache.set_folder(platform_test::test_assets() + "/sprites");
  std::string error;
  EXPECT_EQ(cache.raster_for("nowhere", {10, 10}, error), nullptr);
  EXPECT_NE(error.find("sprites/nowhere.svg"), std::string::npos) << error;
}

TEST(ScenePainter, ItemsThatPulseOrSpringInAreRasterisedOnlyWhenTheSceneLoads) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    engine::ComponentRegistry registry;
    engine::Engine e(engine::AssetPaths{platform_test::test_assets()}, registry);
    e.camera().set_screen(1280, 720);
    // A true result here means the scene failed to load.
    ASSERT_FALSE(e.load_scene_now("render_check"));
    SoftwareTarget target(1280, 720);
    engine::ScenePainter painter(target.renderer, "");
    std::string error;
    ASSERT_TRUE(painter.open(error)) << error;
    // Preparing makes the rasters the scene needs before the first paint. The count taken next is
    // the baseline that the frames below may not change.
    ASSERT_TRUE(painter.prepare(e, 1280, 720, error)) << error;
    const std::size_t at_load = painter.pictures().raster_count();
    engine::SceneObject* item = e.find("over");
    ASSERT_NE(item, nullptr);
    for (int frame = 0; frame <= 90; ++frame) {
      // Springs in from nothing to 1.1 over half a second, then pulses between 1 and 1.1.
      const float t = static_cast<float>(frame) / 30.0f;
      // At frame 0 the scale is 0, so painting must cope with an item of no size. Frame 15 gives
      // 0.55. From frame 30 on, the sine keeps the scale between 1.05 - 0.05 = 1 and 1.05 + 0.05 =
      // 1.1.
      const float scale = t < 1.0f ? 1.1f * t : 1.05f + 0.05f * std::sin(t * 6.0f);
      item->set_local_scale({scale, scale, 1.0f});
      ASSERT_TRUE(painter.paint(e, 1280, 720, error)) << error;
      // Checked after each frame, so the first scale that makes or drops a raster is the one
      // named.
      ASSERT_EQ(painter.pictures().raster_count(), at_load)
          << "frame " << frame << ", scale " << scale;
    }
  }
  // The painter is already gone with the block above, so its text resources are released before
  // the font library closes.
  TTF_Quit();
}

}  // namespace
