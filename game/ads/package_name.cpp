/*
 * Checks a package name in one pass over its dot-separated segments and builds a store link only
 * when that check passes, so a malformed name never reaches the link text.
 */
#include "game/ads/package_name.h"

namespace game {

namespace {
bool letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool digit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

bool valid_package_name(std::string_view name) {
  int segments = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = name.find('.', start);
    // The empty segment left by a leading, trailing or doubled dot is rejected below; "a.b" gives
    // two segments and passes.
    const std::string_view segment =
        name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (segment.empty() || !letter(segment.front())) return false;
    for (char c : segment) {
      if (!letter(c) && !digit(c) && c != '_') return false;
    }
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

std::optional<std::string> store_link(std::string_view package_name) {
  if (!valid_package_name(package_name)) return std::nullopt;
  return "market://details?id=" + std::string(package_name);
}

}  // namespace game
