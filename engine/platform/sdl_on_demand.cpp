// The desktop game does not link SDL: it loads it on its first SDL call. A run that opens no
// window, no sound device and takes no screenshot (a headless run of the whole game) then never
// loads SDL nor the fifty libraries SDL brings with it (display and sound servers, their codecs and
// crypto), which cost more than such a run's own work.
//
// Every SDL call the game makes has its line below, and the link fails for a call that has none:
// a new one gets its line, with its declaration copied from SDL's header. The compiler holds each
// line to SDL's own declaration, so a wrong line does not build.
//
// When SDL cannot be loaded, every call fails as SDL's own calls fail (a null pointer, a negative
// result, nothing read) and SDL_GetError says which library could not be loaded and why.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <string>
#include <type_traits>

namespace {

// clang-format off
#define CASSEROLE_SDL_CALLS(X) \
  X(int, SDL_BuildAudioCVT, (SDL_AudioCVT* cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate)) \
  X(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev)) \
  X(int, SDL_ConvertAudio, (SDL_AudioCVT* cvt), (cvt)) \
  X(SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags)) \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format)) \
  X(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags)) \
  X(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface)) \
  X(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h)) \
  X(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer* renderer, SDL_Surface* surface), (renderer, surface)) \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags)) \
  X(void, SDL_Delay, (Uint32 ms), (ms)) \
  X(void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer)) \
  X(void, SDL_DestroyTexture, (SDL_Texture* texture), (texture)) \
  X(void, SDL_DestroyWindow, (SDL_Window* window), (window)) \
  X(void, SDL_DisableScreenSaver, (void), ()) \
  X(void, SDL_FreeSurface, (SDL_Surface* surface), (surface)) \
  X(void, SDL_FreeWAV, (Uint8* audio_buf), (audio_buf)) \
  X(const char*, SDL_GetCurrentVideoDriver, (void), ()) \
  X(Uint64, SDL_GetPerformanceCounter, (void), ()) \
  X(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app)) \
  X(int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info)) \
  X(int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h)) \
  X(Uint64, SDL_GetTicks64, (void), ()) \
  X(void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h)) \
  X(int, SDL_InitSubSystem, (Uint32 flags), (flags)) \
  X(SDL_bool, SDL_IntersectRect, (const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result), (A, B, result)) \
  X(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name)) \
  X(void*, SDL_LoadObject, (const char* sofile), (sofile)) \
  X(SDL_AudioSpec*, SDL_LoadWAV_RW, (SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len), (src, freesrc, spec, audio_buf, audio_len)) \
  X(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev)) \
  X(void, SDL_MixAudioFormat, (Uint8* dst, const Uint8* src, SDL_AudioFormat format, Uint32 len, int volume), (dst, src, format, len, volume)) \
  X(SDL_AudioDeviceID, SDL_OpenAudioDevice, (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes), (device, iscapture, desired, obtained, allowed_changes)) \
  X(int, SDL_OpenURL, (const char* url), (url)) \
  X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on)) \
  X(int, SDL_QueryTexture, (SDL_Texture* texture, Uint32* format, int* access, int* w, int* h), (texture, format, access, w, h)) \
  X(void, SDL_Quit, (void), ()) \
  X(void, SDL_QuitSubSystem, (Uint32 flags), (flags)) \
  X(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size)) \
  X(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode)) \
  X(int, SDL_RWclose, (SDL_RWops* context), (context)) \
  X(size_t, SDL_RWread, (SDL_RWops* context, void* ptr, size_t size, size_t maxnum), (context, ptr, size, maxnum)) \
  X(Sint64, SDL_RWsize, (SDL_RWops* context), (context)) \
  X(int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer)) \
  X(int, SDL_RenderCopyExF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip)) \
  X(int, SDL_RenderCopyF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect), (renderer, texture, srcrect, dstrect)) \
  X(int, SDL_RenderFillRectF, (SDL_Renderer* renderer, const SDL_FRect* rect), (renderer, rect)) \
  X(int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices)) \
  X(void, SDL_RenderGetClipRect, (SDL_Renderer* renderer, SDL_Rect* rect), (renderer, rect)) \
  X(SDL_bool, SDL_RenderIsClipEnabled, (SDL_Renderer* renderer), (renderer)) \
  X(void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer)) \
  X(int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch)) \
  X(int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect)) \
  X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value)) \
  X(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode)) \
  X(int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a)) \
  X(int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture)) \
  X(int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode blendMode), (surface, blendMode)) \
  X(int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha)) \
  X(int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode)) \
  X(int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b)) \
  X(int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode)) \
  X(int, SDL_SetWindowFullscreen, (SDL_Window* window, Uint32 flags), (window, flags)) \
  X(void, SDL_TLSCleanup, (void), ()) \
  X(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev)) \
  X(int, SDL_UpperBlit, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect)) \
  X(void, SDL_free, (void* mem), (mem))
