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

/// A library's functions as found once a run, or why they could not be.
template <class Functions>
struct LoadedFunctions {
  Functions functions;
  std::string error;  ///< empty when loaded

  /// The functions; null with `why` set when they could not be loaded.
  const Functions* get(std::string& why) const {
    if (!error.empty()) {
      why = error;
      return nullptr;
    }
    return &functions;
  }
};

/// Sets `out` to the function `symbol` of the library; false when the library lacks it.
template <class F>
bool find_function(void* library, const char* symbol, F& out) {
  out = reinterpret_cast<F>(sdl_library_symbol(library, symbol));
  return out != nullptr;
}

}  // namespace engine
