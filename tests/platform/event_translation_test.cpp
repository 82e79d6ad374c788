// Device events as the game receives them: SDL_Event structs through the window backend's
// translation, and a tap from a finger counted once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/event_translation.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace {

using engine::InputEvent;
using engine::TranslatedEvent;
using Kind = engine::InputEvent::Kind;
using App = engine::TranslatedEvent::App;

/// A window of 640 x 360 points drawn with 1280 x 720 pixels (a high-density screen).
const engine::ScreenSpace dense{{640.0f, 360.0f}, {1280.0f, 720.0f}};

// The event starts zeroed, so a field left unset reads as 0. x and y are whole window points, as
// SDL reports the mouse; which tells a real mouse (0 in these cases) from the copies SDL makes of
// touches (SDL_TOUCH_MOUSEID).
SDL_Event mouse_button(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouse_motion(Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, not points as for the mouse, so the two kinds
// of event need different scaling to reach the same pixel.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// repeat is 0 for a fresh press; SDL sets it non-zero when a held key fires again.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

// SDL reports minimising, resizing and focus changes under one event type, so the case is told
// apart by the window.event field alone.
SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// An empty input means the event must give the game nothing. Rows that leave app out expect
// App::none, so an input row also checks that no app change is reported.
struct Case {
  const char* what;
  SDL_Event event;
  std::optional<InputEvent> input;
  App app = App::none;
};

// With the dense screen both axes double: a press at point (100, 50) is expected at pixel (200,
// 100). A finger at (0.5, 0.25) lands at 0.5 * 1280 = 640 and 0.25 * 720 = 180. The huge id
// 0x500000007 does not fit in 32 bits; its low 32 bits are 7, the finger expected.
TEST(EventTranslation, DeviceEventsBecomeGameInput) {
  const Case cases[] = {
      {"left button down, points to pixels",
       mouse_button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 100, 50),
       InputEvent{Kind::mouse_down, 0, {200, 100}}},
      {"left button up", mouse_button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 10, 20),
       InputEvent{Kind::mouse_up, 0, {20, 40}}},
      {"the right button is not the pointer",
       mouse_button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 1), std::nullopt},
      {"a touch's copy as a mouse press is dropped",
       mouse_button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 100, 50),
       std::nullopt},
      {"a touch's copy as a mouse release is dropped",
       mouse_button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 100, 50), std::nullopt},
      {"mouse motion", mouse_motion(0, 320, 180), InputEvent{Kind::mouse_move, 0, {640, 360}}},
      {"a touch's copy as mouse motion is dropped", mouse_motion(SDL_TOUCH_MOUSEID, 3, 4),
       std::nullopt},
      {"finger down, normalised to drawable pixels", finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f),
       InputEvent{Kind::touch_down, 3, {640, 180}}},
      {"finger motion", finger(SDL_FINGERMOTION, 3, 0.75f, 0.5f),
       InputEvent{Kind::touch_move, 3, {960, 360}}},
      {"finger up", finger(SDL_FINGERUP, 3, 1.0f, 1.0f),
       InputEvent{Kind::touch_up, 3, {1280, 720}}},
      {"a huge finger id stays a non-negative int", finger(SDL_FINGERDOWN, 0x500000007LL, 0, 0),
       InputEvent{Kind::touch_down, 7, {0, 0}}},
      {"Escape is the back key", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
       InputEvent{Kind::back_down, 0, {}}},
      {"Escape released", key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), InputEvent{Kind::back_up, 0, {}}},
      {"the phone's back button", key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
       InputEvent{Kind::back_down, 0, {}}},
      {"a held key's repeats are not new presses", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1),
       std::nullopt},
      {"other keys mean nothing", key(SDL_KEYDOWN, SDL_SCANCODE_A), std::nullopt},
      {"window minimised", window(SDL_WINDOWEVENT_MINIMIZED), std::nullopt, App::to_background},
      {"window restored", window(SDL_WINDOWEVENT_RESTORED), std::nullopt, App::to_foreground},
      {"window resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt, App::resized},
      {"losing focus is not going away", window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
      {"the app goes to the background", plain(SDL_APP_WILLENTERBACKGROUND), std::nullopt,
       App::to_background},
      {"the app comes back", plain(SDL_APP_DIDENTERFOREGROUND), std::nullopt, App::to_foreground},
      {"the window closed", plain(SDL_QUIT), std::nullopt, App::quit},
      {"the graphics device was reset", plain(SDL_RENDER_DEVICE_RESET), std::nullopt,
       App::textures_lost},
  };
  for (const Case& c : cases) {
    const TranslatedEvent t = engine::translate_event(c.event, dense);
    EXPECT_EQ(t.app, c.app) << c.what;
    // This must stop the test on a mismatch, because the checks below dereference both optionals.
    ASSERT_EQ(t.input.has_value(), c.input.has_value()) << c.what;
    if (!c.input) continue;
    EXPECT_EQ(t.input->kind, c.input->kind) << c.what;
    EXPECT_EQ(t.input->finger, c.input->finger) << c.what;
    EXPECT_FLOAT_EQ(t.input->position.x, c.input->position.x) << c.what;
    EXPECT_FLOAT_EQ(t.input->position.y, c.input->position.y) << c.what;
  }
}

/// Counts the presses that reach an object.
class PressCounter : public engine::Component {
 public:
  std::string_view class_name() const override { return "PressCounter"; }
  void on_pointer_down() override { ++downs; }
  void on_pointer_up() override { ++ups; }
  int downs = 0;
  int ups = 0;
};

TEST(EventTranslation, ATapFromAFingerPressesOnce) {
  // SDL sends a finger's tap twice: as a touch and as a mouse click marked as coming from touch.
  // Both go through the translation into the engine; the object under the finger is pressed once.
  engine::ComponentRegistry registry;
  engine::Engine e(engine::AssetPaths{}, registry);
  // The same size as the flat screen below, so translated pixels and the camera's pixels agree:
  // the finger at (0.5, 0.5) becomes (640, 360), the middle of the view.
  e.camera().set_screen(1280, 720);
  auto& button = e.create_object("button");
  button.add_collider().size = {2.0f, 2.0f, 0.2f};
  auto& counter = button.add_component<PressCounter>();
  const engine::ScreenSpace flat{{1280.0f, 720.0f}, {1280.0f, 720.0f}};

  const SDL_Event burst[] = {
      finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f),
      mouse_button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 640, 360),
  };
  for (const SDL_Event& ev : burst) {
    // An event that translates to no input is not queued, so a dropped mouse copy never reaches
    // the engine.
    if (auto t = engine::translate_event(ev, flat); t.input) e.input().queue(*t.input);
  }
  // The press gets a frame of its own before the release is queued, so the two are never handled
  // in the same frame.
  e.run_frame(1.0 / 60.0);
  const SDL_Event release[] = {
      finger(SDL_FINGERUP, 11, 0.5f, 0.5f),
      mouse_button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 640, 360),
  };
  for (const SDL_Event& ev : release) {
    if (auto t = engine::translate_event(ev, flat); t.input) e.input().queue(*t.input);
  }
  e.run_frame(1.0 / 60.0);
  // One more frame with nothing queued: a press or release carried over to a later frame would
  // show in the counts below.
  e.run_frame(1.0 / 60.0);
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 1);
  // The counters alone would not show input left hanging: no mouse button may be held, and the
  // lifted finger must be gone from the list of touches.
  EXPECT_FALSE(e.input().mouse_held());
  EXPECT_TRUE(e.input().touches().empty());
}

}  // namespace
