// The font the game carries in its assets folder: cut down to the characters its texts use, so a
// text with a character the cut left out would show empty boxes. Every text of every scene, every
// printable ASCII character (what the code writes: numbers, advert unit names) and the dash of the
// test adverts' titles must have a glyph of its own.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/scene/engine.h"
#include "tests/platform/png_probe.h"

namespace {

/// The code points of a UTF-8 string.
std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c < 0xE0 ? 1 : (c < 0xF0 ? 2 : 3));
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void collect_texts(const nlohmann::json& node, std::set<char32_t>& chars) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "text" && value.is_string()) {
        for (char32_t c : decode(value.get<std::string>())) {
          if (c != U'\n') chars.insert(c);
        }
      } else {
        collect_texts(value, chars);
      }
    }
  } else if (node.is_array()) {
    for (const auto& value : node) collect_texts(value, chars);
  }
}

TEST(Font, TheShippedFontHasAGlyphForEveryCharacterTheTextsUse) {
  const engine::AssetPaths assets{platform_test::game_assets()};
  ASSERT_TRUE(std::filesystem::is_regular_file(assets.font())) << assets.font();
  ASSERT_TRUE(std::filesystem::is_regular_file(assets.root + "/fonts/LICENSE"))
      << "the font's licence travels beside it";

  std::set<char32_t> chars;
  for (char32_t c = 0x20; c <= 0x7E; ++c) chars.insert(c);
  chars.insert(U'\u2014');  // the test adverts' titles
  for (const auto& entry : std::filesystem::directory_iterator(assets.scenes())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    collect_texts(nlohmann::json::parse(in), chars);
  }

  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(assets.font().c_str(), 24);
  ASSERT_TRUE(font) << TTF_GetError();
  for (char32_t c : chars) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
        << "U+" << std::hex << static_cast<unsigned>(c)
        << " has no glyph: run tools/make_font.sh after adding it to a text";
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
