#pragma once
// A small world for the engine's tests: an engine on the fixture assets of tests/data/engine, a
// probe component that writes every hook and step it gets into a journal, and helpers that run
// frames of exactly 1/60 s as headless runs do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/data/settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/register.h"
#include "tests/support/scene_text.h"

namespace engine_test {

inline std::string test_data(std::string_view relative) {
  return std::string(CASSEROLE_TEST_DATA) + "/" + std::string(relative);
}

/// What the probes saw, in order: who (the probe's label), what (a hook or a step name) and when.
class Journal {
 public:
  struct Note {
    std::string who;
    std::string what;
    std::int64_t frame = 0;
  };

  void note(std::string who, std::string what, std::int64_t frame) {
    notes_.push_back({std::move(who), std::move(what), frame});
  }
  const std::vector<Note>& notes() const { return notes_; }
  void clear() { notes_.clear(); }

  int count(std::string_view what) const {
    return static_cast<int>(
        std::count_if(notes_.begin(), notes_.end(), [&](const Note& n) { return n.what == what; }));
  }
  /// The frames in which `what` was noted, in order.
  std::vector<std::int64_t> frames_of(std::string_view what) const {
    std::vector<std::int64_t> out;
    for (const Note& n : notes_) {
      if (n.what == what) out.push_back(n.frame);
    }
    return out;
  }
  /// "who:what" of every note whose `what` is one of `kinds` (all notes when empty).
  std::vector<std::string> sequence(std::vector<std::string> kinds = {}) const {
    std::vector<std::string> out;
    for (const Note& n : notes_) {
      if (kinds.empty() || std::find(kinds.begin(), kinds.end(), n.what) != kinds.end()) {
        out.push_back(n.who + ":" + n.what);
      }
    }
    return out;
  }

 private:
  std::vector<Note> notes_;
};

/// A script component that notes its hooks and its steps ("a", "b", "c"); tests hang extra work on
/// the hooks to play a step that does something to the scene mid-frame.
class Probe : public engine::Component {
 public:
  std::string_view class_name() const override { return "Probe"; }
  void read_settings(engine::Settings& s) override {
    s.read("label", label);
    s.read("target", target);
  }
  const engine::StepTable* step_table() const override {
    static constexpr engine::StepEntry steps[] = {
        {"a", [](engine::Component& c, std::optional<int>) { static_cast<Probe&>(c).step("a"); }},
        {"b", [](engine::Component& c, std::optional<int>) { static_cast<Probe&>(c).step("b"); }},
        {"c", [](engine::Component& c, std::optional<int>) { static_cast<Probe&>(c).step("c"); }},
    };
    static constexpr engine::StepTable table{steps};
    return &table;
  }

  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override {
    note("start");
    if (on_start) on_start(*this);
  }
  void update() override {
    if (notes_updates) note("update");
    if (on_update) on_update(*this);
  }
  void on_disable() override { note("disable"); }

  std::string label;         ///< scene data "label"; the object's name when empty
  engine::ObjectRef target;  ///< scene data "target"
  Journal* journal = nullptr;
  bool notes_updates = true;
  std::function<void(Probe&)> on_start;
  std::function<void(Probe&)> on_update;
  /// Runs after a step has been noted, inside the call (a completion or a button press).
  std::function<void(Probe&, std::string_view)> on_step;

 private:
  void note(std::string what) {
    if (!journal) return;
    journal->note(label.empty() ? object().name() : label, std::move(what),
                  engine().clock().frame());
  }
  void step(std::string_view name) {
    note(std::string(name));
    if (on_step) on_step(*this, name);
  }
};

/// A probe that scene data knows under a second class name (two script classes on one object).
class OtherProbe : public Probe {
 public:
  std::string_view class_name() const override { return "OtherProbe"; }
};

/// An engine on tests/data/engine/assets (or another fixture folder), with the probes and the
/// game's core components registered.
struct World {
  Journal journal;
  engine::ComponentRegistry registry;
  engine::Engine engine;

  explicit World(std::string assets = test_data("engine/assets"))
      : engine(engine::AssetPaths{std::move(assets)}, make_registry()) {}
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static constexpr double frame_seconds = 1.0 / 60.0;

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame(frame_seconds);
  }
  std::int64_t frame() const { return engine.clock().frame(); }

  engine::SceneObject& object(std::string name, engine::Vec3 position = {}) {
    engine::SceneObject& o = engine.create_object(std::move(name));
    o.set_local_position(position);
    return o;
  }
  Probe& probe(engine::SceneObject& o, std::string label = {}) {
    auto p = std::make_unique<Probe>();
    p->journal = &journal;
    p->label = std::move(label);
    return static_cast<Probe&>(o.add_component(std::move(p)));
  }
  /// Parses a scene text (sprites from the fixture folder) and makes it the loaded scene now.
  void load_text(const std::string& text) { test_support::load_scene_text(engine, registry, text); }
  Probe* probe_of(std::string_view name) {
    engine::SceneObject* o = engine.find_any(name);
    return o ? o->get_component<Probe>() : nullptr;
  }

 private:
  const engine::ComponentRegistry& make_registry() {
    registry.add("Probe", [this] {
      auto p = std::make_unique<Probe>();
      p->journal = &journal;
      return p;
    });
    registry.add("OtherProbe", [this] {
      auto p = std::make_unique<OtherProbe>();
      p->journal = &journal;
      return p;
    });
    game::register_core(registry);
    return registry;
  }
};

/// Frames needed for `seconds` of 1/60 s frames.
inline int frames_for(double seconds) {
  return static_cast<int>(std::lround(seconds * 60.0));
}

/// The difference of two angles in degrees, in (-180, 180].
inline float angle_difference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace engine_test
