// Pictures as the SVG reader meets them: any text; what it accepts is rewritten for a region of
// it, as a tile is before it is rasterised.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/svg_raster.h"
#include "engine/render/svg_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto picture = engine::parse_svg_picture(
      std::string(reinterpret_cast<const char*>(data), size), "fuzz.svg", error);
  if (!picture) return 0;
  const std::string region = engine::svg_region_text(*picture, 512, 384, {100, 50, 200, 100});
  // The rewritten text is itself a picture the reader accepts, of the region's size.
  std::string again_error;
  const auto again = engine::parse_svg_picture(region, "fuzz.svg", again_error);
  if (!again || again->width_px != 200.0f || again->height_px != 100.0f) __builtin_trap();
  return 0;
}
