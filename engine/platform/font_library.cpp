#include "engine/platform/font_library.h"

namespace engine::font_library {

namespace {

// The library's file as the system's loader finds it.
#if defined(_WIN32)
constexpr const char* library_file = "SDL2_ttf.dll";
#elif defined(__APPLE__)
constexpr const char* library_file = "libSDL2_ttf-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* library_file = "libSDL2_ttf.so";
#else
constexpr const char* library_file = "libSDL2_ttf-2.0.so.0";
#endif

struct Loaded {
  Functions functions;
  std::string error;  ///< empty when loaded and started
};

template <class F>
bool find(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
  return out != nullptr;
}

Loaded load() {
  Loaded l;
  void* handle = SDL_LoadObject(library_file);
  if (!handle) {
    l.error = std::string("cannot load ") + library_file + ": " + SDL_GetError();
    return l;
  }
  Functions& f = l.functions;
  decltype(&TTF_Init) init = nullptr;
  const bool found =
      find(handle, "TTF_Init", init) && find(handle, "TTF_OpenFont", f.open_font) &&
      find(handle, "TTF_CloseFont", f.close_font) &&
      find(handle, "TTF_SetFontOutline", f.set_font_outline) &&
      find(handle, "TTF_GlyphMetrics32", f.glyph_metrics32) &&
      find(handle, "TTF_SetFontWrappedAlign", f.set_font_wrapped_align) &&
      find(handle, "TTF_RenderUTF8_Blended", f.render_utf8_blended) &&
      find(handle, "TTF_RenderUTF8_Blended_Wrapped", f.render_utf8_blended_wrapped) &&
      find(handle, "TTF_FontAscent", f.font_ascent) &&
      find(handle, "TTF_FontLineSkip", f.font_line_skip);
  if (!found) {
    l.error = std::string(library_file) + " lacks a function the game needs: " + SDL_GetError();
  } else if (init() != 0) {
    l.error = std::string("cannot start the font renderer: ") + SDL_GetError();
  }
  return l;
}

}  // namespace

const Functions* get(std::string& error) {
  static const Loaded loaded = load();  // once, whichever thread asks first
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine::font_library
