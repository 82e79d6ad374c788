#pragma once
// SDL2_ttf, loaded (and started) the first time a text is to be drawn rather than at start: a
// headless run that takes no screenshot never loads it, nor the font engine and shaper it brings.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace engine::font_library {

/// The functions the game draws text with, as SDL2_ttf has them.
struct Functions {
  decltype(&TTF_OpenFont) open_font = nullptr;
  decltype(&TTF_CloseFont) close_font = nullptr;
  decltype(&TTF_SetFontOutline) set_font_outline = nullptr;
  decltype(&TTF_GlyphMetrics32) glyph_metrics32 = nullptr;
  decltype(&TTF_SetFontWrappedAlign) set_font_wrapped_align = nullptr;
  decltype(&TTF_RenderUTF8_Blended) render_utf8_blended = nullptr;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) render_utf8_blended_wrapped = nullptr;
  decltype(&TTF_FontAscent) font_ascent = nullptr;
  decltype(&TTF_FontLineSkip) font_line_skip = nullptr;
  decltype(&TTF_SizeUTF8) size_utf8 = nullptr;
};

/// The library's functions, loaded and started on the first call; null with `error` saying why
/// when it cannot be loaded or started. It stays loaded for the rest of the run.
const Functions* get(std::string& error);

}  // namespace engine::font_library
