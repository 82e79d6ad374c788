#pragma once
// A headless run of the game opened at cooking scene 6, played through the automation driver's
// commands (the input path a finger takes), for the tests of scenes 6 and 7.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/engine.h"
#include "tests/menus/menu_session.h"

namespace layering_test {

/// The five containers in the order they come, each as the driver drags it onto the dish.
inline constexpr const char* containers[] = {"plate", "cream_bowl", "mixer_bowl", "meat_bowl",
                                             "butter_bowl"};

/// Waits for the container to pulse at its place, then drags it onto the dish and lets go.
inline std::string drop_on_dish(std::string_view container) {
  const std::string name(container);
  return "wait_until " + name + ".has.s6_drag == true 10\ndrag " + name + " -1.6 -0.9 0.6\n";
}

/// Scene 6 from its start to "next" having arrived (and its praise playing).
inline std::string whole_scene6() {
  std::string script;
  for (const char* c : containers) script += drop_on_dish(c);
  script += "wait_until superb.sound.playing == true 10\n";
  return script;
}

/// The run; `at` is where it opens (a build index or a scene name).
struct LayeringRun {
  menu_test::TempFolder prefs;
  menu_test::Launch game;
  explicit LayeringRun(std::string at = "6") : game(prefs.path(), std::move(at)) {
    EXPECT_TRUE(game.started());
  }
  engine::Engine& e() { return game.engine(); }
  /// Runs driver commands; true when every one of them held.
  [[nodiscard]] bool play(std::string_view script) {
    const int code = game.play(script);
    EXPECT_EQ(code, 0) << script;
    return code == 0;
  }
  engine::SceneObject& obj(std::string_view name) {
    engine::SceneObject* o = e().find_any(name);
    if (!o) throw std::runtime_error("no object named " + std::string(name));
    return *o;
  }
  /// How many live objects carry this name (the loaded scene's and the persistent ones).
  int count(std::string_view name) {
    int n = 0;
    for (engine::SceneObject* o : e().objects()) n += o->name() == name ? 1 : 0;
    return n;
  }
};

}  // namespace layering_test
