/*
 * Makes the file's folders, then has the image library write the surface; a missing library or a
 * failed write comes back as text in `error`.
 */
#include "engine/platform/png_file.h"

#include <SDL.h>

#include <filesystem>

#include "engine/platform/image_library.h"

namespace engine {

bool save_png(SDL_Surface* surface, const std::string& png_file, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(png_file).parent_path();
  std::error_code ec;
  // Its failure goes unchecked because the write below then fails and reports it.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::string why;
  const image_library::Functions* image = image_library::get(why);
  if (!image) {
    error = "cannot write " + png_file + ": " + why;
    return false;
  }
  if (image->save_png(surface, png_file.c_str()) != 0) {
    error = "cannot write " + png_file + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
