#pragma once
// Rasterising SVG pictures with SDL2_image, whole or one rectangle at a time. A big picture (the
// scene's backdrop, twice the design area) is cut into tiles so that only what the screen shows is
// rasterised, and the tiles of a scene are rasterised in parallel.
//
// A rectangle is rasterised by rewriting the root element of the picture: its viewBox becomes the
// rectangle and its size the rectangle's size in pixels, so the rasteriser draws exactly those
// pixels of the whole picture.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/svg_picture.h"

struct SDL_Surface;

namespace engine {

/// Pixels x, y, w, h of a picture rasterised whole at some size.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

/// SVG text that renders as exactly `region` of `picture` rendered at full_width x full_height.
std::string svg_region_text(const SvgPicture& picture, int full_width, int full_height,
                            PixelRect region);

struct RasterJob {
  const SvgPicture* picture = nullptr;
  int full_width = 0;
  int full_height = 0;
  PixelRect region;
  SDL_Surface* surface = nullptr;  ///< the result, region.w x region.h, owned by the caller
  std::string error;               ///< when surface is null: names the file and the cause
};

class RasterStore;

/// Runs the jobs, several at once on worker threads: each job rasterises on its own, or reads its
/// raster from `store` when it keeps one (and keeps what it rasterised there).
void rasterise(std::vector<RasterJob>& jobs, const RasterStore* store = nullptr);

}  // namespace engine
