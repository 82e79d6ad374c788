#pragma once
// Rasters kept on disk between runs, in the per-user cache folder, so that a picture rasterised
// once at a size is read back at the next launch instead of being rasterised again before the first
// frame can show.
//
// An entry is found by the exact SVG text handed to the rasteriser (the picture's whole content,
// with the rectangle and the pixel size written into its root element) and the rasteriser's
// version, and it holds that text: a picture whose content or size changed finds no entry and
// makes a new one, never a wrong one. The folder is held under a size cap; the entries used least
// recently go first. Every failure (a folder that cannot be written, a damaged entry) only means
// the picture is rasterised as if nothing were kept.

#include <cstdint>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace engine {

class RasterStore {
 public:
  static constexpr std::uint64_t default_cap_bytes = 96ull << 20;

  /// `folder` empty: casserole/rasters in the per-user cache folder ($XDG_CACHE_HOME, else
  /// ~/.cache, else the platform's own place for the game's files).
  explicit RasterStore(std::string folder = {}, std::uint64_t cap_bytes = default_cap_bytes);

  /// The kept raster of `svg_text` (w x h pixels), or null. The caller owns the surface.
  SDL_Surface* load(const std::string& svg_text, int width, int height) const;
  /// Keeps a raster of `svg_text`.
  void store(const std::string& svg_text, const SDL_Surface* surface) const;

  const std::string& folder() const { return folder_; }
  /// The file an entry of `svg_text` is kept in.
  std::string entry_file(const std::string& svg_text) const;

 private:
  void keep_under_cap(std::uint64_t added) const;

  std::string folder_;
  std::string rasteriser_;  ///< which rasteriser made the entries
  std::uint64_t cap_bytes_;
  mutable std::mutex mutex_;  ///< for the size bookkeeping; entries are written whole or not at all
  mutable bool counted_ = false;
  mutable std::uint64_t bytes_ = 0;
};

}  // namespace engine
