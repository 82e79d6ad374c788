/*
 * Finds the root element of an SVG text and takes its size, its viewBox and its other attributes,
 * without parsing the rest of the document. read_svg_picture() loads the bytes and hands them to
 * parse_svg_picture(), which scans the start tag once and then settles the geometry. Each failure
 * fills the error text and returns nothing; on success the error text is left as it was.
 */
#include "engine/render/svg_picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

/// A number with an optional "px" unit; other units (percentages, ems) give nothing.
std::optional<float> read_length(const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  const float v = std::strtof(begin, &end);
  if (end == begin || !std::isfinite(v)) return std::nullopt;
  // What strtof left unread is the unit: "12px" and "12 px" both give 12, while "50%" gives
  // nothing.
  std::string unit(end);
  unit.erase(
      std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
      unit.end());
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

bool read_view_box(const std::string& value, float out[4]) {
  std::string s = value;
  // Commas become spaces, which strtof skips, so "0,0,64,32" and "0 0 64 32" read alike. Text
  // after the fourth number is ignored.
  std::replace(s.begin(), s.end(), ',', ' ');
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(p, &end);
    if (end == p || !std::isfinite(out[i])) return false;
    p = end;
  }
  return out[2] > 0.0f && out[3] > 0.0f;
}

}  // namespace

std::optional<SvgPicture> parse_svg_picture(std::string text, const std::string& file,
                                            std::string& error) {
  SvgPicture p;
  p.file = file;
  // The rasteriser reads the text as a C string: a NUL would end it where nothing can be drawn.
  if (text.find('\0') != std::string::npos) {
    error = file + ": the picture holds a NUL byte, which SVG text never does";
    return std::nullopt;
  }
  std::size_t at = 0;
  while ((at = text.find("<svg", at)) != std::string::npos) {
    const char next = at + 4 < text.size() ? text[at + 4] : '\0';
    // The name must end here, so a longer element name that merely begins with "svg" is passed
    // over and the search goes on.
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
    at += 4;
  }
  if (at == std::string::npos) {
    error = file + ": not an SVG picture (no <svg> element)";
    return std::nullopt;
  }
  p.root_begin = at;
  std::size_t i = at + 4;
  std::string width;
  std::string height;
  std::string view_box;
  // Attributes of the root start tag, up to its ">".
  for (;;) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) {
      error = file + ": the <svg> element is not closed";
      return std::nullopt;
    }
    if (text[i] == '>' || text[i] == '/') break;
    const std::size_t name_begin = i;
    while (i < text.size() && text[i] != '=' &&
           !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') {
      ++i;
    }
    const std::string name = text.substr(name_begin, i - name_begin);
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') {
      error = file + ": cannot read the attribute \"" + name + "\" of the <svg> element";
      return std::nullopt;
    }
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const char quote = i < text.size() ? text[i] : '\0';
    // Only the quote character that opened the value closes it, so the value may hold the other
    // kind, or a ">".
    const std::size_t close =
        quote == '"' || quote == '\'' ? text.find(quote, i + 1) : std::string::npos;
    if (close == std::string::npos) {
      error = file + ": the attribute \"" + name + "\" of the <svg> element has no quoted value";
      return std::nullopt;
    }
    const std::string value = text.substr(i + 1, close - i - 1);
    if (name == "width") {
      width = value;
    } else if (name == "height") {
      height = value;
    } else if (name == "viewBox") {
      view_box = value;
    } else if (name != "preserveAspectRatio") {
      // Copied as written, quotes included, with a space in front so the pieces can follow one
      // another in a tag. preserveAspectRatio is dropped.
      p.kept_attributes += " " + text.substr(name_begin, close + 1 - name_begin);
    }
    i = close + 1;
  }
  p.root_end = i;

  float box[4] = {0, 0, 0, 0};
  // An unreadable viewBox counts as none, so the width and height must then suffice.
  const bool has_box = !view_box.empty() && read_view_box(view_box, box);
  const auto w = read_length(width);
  const auto h = read_length(height);
  if (has_box) {
    p.view_x = box[0];
    p.view_y = box[1];
    p.view_w = box[2];
    p.view_h = box[3];
    // A missing or unreadable length falls back to the viewBox on its own axis: viewBox "0 0 64
    // 32" with only width="128" gives 128 by 32 px.
    p.width_px = w.value_or(box[2]);
    p.height_px = h.value_or(box[3]);
  } else if (w && h && *w > 0.0f && *h > 0.0f) {
    p.view_w = *w;
    p.view_h = *h;
    p.width_px = *w;
    p.height_px = *h;
  } else {
    error = file + ": the <svg> element needs a width and a height in px, or a viewBox";
    return std::nullopt;
  }
  // Only a picture with a viewBox can fail here, through a declared size of zero or less; the
  // other branch has checked its lengths already.
  if (p.width_px <= 0.0f || p.height_px <= 0.0f) {
    error = file + ": the picture's width and height must be positive";
    return std::nullopt;
  }
  // Moved last, since the scan above reads from it; root_begin and root_end are offsets into this
  // same text.
  p.text = std::move(text);
  return p;
}

std::optional<SvgPicture> read_svg_picture(const std::string& file, std::string& error) {
  // Binary mode keeps the bytes as they are in the file, with no line-end translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open the picture";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse_svg_picture(buffer.str(), file, error);
}

}  // namespace engine
