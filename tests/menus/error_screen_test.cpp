// A scene that cannot be loaded while a person plays in a window: the error screen shows the
// loader's message and leads back to the menu; nobody is left on a full loading bar.

#include <gtest/gtest.h>

#include <string>

#include "app/options.h"
#include "app/session.h"
#include "engine/scene/engine.h"
#include "game/core/error_screen.h"
#include "game/core/game_manager.h"
#include "tests/menus/menu_session.h"

namespace {

std::string test_data(const std::string& relative) {
  return std::string(CASSEROLE_TEST_DATA) + "/" + relative;
}

/// A window run played by hand (no script, no built-in player) on `assets`.
struct WindowRun {
  menu_test::TempFolder prefs;
  std::unique_ptr<app::Session> session;
  std::optional<int> start_code;

  WindowRun(const std::string& assets, const std::string& scene) {
    game::GameManager::reset_for_new_run();
    app::Options options;
    options.assets = assets;
    options.prefs = prefs.path();
    options.scene = scene;
    session = std::make_unique<app::Session>(options);
    start_code = session->start();
  }
  engine::Engine& engine() { return session->engine(); }

  /// Runs frames until `done` holds, at most `limit` of them; whether it came to hold.
  template <class Done>
  bool frames_until(Done done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) session->frame();
    return done();
  }
  /// A click on the middle of the object's collider, held until the button has fired.
  bool click(const std::string& name) {
    engine::SceneObject* o = engine().find(name);
    if (!o) return false;
    const engine::Vec2 at = engine().camera().world_to_screen(o->collider_centre());
    engine().input().queue({engine::InputEvent::Kind::mouse_down, 0, at});
    for (int i = 0; i < 20; ++i) session->frame();
    engine().input().queue({engine::InputEvent::Kind::mouse_up, 0, at});
    session->frame();
    return true;
  }
  std::string text_of(const std::string& name) {
    engine::SceneObject* o = engine().find(name);
    return o && o->text() ? o->text()->text : std::string();
  }
};

TEST(ErrorScreen, ASceneThatFailsMidGameShowsItsErrorAndTheWayBackToTheMenu) {
  WindowRun run(test_data("engine/midgame"), "0");
  ASSERT_FALSE(run.start_code);
  ASSERT_TRUE(run.click("go"));  // opens build index 8, whose data holds 1e400
  ASSERT_TRUE(run.frames_until([&] { return run.engine().scene_name() == "error"; }));
  EXPECT_FALSE(run.session->stop_code());
  const std::string message = run.text_of("error_message");
  std::string joined = message;
  for (char& c : joined) c = c == '\n' ? ' ' : c;
  EXPECT_NE(joined.find("overflow.json: at line 4, column 35: a number out of range: 1e400"),
            std::string::npos)
      << message;

  ASSERT_TRUE(run.click("error_menu"));
  EXPECT_TRUE(run.frames_until([&] { return run.engine().scene_index() == 0; }));
  EXPECT_EQ(run.engine().scene_name(), "start");

  // The back key leads there too.
  ASSERT_TRUE(run.click("go"));
  ASSERT_TRUE(run.frames_until([&] { return run.engine().scene_name() == "error"; }));
  run.engine().input().queue({engine::InputEvent::Kind::back_down, 0, {}});
  run.session->frame();
  run.engine().input().queue({engine::InputEvent::Kind::back_up, 0, {}});
  EXPECT_TRUE(run.frames_until([&] { return run.engine().scene_index() == 0; }));
}

TEST(ErrorScreen, AGameThatCannotOpenItsFirstSceneShowsTheErrorToo) {
  WindowRun run(test_data("engine/broken"), "0");
  ASSERT_FALSE(run.start_code);
  EXPECT_EQ(run.engine().scene_name(), "error");
  EXPECT_NE(run.text_of("error_message").find("unknown field \"colour\""), std::string::npos);
  // Back to a menu that is still broken: the error screen again, never a stuck or empty window.
  ASSERT_TRUE(run.click("error_menu"));
  run.frames_until([&] { return false; }, 10);
  EXPECT_EQ(run.engine().scene_name(), "error");
  EXPECT_FALSE(run.session->stop_code());
}

TEST(ErrorScreen, MessagesAreWrappedAtSpacesIntoLinesThatFit) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string wrapped;
  };
  const Case cases[] = {
      {"a short one", 20, "a short one"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"assets/scenes/a_very_long_file_name.json: at /objects/1", 12,
       "assets/scenes/a_very_long_file_name.json:\nat\n/objects/1"},
      {"", 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(game::wrap_lines(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace
