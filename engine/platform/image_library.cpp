#include "engine/platform/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::image_library {

namespace {

// The library's file as the system's loader finds it.
#if defined(_WIN32)
constexpr const char* library_file = "SDL2_image.dll";
#elif defined(__APPLE__)
constexpr const char* library_file = "libSDL2_image-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* library_file = "libSDL2_image.so";
#else
constexpr const char* library_file = "libSDL2_image-2.0.so.0";
#endif

struct Loaded {
  Functions functions;
  std::string error;  ///< empty when loaded
};

Loaded load() {
  Loaded l;
  void* handle = SDL_LoadObject(library_file);
  if (!handle) {
    l.error = std::string("cannot load ") + library_file + ": " + SDL_GetError();
    return l;
  }
  // The library stays loaded for the rest of the run, as if it had been linked.
  l.functions.load_sized_svg = reinterpret_cast<decltype(l.functions.load_sized_svg)>(
      SDL_LoadFunction(handle, "IMG_LoadSizedSVG_RW"));
  l.functions.save_png =
      reinterpret_cast<decltype(l.functions.save_png)>(SDL_LoadFunction(handle, "IMG_SavePNG"));
  if (!l.functions.load_sized_svg || !l.functions.save_png) {
    l.error = std::string(library_file) + " lacks the SVG or PNG functions: " + SDL_GetError();
  }
  return l;
}

}  // namespace

const Functions* get(std::string& error) {
  static const Loaded loaded = load();  // once, whichever thread asks first
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

std::string built_version() {
  return std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." + std::to_string(SDL_IMAGE_MINOR_VERSION) +
         "." + std::to_string(SDL_IMAGE_PATCHLEVEL);
}

}  // namespace engine::image_library
