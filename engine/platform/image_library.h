#pragma once
// SDL2_image, loaded the first time a picture is rasterised or a screenshot is saved rather than at
// start: a run that does neither (a headless run, a window whose pictures all come from the raster
// store) never loads it, nor the image codec libraries it brings along.

#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine::image_library {

struct Functions {
  SDL_Surface* (*load_sized_svg)(SDL_RWops* src, int width, int height) = nullptr;
  int (*save_png)(SDL_Surface* surface, const char* file) = nullptr;
};

/// The library's functions, loaded on the first call (from any thread); null with `error` saying
/// why when the library cannot be loaded.
const Functions* get(std::string& error);

/// The version of SDL2_image the game was built against, as "major.minor.patch".
std::string built_version();

}  // namespace engine::image_library
