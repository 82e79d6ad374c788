#pragma once
// Loading one of SDL's companion libraries (SDL2_image, SDL2_ttf) while the game runs, the first
// time it is needed, instead of linking it: what a run never uses it never loads.

#include <string>

namespace engine {

/// Loads the library `name` ("SDL2_image") under the file name the platform gives it; null with
/// `error` saying why. It stays loaded for the rest of the run.
void* load_sdl_library(const std::string& name, std::string& error);
/// The address of `symbol` in a library load_sdl_library loaded, or null.
void* sdl_library_symbol(void* library, const char* symbol);

/// Sets `out` to the function `symbol` of the library; false when the library lacks it.
template <class F>
bool find_function(void* library, const char* symbol, F& out) {
  out = reinterpret_cast<F>(sdl_library_symbol(library, symbol));
  return out != nullptr;
}

}  // namespace engine