// clang-format on

/// SDL's own calls, once it is loaded; all null when it could not be.
struct Calls {
#define X(ret, name, params, args) decltype(&::name) name = nullptr;
  CASSEROLE_SDL_CALLS(X)
#undef X
  decltype(&::SDL_GetError) get_error = nullptr;
  decltype(&::SDL_LogMessageV) log_message_v = nullptr;
  decltype(&::SDL_PollEvent) poll_event = nullptr;
  decltype(&::SDL_GetPerformanceFrequency) performance_frequency = nullptr;
  std::string load_error;  ///< empty when loaded
};

template <class F>
void find(void* library, const char* symbol, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(library, symbol));
  if (!out && error.empty()) error = std::string("SDL lacks ") + symbol;
}

Calls load() {
  Calls c;
  constexpr const char* file = "libSDL2-2.0.so.0";
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    c.load_error = std::string("cannot load ") + file + ": " + (why ? why : "unknown error");
    return c;
  }
  std::string error;
#define X(ret, name, params, args) find(library, #name, c.name, error);
  CASSEROLE_SDL_CALLS(X)
#undef X
  find(library, "SDL_GetError", c.get_error, error);
  find(library, "SDL_LogMessageV", c.log_message_v, error);
  find(library, "SDL_PollEvent", c.poll_event, error);
  find(library, "SDL_GetPerformanceFrequency", c.performance_frequency, error);
  if (!error.empty()) {
    // An SDL older than the one the game was built against: nothing of it is used.
    Calls none;
    none.load_error = error + " (" + file + ")";
    return none;
  }
  return c;
}

const Calls& calls() {
  static const Calls loaded = load();  // once, whichever thread calls first
  return loaded;
}

/// What a call returns when SDL is not there: what SDL returns for a failure.
template <class R>
R failed() {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_pointer_v<R>) {
    return nullptr;
  } else if constexpr (std::is_same_v<R, SDL_bool>) {
    return SDL_FALSE;
  } else if constexpr (std::is_signed_v<R>) {
    return -1;
  } else {
    return 0;
  }
}

}  // namespace

#define X(ret, name, params, args)  \
  extern "C" ret name params {      \
    const Calls& c = calls();       \
    if (c.name) return c.name args; \
    return failed<ret>();           \
  }
CASSEROLE_SDL_CALLS(X)
#undef X

extern "C" const char* SDL_GetError(void) {
  const Calls& c = calls();
  return c.get_error ? c.get_error() : c.load_error.c_str();
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
  const Calls& c = calls();
  return c.poll_event ? c.poll_event(event) : 0;  // no events: -1 would read as one waiting
}

extern "C" Uint64 SDL_GetPerformanceFrequency(void) {
  const Calls& c = calls();
  return c.performance_frequency ? c.performance_frequency() : 1;  // a clock never divides by 0
}

extern "C" void SDL_Log(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
  const Calls& c = calls();
  if (!c.log_message_v) return;
  va_list ap;
  va_start(ap, fmt);
  c.log_message_v(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, fmt, ap);
  va_end(ap);
}
