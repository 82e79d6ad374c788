#pragma once
// Turns SDL's device events into the engine's input events and the app's own events (quit, going to
// the background and back, a new screen size).
//
// A touch arrives once, as a touch: SDL's copy of it as a mouse event (which == SDL_TOUCH_MOUSEID)
// is dropped here, besides being turned off by a hint, so a tap never counts twice.

#include <optional>

#include "engine/core/math.h"
#include "engine/input/input.h"

union SDL_Event;

namespace engine {

/// The two sizes of the window: mouse events come in window points, the drawing in pixels (they
/// differ on a high-density screen).
struct ScreenSpace {
  Vec2 window_points{1280.0f, 720.0f};
  Vec2 drawable_pixels{1280.0f, 720.0f};
};

struct TranslatedEvent {
  /// textures_lost: the graphics device was reset (a phone's app back from the background) and
  /// every texture must be made again.
  enum class App { none, quit, to_background, to_foreground, resized, textures_lost };
  std::optional<InputEvent> input;
  App app = App::none;
};

TranslatedEvent translate_event(const SDL_Event& event, const ScreenSpace& space);

}  // namespace engine
