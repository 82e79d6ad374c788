#pragma once
// The pictures of the scene as textures, rasterised from SVG at the size the screen needs.
//
// A picture is rasterised at the size it is shown, rounded up to a step of 16 px. A raster already
// made serves any smaller size and a slightly larger one, so an item that pulses or springs in does
// not rasterise again every frame: a new raster is made only when the picture grows past what is
// there, or when it settles at under a third of it at a size where that would show. A large
// picture is cut into tiles, and only the tiles the screen shows are rasterised. Rasterising is
// asked for while a frame is laid out and done in one parallel batch before it is drawn; a scene's
// pictures are made when it loads, at the size they have then.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/raster_store.h"
#include "engine/platform/svg_raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PictureCache {
 public:
  static constexpr int size_step_px = 16;
  /// A raster may be drawn this much larger than it is (a pulse of 10 % stays sharp enough).
  static constexpr float max_upscale = 1.15f;
  /// A raster more than this many times too big is replaced for pictures of min_sharp_px or more.
  static constexpr float max_downscale = 3.0f;
  static constexpr float min_sharp_px = 64.0f;
  static constexpr int max_side_px = 8192;
  /// A side longer than this is cut into tiles of about `tile_px`.
  static constexpr int untiled_side_px = 512;
  static constexpr int tile_px = 384;

  struct Tile {
    PixelRect rect;  ///< pixels of the whole raster
    SDL_Texture* texture = nullptr;
    bool requested = false;
  };
  struct Raster {
    std::string picture;
    int width = 0;  ///< the whole picture's raster, in pixels
    int height = 0;
    int columns = 1;
    int rows = 1;
    std::vector<Tile> tiles;  ///< row by row
    std::uint64_t pass = 0;   ///< the use pass that last used it
  };

  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  ~PictureCache();

  /// Where pictures are read from; changing it forgets everything.
  void set_folder(const std::string& sprites_dir);
  /// The raster to draw `picture` with at `screen_px` (its whole size on screen), made (without
  /// its pixels) when none fits. Null when the picture cannot be read; `error` then says why.
  Raster* raster_for(const std::string& picture, Vec2 screen_px, std::string& error);
  /// Asks for a tile's pixels; they are made by the next rasterise_requested.
  void request(Raster& raster, std::size_t tile);
  /// Makes every requested tile, in parallel. False with the first failure in `error`.
  bool rasterise_requested(std::string& error);

  /// Starts a use pass (a scene being prepared): rasters used from now on are marked with it.
  void begin_pass() { ++pass_; }
  /// Forgets the rasters not used since begin_pass.
  void drop_unused();
  void clear();
  std::size_t raster_count() const;

 private:
  struct Source {
    std::optional<SvgPicture> svg;
    std::string error;
  };
  const Source& source(const std::string& picture);
  Raster make_raster(const std::string& picture, const SvgPicture& svg, int width) const;
  void free_raster(Raster& r);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::map<std::string, Source, std::less<>> sources_;
  std::map<std::string, std::vector<std::unique_ptr<Raster>>, std::less<>> rasters_;
  std::vector<std::pair<Raster*, std::size_t>> requested_;
  std::uint64_t pass_ = 1;
  RasterStore store_;  ///< rasters kept on disk from earlier runs
};

}  // namespace engine
