/*
 * Each SDL event is turned into at most one result, either an input event or an app event;
 * anything not handled leaves both unset. Positions come out in drawable pixels whatever their
 * source: mouse positions are scaled from window points, finger positions from fractions of the
 * screen. The functions keep no state, so the caller must pass the current ScreenSpace with each
 * event.
 */
#include "engine/platform/event_translation.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

namespace {

// On a window 1280 points wide with 2560 pixels, the factor is 2 and x = 100 becomes 200. A size
// of zero gives factor 1 instead of a division by zero.
Vec2 from_points(float x, float y, const ScreenSpace& s) {
  const float kx = s.window_points.x > 0.0f ? s.drawable_pixels.x / s.window_points.x : 1.0f;
  const float ky = s.window_points.y > 0.0f ? s.drawable_pixels.y / s.window_points.y : 1.0f;
  return {x * kx, y * ky};
}

// SDL gives finger positions as fractions of the window, so 0.5 across 1280 pixels is 640.
Vec2 from_normalised(float x, float y, const ScreenSpace& s) {
  return {x * s.drawable_pixels.x, y * s.drawable_pixels.y};
}

/// SDL's finger ids are 64-bit and arbitrary; ours are small non-negative ints (-1 is the mouse).
int finger_of(SDL_FingerID id) {
  // Keeping the low 31 bits makes the result non-negative: an id of -1 becomes 2147483647.
  return static_cast<int>(static_cast<std::uint64_t>(id) & 0x7fffffffu);
}

bool is_back_key(SDL_Scancode code) {
  return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK;
}

}  // namespace

TranslatedEvent translate_event(const SDL_Event& e, const ScreenSpace& space) {
  TranslatedEvent out;
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.input = InputEvent{
          e.type == SDL_MOUSEBUTTONDOWN ? Kind::mouse_down : Kind::mouse_up, 0,
          from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y), space)};
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.input = InputEvent{
          Kind::mouse_move, 0,
          from_points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), space)};
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::touch_down
                        : e.type == SDL_FINGERUP ? Kind::touch_up
                                                 : Kind::touch_move;
      out.input = InputEvent{kind, finger_of(e.tfinger.fingerId),
                             from_normalised(e.tfinger.x, e.tfinger.y, space)};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated key-downs; dropping them leaves one back_down for each press.
      if (!is_back_key(e.key.keysym.scancode) || e.key.repeat) break;
      out.input = InputEvent{e.type == SDL_KEYDOWN ? Kind::back_down : Kind::back_up, 0, {}};
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          out.app = TranslatedEvent::App::to_background;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          out.app = TranslatedEvent::App::to_foreground;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.app = TranslatedEvent::App::resized;
          break;
        default:
          break;
      }
      break;
    // Both halves of the move map to the same value, so the caller can get to_background twice in
    // a row and must tolerate that. The return to the foreground works alike.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      out.app = TranslatedEvent::App::to_background;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      out.app = TranslatedEvent::App::to_foreground;
      break;
    case SDL_RENDER_DEVICE_RESET:
      out.app = TranslatedEvent::App::textures_lost;
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.app = TranslatedEvent::App::quit;
      break;
    default:
      break;
  }
  return out;
}

}  // namespace engine
