#include "engine/platform/picture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// `px` rounded up to the size step, within 16 px and the largest raster (a huge or broken size is
/// bounded before anything is counted in integers).
int step_up(float px) {
  const float step = static_cast<float>(PictureCache::size_step_px);
  const float bounded =
      std::clamp(std::isnan(px) ? 0.0f : px, step, static_cast<float>(PictureCache::max_side_px));
  const int steps = static_cast<int>(std::ceil(bounded / step));
  return std::min(steps * PictureCache::size_step_px, PictureCache::max_side_px);
}

/// Cuts `side` pixels into equal spans of about tile_px (one span when the side is short).
std::vector<std::pair<int, int>> spans(int side) {
  const int count = side <= PictureCache::untiled_side_px
                        ? 1
                        : (side + PictureCache::tile_px - 1) / PictureCache::tile_px;
  const int length = (side + count - 1) / count;
  std::vector<std::pair<int, int>> out;
  for (int at = 0; at < side; at += length) out.emplace_back(at, std::min(length, side - at));
  return out;
}

}  // namespace

PictureCache::~PictureCache() {
  clear();
}

void PictureCache::set_folder(const std::string& sprites_dir) {
  if (sprites_dir == folder_) return;
  clear();
  sources_.clear();
  folder_ = sprites_dir;
}

const PictureCache::Source& PictureCache::source(const std::string& picture) {
  auto it = sources_.find(picture);
  if (it != sources_.end()) return it->second;
  Source s;
  s.svg = read_svg_picture(folder_ + "/" + picture + ".svg", s.error);
  return sources_.emplace(picture, std::move(s)).first->second;
}

PictureCache::Raster PictureCache::make_raster(const std::string& picture, const SvgPicture& svg,
                                               int width) const {
  Raster r;
  r.picture = picture;
  // In doubles, bounded before they become pixels: a picture may declare any size.
  const double aspect = static_cast<double>(svg.height_px) / static_cast<double>(svg.width_px);
  const double height = static_cast<double>(width) * aspect;
  r.width = width;
  if (height > max_side_px) {
    // A tall, thin picture: the height is the side that must fit.
    r.width = std::clamp(static_cast<int>(max_side_px / aspect), 1, max_side_px);
    r.height = max_side_px;
  } else {
    r.height = std::max(1, static_cast<int>(std::lround(height)));
  }
  const auto xs = spans(r.width);
  const auto ys = spans(r.height);
  r.columns = static_cast<int>(xs.size());
  r.rows = static_cast<int>(ys.size());
  for (const auto& [y, h] : ys) {
    for (const auto& [x, w] : xs) r.tiles.push_back(Tile{PixelRect{x, y, w, h}});
  }
  return r;
}

PictureCache::Raster* PictureCache::raster_for(const std::string& picture, Vec2 screen_px,
                                               std::string& error) {
  const Source& s = source(picture);
  if (!s.svg) {
    error = s.error;
    return nullptr;
  }
  // The raster must be at least as sharp as the screen in both directions.
  const float k = std::max(screen_px.x / s.svg->width_px, screen_px.y / s.svg->height_px);
  // A picture drawn larger than the largest raster is drawn from that raster, scaled.
  const float needed = std::clamp(s.svg->width_px * k, 1.0f, static_cast<float>(max_side_px));
  const int stepped = step_up(needed);
  auto& list = rasters_[picture];
  // The smallest raster that is big enough, allowing it to be drawn a little larger than it is.
  Raster* best = nullptr;
  for (auto& r : list) {
    const float w = static_cast<float>(r->width);
    if (w * max_upscale >= needed && (!best || r->width < best->width)) best = r.get();
  }
  // Far too big for a picture that is itself of some size: a sharp one of its own. Small or brief
  // sizes (an item springing in from nothing) make do with the larger raster.
  const bool much_too_big =
      best && static_cast<float>(best->width) > max_downscale * needed && needed >= min_sharp_px;
  if (!best || much_too_big) {
    auto same_step =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->width == stepped; });
    if (same_step != list.end()) {
      best = same_step->get();
    } else {
      list.push_back(std::make_unique<Raster>(make_raster(picture, *s.svg, stepped)));
      best = list.back().get();
    }
  }
  best->pass = pass_;
  return best;
}

void PictureCache::request(Raster& raster, std::size_t tile) {
  Tile& t = raster.tiles[tile];
  if (t.texture || t.requested) return;
  t.requested = true;
  requested_.emplace_back(&raster, tile);
}

bool PictureCache::rasterise_requested(std::string& error) {
  if (requested_.empty()) return true;
  std::vector<RasterJob> jobs;
  jobs.reserve(requested_.size());
  for (const auto& [raster, tile] : requested_) {
    RasterJob job;
    job.picture = &*sources_.find(raster->picture)->second.svg;
    job.full_width = raster->width;
    job.full_height = raster->height;
    job.region = raster->tiles[tile].rect;
    jobs.push_back(job);
  }
  rasterise(jobs, &store_);
  bool ok = true;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    auto [raster, tile] = requested_[i];
    Tile& t = raster->tiles[tile];
    t.requested = false;
    if (!jobs[i].surface) {
      if (ok) error = jobs[i].error;
      ok = false;
      continue;
    }
    t.texture = SDL_CreateTextureFromSurface(renderer_, jobs[i].surface);
    SDL_FreeSurface(jobs[i].surface);
    if (!t.texture) {
      if (ok) error = jobs[i].picture->file + ": cannot make a texture: " + SDL_GetError();
      ok = false;
      continue;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  requested_.clear();
  return ok;
}

void PictureCache::free_raster(Raster& r) {
  for (Tile& t : r.tiles) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
  }
}

void PictureCache::drop_unused() {
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    auto& list = it->second;
    for (auto& r : list) {
      if (r->pass != pass_) free_raster(*r);
    }
    std::erase_if(list, [this](const std::unique_ptr<Raster>& r) { return r->pass != pass_; });
    it = list.empty() ? rasters_.erase(it) : std::next(it);
  }
  // Pictures no raster needs any more are read again when a later scene shows them.
  for (auto it = sources_.begin(); it != sources_.end();) {
    it = rasters_.count(it->first) ? std::next(it) : sources_.erase(it);
  }
}

void PictureCache::clear() {
  for (auto& [name, list] : rasters_) {
    for (auto& r : list) free_raster(*r);
  }
  rasters_.clear();
  requested_.clear();
}

std::size_t PictureCache::raster_count() const {
  std::size_t n = 0;
  for (const auto& [name, list] : rasters_) n += list.size();
  return n;
}

}  // namespace engine
