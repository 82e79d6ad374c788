/*
 * The SDL2_ttf functions are looked up by name in a library opened at run time, and the library is
 * then started. load does this once and get hands out the stored outcome, so a failure is kept as
 * well and later calls do not try again.
 */
#include "engine/platform/font_library.h"

#include "engine/platform/sdl_library.h"

namespace engine::font_library {

namespace {

LoadedFunctions<Functions> load() {
  LoadedFunctions<Functions> l;
  void* library = load_sdl_library("SDL2_ttf", l.error);
  if (!library) return l;
  Functions& f = l.functions;
  // Needed only here, so it stays out of Functions.
  decltype(&TTF_Init) init = nullptr;
  // The chain stops at the first missing name, so SDL_GetError below still describes that one.
  // init is called only when every lookup succeeded.
  const bool found =
      find_function(library, "TTF_Init", init) &&
      find_function(library, "TTF_OpenFont", f.open_font) &&
      find_function(library, "TTF_CloseFont", f.close_font) &&
      find_function(library, "TTF_SetFontOutline", f.set_font_outline) &&
      find_function(library, "TTF_GlyphMetrics32", f.glyph_metrics32) &&
      find_function(library, "TTF_SetFontWrappedAlign", f.set_font_wrapped_align) &&
      find_function(library, "TTF_RenderUTF8_Blended", f.render_utf8_blended) &&
      find_function(library, "TTF_RenderUTF8_Blended_Wrapped", f.render_utf8_blended_wrapped) &&
      find_function(library, "TTF_FontAscent", f.font_ascent) &&
      find_function(library, "TTF_FontLineSkip", f.font_line_skip) &&
      find_function(library, "TTF_SizeUTF8", f.size_utf8);
  if (!found) {
    l.error = "SDL2_ttf lacks a function the game needs: " + std::string(SDL_GetError());
  } else if (init() != 0) {
    l.error = std::string("cannot start the font renderer: ") + SDL_GetError();
  }
  return l;
}

}  // namespace

const Functions* get(std::string& error) {
  static const LoadedFunctions<Functions> loaded = load();  // once, whichever thread asks first
  return loaded.get(error);
}

}  // namespace engine::font_library
