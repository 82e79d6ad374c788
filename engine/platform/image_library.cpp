/*
 * Two SDL2_image functions are looked up in a library opened at run time, and the outcome, good or
 * bad, is kept for the rest of the run.
 */
#include "engine/platform/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/sdl_library.h"

namespace engine::image_library {

namespace {

LoadedFunctions<Functions> load() {
  LoadedFunctions<Functions> l;
  void* library = load_sdl_library("SDL2_image", l.error);
  if (!library) return l;
  Functions& f = l.functions;
  // Stops at the first missing name, so the SDL error reported belongs to it.
  if (!find_function(library, "IMG_LoadSizedSVG_RW", f.load_sized_svg) ||
      !find_function(library, "IMG_SavePNG", f.save_png)) {
    l.error = "SDL2_image lacks the SVG or PNG functions: " + std::string(SDL_GetError());
  }
  return l;
}

}  // namespace

const Functions* get(std::string& error) {
  static const LoadedFunctions<Functions> loaded = load();  // once, whichever thread asks first
  return loaded.get(error);
}

// Built from header constants, so it works without loading the library.
std::string built_version() {
  return std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." + std::to_string(SDL_IMAGE_MINOR_VERSION) +
         "." + std::to_string(SDL_IMAGE_PATCHLEVEL);
}

}  // namespace engine::image_library
