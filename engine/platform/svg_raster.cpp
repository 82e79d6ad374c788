/*
 * Turns a list of raster jobs into SDL surfaces. For each job, run_job builds an SVG text that
 * shows only the job's rectangle, takes the raster from the store if it has one, and otherwise
 * rasterises the text and hands the result to the store. rasterise runs the jobs in place or on
 * threads that share one atomic counter. Each job is written by one thread, and all threads are
 * joined before it returns.
 */
#include "engine/platform/svg_raster.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "engine/platform/image_library.h"
#include "engine/platform/raster_store.h"

namespace engine {

namespace {

// Nine significant digits keep the fractional steps of a viewBox: 100 / 3 becomes "33.3333333".
std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

void run_job(RasterJob& job, const RasterStore* store) {
  const std::string text =
      svg_region_text(*job.picture, job.full_width, job.full_height, job.region);
  // The rewritten text serves as the key, and it already holds the region and its size, so two
  // tiles of one picture do not share an entry.
  if (store && (job.surface = store->load(text, job.region.w, job.region.h))) return;
  std::string why;
  const image_library::Functions* image = image_library::get(why);
  if (!image) {
    job.error = job.picture->file + ": cannot rasterise the picture: " + why;
    return;
  }
  // The stream reads straight from the text's memory without a copy, so the text has to outlive
  // it.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = rw ? image->load_sized_svg(rw, job.region.w, job.region.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    job.error = job.picture->file + ": cannot rasterise the picture: " + SDL_GetError();
    return;
  }
  if (s->w != job.region.w || s->h != job.region.h) {
    // The rasteriser may round its size up by a pixel: keep exactly the rectangle asked for.
    SDL_Surface* exact =
        SDL_CreateRGBSurfaceWithFormat(0, job.region.w, job.region.h, 32, s->format->format);
    if (exact) {
      // Without blending the blit copies colour and alpha as they are; blending onto the empty
      // surface would alter translucent pixels.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, exact, nullptr);
    }
    SDL_FreeSurface(s);
    s = exact;
    if (!s) {
      job.error = job.picture->file + ": out of memory for a " + std::to_string(job.region.w) +
                  " x " + std::to_string(job.region.h) + " picture";
      return;
    }
  }
  job.surface = s;
  if (store) store->store(text, s);
}

}  // namespace

std::string svg_region_text(const SvgPicture& p, int full_width, int full_height,
                            PixelRect region) {
  // Picture units per pixel: a view 100 wide shown 200 pixels wide gives 0.5, so a region at x 50
  // and 100 wide gets a viewBox from view_x + 25, 50 wide.
  const double ux = p.view_w / static_cast<double>(full_width);
  const double uy = p.view_h / static_cast<double>(full_height);
  std::string root = "<svg" + p.kept_attributes;
  root += " width=\"" + std::to_string(region.w) + "\" height=\"" + std::to_string(region.h) + "\"";
  root += " viewBox=\"" + number(p.view_x + region.x * ux) + " " +
          number(p.view_y + region.y * uy) + " " + number(region.w * ux) + " " +
          number(region.h * uy) + "\"";
  root += " preserveAspectRatio=\"none\"";
  std::string out;
  out.reserve(p.text.size() + root.size());
  out.append(p.text, 0, p.root_begin);
  out += root;
  out.append(p.text, p.root_end, std::string::npos);
  return out;
}

void rasterise(std::vector<RasterJob>& jobs, const RasterStore* store) {
  if (jobs.empty()) return;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>({jobs.size(), hardware, 16});
  if (workers <= 1) {
    for (RasterJob& job : jobs) run_job(job, store);
    return;
  }
  // Biggest first, so a large tile does not start last and keep the others waiting.
  std::vector<RasterJob*> queue;
  // The queue points into the caller's vector, so sorting leaves the jobs' order alone and results
  // land in the caller's jobs.
  for (RasterJob& job : jobs) queue.push_back(&job);
  std::stable_sort(queue.begin(), queue.end(), [](const RasterJob* a, const RasterJob* b) {
    auto area = [](const RasterJob* j) {
      return static_cast<std::int64_t>(j->region.w) * static_cast<std::int64_t>(j->region.h);
    };
    return area(a) > area(b);
  });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < queue.size();) run_job(*queue[k], store);
  };
  std::vector<std::thread> threads;
  // Counting starts at 1 because the calling thread is a worker too.
  for (std::size_t t = 1; t < workers; ++t) {
    threads.emplace_back([&work] {
      work();
      // An error text SDL set on this thread lives in storage of the thread's own, which SDL gives
      // back only for threads it made itself.
      SDL_TLSCleanup();
    });
  }
  work();
  for (auto& t : threads) t.join();
}

}  // namespace engine
