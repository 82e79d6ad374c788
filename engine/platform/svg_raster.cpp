#include "engine/platform/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {

namespace {

/// A number with an optional "px" unit; other units (percentages, ems) give nothing.
std::optional<float> read_length(const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  const float v = std::strtof(begin, &end);
  if (end == begin) return std::nullopt;
  std::string unit(end);
  unit.erase(
      std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
      unit.end());
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

bool read_view_box(const std::string& value, float out[4]) {
  std::string s = value;
  std::replace(s.begin(), s.end(), ',', ' ');
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  return out[2] > 0.0f && out[3] > 0.0f;
}

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

void run_job(RasterJob& job) {
  const std::string text =
      svg_region_text(*job.picture, job.full_width, job.full_height, job.region);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, job.region.w, job.region.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    job.error = job.picture->file + ": cannot rasterise the picture: " + IMG_GetError();
    return;
  }
  if (s->w != job.region.w || s->h != job.region.h) {
    // The rasteriser may round its size up by a pixel: keep exactly the rectangle asked for.
    SDL_Surface* exact =
        SDL_CreateRGBSurfaceWithFormat(0, job.region.w, job.region.h, 32, s->format->format);
    if (exact) {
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
}

}  // namespace

std::optional<SvgPicture> parse_svg_picture(std::string text, const std::string& file,
                                            std::string& error) {
  SvgPicture p;
  p.file = file;
  std::size_t at = 0;
  while ((at = text.find("<svg", at)) != std::string::npos) {
    const char next = at + 4 < text.size() ? text[at + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
    at += 4;
  }
  if (at == std::string::npos) {
    error = file + ": not an SVG picture (no <svg> element)";
    return std::nullopt;
  }
  p.root_begin = at;
  std::size_t i = at + 4;
  std::string width;
  std::string height;
  std::string view_box;
  // Attributes of the root start tag, up to its ">".
  for (;;) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) {
      error = file + ": the <svg> element is not closed";
      return std::nullopt;
    }
    if (text[i] == '>' || text[i] == '/') break;
    const std::size_t name_begin = i;
    while (i < text.size() && text[i] != '=' &&
           !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') {
      ++i;
    }
    const std::string name = text.substr(name_begin, i - name_begin);
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') {
      error = file + ": cannot read the attribute \"" + name + "\" of the <svg> element";
      return std::nullopt;
    }
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const char quote = i < text.size() ? text[i] : '\0';
    const std::size_t close =
        quote == '"' || quote == '\'' ? text.find(quote, i + 1) : std::string::npos;
    if (close == std::string::npos) {
      error = file + ": the attribute \"" + name + "\" of the <svg> element has no quoted value";
      return std::nullopt;
    }
    const std::string value = text.substr(i + 1, close - i - 1);
    if (name == "width") {
      width = value;
    } else if (name == "height") {
      height = value;
    } else if (name == "viewBox") {
      view_box = value;
    } else if (name != "preserveAspectRatio") {
      p.kept_attributes += " " + text.substr(name_begin, close + 1 - name_begin);
    }
    i = close + 1;
  }
  p.root_end = i;

  float box[4] = {0, 0, 0, 0};
  const bool has_box = !view_box.empty() && read_view_box(view_box, box);
  const auto w = read_length(width);
  const auto h = read_length(height);
  if (has_box) {
    p.view_x = box[0];
    p.view_y = box[1];
    p.view_w = box[2];
    p.view_h = box[3];
    p.width_px = w.value_or(box[2]);
    p.height_px = h.value_or(box[3]);
  } else if (w && h && *w > 0.0f && *h > 0.0f) {
    p.view_w = *w;
    p.view_h = *h;
    p.width_px = *w;
    p.height_px = *h;
  } else {
    error = file + ": the <svg> element needs a width and a height in px, or a viewBox";
    return std::nullopt;
  }
  if (p.width_px <= 0.0f || p.height_px <= 0.0f) {
    error = file + ": the picture's width and height must be positive";
    return std::nullopt;
  }
  p.text = std::move(text);
  return p;
}

std::optional<SvgPicture> read_svg_picture(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open the picture";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse_svg_picture(buffer.str(), file, error);
}

std::string svg_region_text(const SvgPicture& p, int full_width, int full_height,
                            PixelRect region) {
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

void rasterise(std::vector<RasterJob>& jobs) {
  if (jobs.empty()) return;
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>({jobs.size(), hardware, 16});
  if (workers <= 1) {
    for (RasterJob& job : jobs) run_job(job);
    return;
  }
  // Biggest first, so a large tile does not start last and keep the others waiting.
  std::vector<RasterJob*> queue;
  for (RasterJob& job : jobs) queue.push_back(&job);
  std::stable_sort(queue.begin(), queue.end(), [](const RasterJob* a, const RasterJob* b) {
    return a->region.w * a->region.h > b->region.w * b->region.h;
  });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < queue.size();) run_job(*queue[k]);
  };
  std::vector<std::thread> threads;
  for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
}

}  // namespace engine
