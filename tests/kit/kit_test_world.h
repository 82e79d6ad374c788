#pragma once
// A small world for the interaction kit's tests: an engine with the kit's components and a recorder
// script, scenes parsed from short JSON texts, and real input events queued in world coordinates.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/register.h"
#include "tests/support/scene_text.h"

namespace kit_test {

/// A scene script that records the steps called on it: "down" and "up" (as buttons name them), with
/// the argument they came with and the frame and real time of the call.
class Recorder : public engine::Component {
 public:
  struct Call {
    std::string step;
    std::optional<int> argument;
    std::int64_t frame = 0;
    double real_time = 0.0;
  };

  std::string_view class_name() const override { return "Recorder"; }
  const engine::StepTable* step_table() const override {
    static constexpr engine::StepEntry steps[] = {
        {"down", [](engine::Component& c,
                    std::optional<int> a) { static_cast<Recorder&>(c).record("down", a); }},
        {"up", [](engine::Component& c,
                  std::optional<int> a) { static_cast<Recorder&>(c).record("up", a); }},
    };
    static constexpr engine::StepTable table{steps};
    return &table;
  }

  int count(std::string_view step) const {
    int n = 0;
    for (const Call& c : calls) n += c.step == step ? 1 : 0;
    return n;
  }

  std::vector<Call> calls;
  /// Run inside a "down" call, after it is recorded (a step that changes its own button).
  std::function<void()> on_down;

 private:
  void record(std::string step, std::optional<int> argument) {
    calls.push_back({step, argument, engine().clock().frame(), engine().clock().real_time()});
    if (step == "down" && on_down) on_down();
  }
};

struct World {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Engine> engine;

  World() {
    game::register_kit(registry);
    registry.add<Recorder>("Recorder");
    engine = std::make_unique<engine::Engine>(engine::AssetPaths{CASSEROLE_ASSETS_DIR}, registry);
  }

  /// Replaces the scene with the objects given as JSON (the inside of the "objects" list).
  void load(const std::string& objects) {
    test_support::load_scene_text(*engine, registry, test_support::scene_of_objects(objects));
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->run_frame(1.0 / 60.0);
  }

  engine::SceneObject& object(std::string_view name) {
    engine::SceneObject* o = engine->find_any(name);
    EXPECT_NE(o, nullptr) << "no object " << name;
    return *o;
  }
  template <class T>
  T& component(std::string_view name) {
    T* c = object(name).get_component<T>();
    EXPECT_NE(c, nullptr) << name << " lacks the component";
    return *c;
  }
  Recorder& recorder(std::string_view name = "script") { return component<Recorder>(name); }

  engine::Vec2 screen(float x, float y) { return engine->camera().world_to_screen({x, y, 0.0f}); }
  void queue(engine::InputEvent::Kind kind, float x, float y, int finger = 0) {
    engine->input().queue(engine::InputEvent{kind, finger, screen(x, y)});
  }
  void mouse_down(float x, float y) { queue(engine::InputEvent::Kind::mouse_down, x, y); }
  void mouse_move(float x, float y) { queue(engine::InputEvent::Kind::mouse_move, x, y); }
  void mouse_up(float x, float y) { queue(engine::InputEvent::Kind::mouse_up, x, y); }
  void touch_down(int finger, float x, float y) {
    queue(engine::InputEvent::Kind::touch_down, x, y, finger);
  }
  void touch_move(int finger, float x, float y) {
    queue(engine::InputEvent::Kind::touch_move, x, y, finger);
  }
  void touch_up(int finger, float x, float y) {
    queue(engine::InputEvent::Kind::touch_up, x, y, finger);
  }
};

/// How many components of this class the object carries (read between frames: removals are done).
inline int attached(const engine::SceneObject& o, std::string_view class_name) {
  int n = 0;
  for (const auto& c : o.components()) n += c->class_name() == class_name ? 1 : 0;
  return n;
}

}  // namespace kit_test
