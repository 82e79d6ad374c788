/*
 * Reads and writes one file per raster: a fixed header, the rasteriser's name, the SVG text, then
 * the pixel rows. A hash of the name and the text gives the file its name, and load compares the
 * stored name, text and size before it takes any pixels. store writes under a temporary name,
 * renames the finished file and then has the folder trimmed by age of use, which load refreshes on
 * a hit. The mutex guards the running size count; reading and writing entries takes no lock.
 */
#include "engine/platform/raster_store.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "engine/platform/image_library.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char magic[8] = {'C', 'S', 'R', 'A', 'S', 'T', 'E', '1'};

/// What precedes the rasteriser's name, the SVG text and the pixels in an entry.
struct Header {
  char magic[8];
  std::uint32_t rasteriser_bytes;
  std::uint32_t text_bytes;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t format;  ///< SDL_PixelFormatEnum of the pixels, 4 bytes each, rows packed
};

// Takes the hash so far, so calls can be chained over several strings. The cast to unsigned keeps
// bytes of 0x80 and up from being sign-extended, which would flip the upper bits and make the
// result depend on the platform's char.
std::uint64_t fnv1a(std::uint64_t h, const std::string& s) {
  for (const char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// Tries $XDG_CACHE_HOME, passed over unless it starts with a slash, then $HOME, then SDL's own
// folder, whose trailing separator is cut because entry_file adds one. With none of them the
// result is empty, and load and store then do nothing.
std::string default_folder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
    return std::string(xdg) + "/casserole/rasters";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.cache/casserole/rasters";
  }
  std::string folder;
  if (char* pref = SDL_GetPrefPath("casserole", "rasters")) {
    folder = pref;
    SDL_free(pref);
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  }
  return folder;
}

}  // namespace

RasterStore::RasterStore(std::string folder, std::uint64_t cap_bytes)
    : folder_(folder.empty() ? default_folder() : std::move(folder)),
      rasteriser_("SDL2_image " + image_library::built_version()),
      cap_bytes_(cap_bytes) {}

// Hashes the rasteriser first, so another version of it looks for other files. Two texts with the
// same hash would share a file; load tells them apart by comparing the whole text.
std::string RasterStore::entry_file(const std::string& svg_text) const {
  std::uint64_t h = fnv1a(0xcbf29ce484222325ull, rasteriser_);
  h = fnv1a(h, svg_text);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(h));
  return folder_ + "/" + name;
}

SDL_Surface* RasterStore::load(const std::string& svg_text, int width, int height) const {
  if (folder_.empty() || width <= 0 || height <= 0) return nullptr;
  const std::string file = entry_file(svg_text);
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  // The lengths are checked before they size the buffer below, so a damaged header cannot ask for
  // a huge one.
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
      std::memcmp(h.magic, magic, sizeof magic) != 0 || h.rasteriser_bytes != rasteriser_.size() ||
      h.text_bytes != svg_text.size() || h.width != static_cast<std::uint32_t>(width) ||
      h.height != static_cast<std::uint32_t>(height)) {
    return nullptr;
  }
  std::string kept(h.rasteriser_bytes + h.text_bytes, '\0');
  if (!in.read(kept.data(), static_cast<std::streamsize>(kept.size())) ||
      kept.compare(0, rasteriser_.size(), rasteriser_) != 0 ||
      kept.compare(rasteriser_.size(), std::string::npos, svg_text) != 0) {
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, h.format);
  if (!s) return nullptr;
  const auto row = static_cast<std::size_t>(width) * 4;
  // The format comes from the file: one with another pixel size is refused, as the rows are read
  // at four bytes a pixel.
  bool ok = s->format->BytesPerPixel == 4;
  auto* pixels = static_cast<char*>(s->pixels);
  // Row by row, since the surface's pitch may be wider than the packed rows in the file.
  for (int y = 0; ok && y < height; ++y) {
    ok = static_cast<bool>(
        in.read(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch),
                static_cast<std::streamsize>(row)));
  }
  if (!ok) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  // Recently used: the size cap lets it stay longer.
  std::error_code ignored;
  fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
  return s;
}

