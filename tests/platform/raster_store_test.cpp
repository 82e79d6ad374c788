// Rasters kept on disk between runs: what is read back is exactly what was kept, an entry serves
// only the very picture text and size it was made from, a damaged entry is passed over, and the
// folder stays under its cap by letting the least recently used entries go.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/raster_store.h"
#include "tests/platform/png_probe.h"

namespace {

/// A w x h raster whose every pixel differs from its neighbours.
SDL_Surface* patterned(int w, int h, std::uint8_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w * 4; ++x) row[x] = static_cast<std::uint8_t>(x * 7 + y * 13 + seed);
  }
  return s;
}

bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

const std::string pot = "<svg width=\"40\" height=\"30\"><rect width=\"4\" height=\"3\"/></svg>";

TEST(RasterStore, AKeptRasterComesBackExactlyForItsOwnTextAndSizeOnly) {
  platform_test::TempDir dir;
  const engine::RasterStore store(dir.file("rasters"));
  SDL_Surface* kept = patterned(40, 30, 1);
  store.store(pot, kept);

  SDL_Surface* back = store.load(pot, 40, 30);
  ASSERT_TRUE(back);
  EXPECT_TRUE(same_pixels(kept, back));
  SDL_FreeSurface(back);

  struct Miss {
    const char* what;
    std::string text;
    int w;
    int h;
  };
  const Miss misses[] = {
      {"another size", pot, 48, 36},
      {"changed content", "<svg width=\"40\" height=\"30\"><rect width=\"5\" height=\"3\"/></svg>",
       40, 30},
      {"a picture never kept", "<svg width=\"1\" height=\"1\"/>", 40, 30},
  };
  for (const Miss& m : misses) {
    SDL_Surface* s = store.load(m.text, m.w, m.h);
    EXPECT_FALSE(s) << m.what;
    if (s) SDL_FreeSurface(s);
  }
  SDL_FreeSurface(kept);
}

TEST(RasterStore, ADamagedEntryIsPassedOverAndAnUnwritableFolderKeepsNothing) {
  platform_test::TempDir dir;
  const engine::RasterStore store(dir.file("rasters"));
  SDL_Surface* kept = patterned(40, 30, 2);
  store.store(pot, kept);
  const std::string entry = store.entry_file(pot);
  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 100);  // cut short
  EXPECT_FALSE(store.load(pot, 40, 30));

  std::ofstream(dir.file("a_file")) << "not a folder";
  const engine::RasterStore nowhere(dir.file("a_file/rasters"));
  nowhere.store(pot, kept);  // nothing to see: no crash, no entry
  EXPECT_FALSE(nowhere.load(pot, 40, 30));
  SDL_FreeSurface(kept);
}

TEST(RasterStore, TheLeastRecentlyUsedEntriesGoWhenTheFolderOutgrowsItsCap) {
  platform_test::TempDir dir;
  // Each entry is a little over 64 KB; the cap holds three.
  const engine::RasterStore store(dir.file("rasters"), 3 * 66'000);
  SDL_Surface* s = patterned(128, 128, 3);
  auto text = [](int i) {
    return "<svg width=\"128\" height=\"128\" id=\"" + std::to_string(i) + "\"/>";
  };
  for (int i = 0; i < 3; ++i) store.store(text(i), s);
  // The second was last used an hour ago, the third half an hour ago, the first is read now.
  std::filesystem::last_write_time(
      store.entry_file(text(1)),
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  std::filesystem::last_write_time(
      store.entry_file(text(2)),
      std::filesystem::file_time_type::clock::now() - std::chrono::minutes(30));
  SDL_FreeSurface(store.load(text(0), 128, 128));
  store.store(text(3), s);
  EXPECT_TRUE(std::filesystem::exists(store.entry_file(text(0))));
  EXPECT_FALSE(std::filesystem::exists(store.entry_file(text(1))));
  EXPECT_TRUE(std::filesystem::exists(store.entry_file(text(3))));
  SDL_FreeSurface(s);
}

}  // namespace
