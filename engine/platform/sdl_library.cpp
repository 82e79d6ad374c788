/*
 * Builds the file name each platform's loader expects and opens it through SDL, so on Linux
 * "SDL2_image" becomes "libSDL2_image-2.0.so.0".
 */
#include "engine/platform/sdl_library.h"

#include <SDL.h>

namespace engine {

void* load_sdl_library(const std::string& name, std::string& error) {
  // The file as the system's loader finds it.
#if defined(_WIN32)
  const std::string file = name + ".dll";
#elif defined(__APPLE__)
  const std::string file = "lib" + name + "-2.0.0.dylib";
#elif defined(__ANDROID__)
  const std::string file = "lib" + name + ".so";
#else
  const std::string file = "lib" + name + "-2.0.so.0";
#endif
  void* library = SDL_LoadObject(file.c_str());
  if (!library) error = "cannot load " + file + ": " + SDL_GetError();
  return library;
}

void* sdl_library_symbol(void* library, const char* symbol) {
  // A null library gives a null symbol, so find_function returns false after a failed load.
  return library ? SDL_LoadFunction(library, symbol) : nullptr;
}

}  // namespace engine