void RasterStore::store(const std::string& svg_text, const SDL_Surface* surface) const {
  if (folder_.empty() || !surface || surface->format->BytesPerPixel != 4) return;
  std::error_code ec;
  // A failure here shows up below: the file does not open, the writes fail and `ok` ends up false.
  fs::create_directories(folder_, ec);
  const std::string file = entry_file(svg_text);
  // Written beside its place under a name of its own (this run's, this write's), then moved there
  // whole: a reader in another run sees the old entry, the new one or none, never half of one.
  static const std::uint64_t run =
      std::random_device{}() ^ static_cast<std::uint64_t>(std::time(nullptr));
  static std::atomic<unsigned> serial{0};
  const std::string part =
      file + "." + std::to_string(run) + "." + std::to_string(serial.fetch_add(1)) + ".part";
  const Header h{{magic[0], magic[1], magic[2], magic[3], magic[4], magic[5], magic[6], magic[7]},
                 static_cast<std::uint32_t>(rasteriser_.size()),
                 static_cast<std::uint32_t>(svg_text.size()),
                 static_cast<std::uint32_t>(surface->w),
                 static_cast<std::uint32_t>(surface->h),
                 surface->format->format};
  bool ok = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(rasteriser_.data(), static_cast<std::streamsize>(rasteriser_.size()));
    out.write(svg_text.data(), static_cast<std::streamsize>(svg_text.size()));
    const auto row = static_cast<std::size_t>(surface->w) * 4;
    const auto* pixels = static_cast<const char*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
      out.write(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                static_cast<std::streamsize>(row));
    }
    ok = static_cast<bool>(out);
  }
  if (ok) fs::rename(part, file, ec);
  if (!ok || ec) {
    fs::remove(part, ec);
    return;
  }
  keep_under_cap(sizeof h + rasteriser_.size() + svg_text.size() +
                 static_cast<std::uint64_t>(surface->w) * static_cast<std::uint64_t>(surface->h) *
                     4);
}

// Runs after the new entry is in place. `bytes_` is a running estimate, since other runs may
// change the same folder, so the folder is counted afresh before any entry is deleted to save
// space.
void RasterStore::keep_under_cap(std::uint64_t added) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  struct Entry {
    fs::path path;
    fs::file_time_type used;
    std::uint64_t bytes;
  };
  auto entries = [this] {
    std::vector<Entry> list;
    std::error_code ec;
    // A younger .part file may belong to another run that is still writing it, so it stays.
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
      std::error_code ignored;
      if (e.path().extension() == ".part" && e.last_write_time(ignored) < an_hour_ago) {
        fs::remove(e.path(), ignored);  // left by a run that stopped while writing
        continue;
      }
      if (e.path().extension() != ".raster") continue;
      list.push_back({e.path(), e.last_write_time(ignored), e.file_size(ignored)});
    }
    return list;
  };
  if (!counted_) {
    // The first entry this run: count what earlier runs left (this one included).
    counted_ = true;
    bytes_ = 0;
    for (const Entry& e : entries()) bytes_ += e.bytes;
  } else {
    bytes_ += added;
  }
  if (bytes_ <= cap_bytes_) return;
  std::vector<Entry> list = entries();
  std::sort(list.begin(), list.end(),
            [](const Entry& a, const Entry& b) { return a.used < b.used; });
  bytes_ = 0;
  for (const Entry& e : list) bytes_ += e.bytes;
  // Down to three quarters of the cap, so that the next few entries do not each start a sweep.
  for (const Entry& e : list) {
    // With the default cap of 96 MiB, a sweep starts above 96 and stops at 72 or less.
    if (bytes_ <= cap_bytes_ / 4 * 3) break;
    std::error_code ignored;
    if (fs::remove(e.path, ignored)) bytes_ -= std::min(bytes_, e.bytes);
  }
}

}  // namespace engine
