// A real window told by SDL that the app went to the background (as a phone does when the player
// leaves the game) pauses the game and stops its clock; told that it came back, it runs on from
// where it stood.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/frontend.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"

namespace {

void push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

struct DummyDisplay {
  DummyDisplay() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  ~DummyDisplay() {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }
};

TEST(WindowLifecycle, InTheBackgroundTheGameIsPausedAndItsClockStandsStill) {
  // SDL's dummy display and its software renderer: no graphics driver is loaded (whose memory the
  // leak checker would count as lost once SDL unloads it at the end).
  const DummyDisplay display;
  const auto window = engine::make_window_frontend(engine::NetworkReachability::local_area, true);
  std::string error;
  ASSERT_TRUE(window->open(engine::FrontendConfig{}, error)) << error;
  engine::ComponentRegistry registry;
  engine::Engine e(engine::AssetPaths{}, registry);

  ASSERT_TRUE(window->poll(e));
  EXPECT_FALSE(e.paused());
  for (const Uint32 leaving : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
    push(leaving);
  }
  ASSERT_TRUE(window->poll(e));
  EXPECT_TRUE(e.paused()) << "the game stops in the background";
  const double left_at = window->now_seconds();
  ASSERT_TRUE(window->poll(e));  // the device's own clock goes on meanwhile
  EXPECT_EQ(window->now_seconds(), left_at) << "the game's clock stands still in the background";

  for (const Uint32 back : {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}) push(back);
  ASSERT_TRUE(window->poll(e));
  EXPECT_FALSE(e.paused()) << "the game runs again in front";
  EXPECT_GE(window->now_seconds(), left_at) << "and its clock runs on from where it stood";

  push(SDL_APP_TERMINATING);
  EXPECT_FALSE(window->poll(e)) << "the system ending the app ends the run";
}

}  // namespace
