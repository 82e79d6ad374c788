#include "engine/platform/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace engine {

bool save_png(SDL_Surface* surface, const std::string& png_file, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(png_file).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (IMG_SavePNG(surface, png_file.c_str()) != 0) {
    error = "cannot write " + png_file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
