#pragma once
// An SVG picture's root element: its declared size and its viewBox. Read when a scene loads (a
// sprite's natural size) and when a picture is rasterised, by the same code so both agree.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// An SVG file read into memory, with the geometry of its root element.
struct SvgPicture {
  std::string file;  ///< for messages
  std::string text;
  std::size_t root_begin = 0;   ///< where "<svg" starts
  std::size_t root_end = 0;     ///< where the root start tag's closing ">" (or "/>") starts
  std::string kept_attributes;  ///< the root's attributes other than its size and viewBox
  float view_x = 0.0f;          ///< the viewBox, in user units
  float view_y = 0.0f;
  float view_w = 0.0f;
  float view_h = 0.0f;
  float width_px = 0.0f;  ///< the declared size: pixels on the reference 1280 x 720 screen
  float height_px = 0.0f;
};

/// Checks SVG text; on failure `error` names the file and the cause.
std::optional<SvgPicture> parse_svg_picture(std::string text, const std::string& file,
                                            std::string& error);
/// Reads and checks an SVG file; on failure `error` names the file and the cause.
std::optional<SvgPicture> read_svg_picture(const std::string& file, std::string& error);

}  // namespace engine
