#pragma once
// Reading back the pixels of a screenshot in tests, and a place for the files they write.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace platform_test {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

inline bool near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// A PNG read into memory as 8-bit RGBA.
class Png {
 public:
  explicit Png(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Png() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  /// The pixel under world point (x, y) on a screen fitted the way the camera fits it.
  Rgb at_world(float x, float y) const {
    const float ppu =
        std::min(static_cast<float>(width()) / 12.8f, static_cast<float>(height()) / 7.2f);
    return at(static_cast<int>(static_cast<float>(width()) * 0.5f + x * ppu),
              static_cast<int>(static_cast<float>(height()) * 0.5f - y * ppu));
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

/// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("casserole_platform_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::vector<char> file_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string test_assets() {
  return std::string(CASSEROLE_TEST_DATA) + "/platform";
}
inline std::string game_assets() {
  return std::string(CASSEROLE_TEST_DATA) + "/../../assets";
}

}  // namespace platform_test
