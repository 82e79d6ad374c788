#pragma once
// Writing a frame to a PNG file, making its folder when it is missing.

#include <string>

struct SDL_Surface;

namespace engine {

/// False with a message naming the file when it cannot be written.
bool save_png(SDL_Surface* surface, const std::string& png_file, std::string& error);

}  // namespace engine
