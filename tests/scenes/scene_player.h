#pragma once
// A cooking scene loaded from the game's own assets and a player's hand on the mouse: events queued
// in screen pixels through the engine's input, frames of 1/60 s. Also a probe that counts how often
// named steps reach the scene script's object, beside the script itself.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/session.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/kit/touch_button.h"
#include "game/register.h"

namespace test_support {

class ScenePlayer : public ::testing::Test {
 protected:
  static constexpr double frame_seconds = 1.0 / 60.0;

  ScenePlayer() {
    game::register_components(registry_);
    engine_ =
        std::make_unique<engine::Engine>(engine::AssetPaths{app::default_assets_dir()}, registry_);
  }

  void load(int build_index) {
    auto error = engine_->load_scene_now(build_index);
    ASSERT_FALSE(error) << error->describe();
  }

  engine::Engine& e() { return *engine_; }
  engine::SceneObject& obj(std::string_view name) {
    engine::SceneObject* o = engine_->find_any(name);
    EXPECT_NE(o, nullptr) << "the scene has no object " << name;
    if (!o) throw std::runtime_error("missing object");
    return *o;
  }
  float alpha(std::string_view name) { return obj(name).sprite()->tint.a; }
  int draw_order(std::string_view name) { return obj(name).sprite()->drawOrder; }
  game::TouchButton& button(std::string_view name) {
    return *obj(name).get_component<game::TouchButton>();
  }
  engine::Vec2 at(std::string_view name) {
    const engine::Vec3 p = obj(name).world_position();
    return {p.x, p.y};
  }
  engine::Vec2 local_at(std::string_view name) {
    const engine::Vec3 p = obj(name).local_position();
    return {p.x, p.y};
  }

  /// Where an object's picture lies in the world: its centre and half its width and height (of the
  /// upright box around it when it is turned).
  struct Box {
    engine::Vec2 centre, half;
    float left() const { return centre.x - half.x; }
    float right() const { return centre.x + half.x; }
    float top() const { return centre.y + half.y; }
  };
  Box picture_box(std::string_view name) {
    engine::SceneObject& o = obj(name);
    const engine::Sprite* s = o.sprite();
    EXPECT_NE(s, nullptr) << name << " has no picture";
    if (!s) return {};
    engine::Vec2 size = s->size;
    if (size.x == 0.0f && size.y == 0.0f) {
      size = engine::svg_world_size(engine_->assets().sprites() + "/" + s->picture() + ".svg")
                 .value_or(engine::Vec2{});
    }
    const engine::Vec3 k = o.world_scale();
    const float w = std::fabs(size.x * k.x), h = std::fabs(size.y * k.y);
    const float turn = o.world_euler().z * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(turn)), sn = std::fabs(std::sin(turn));
    return {at(name), {(w * c + h * sn) * 0.5f, (w * sn + h * c) * 0.5f}};
  }
  /// Whether the whole picture rests where no supported screen shows it, with room to spare: to
  /// the sides or below the view envelope.
  bool off_stage(std::string_view name) {
    constexpr float spare = 0.2f;
    const Box b = picture_box(name);
    const float x = engine::Camera::envelope_half_width + spare;
    const float y = engine::Camera::envelope_half_height + spare;
    return b.left() >= x || b.right() <= -x || b.top() <= -y;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->run_frame(frame_seconds);
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s / frame_seconds))); }
  /// Runs frames until `done` holds; false after `max_seconds` without it.
  [[nodiscard]] bool run_until(const std::function<bool()>& done, double max_seconds) {
    const int limit = static_cast<int>(std::lround(max_seconds / frame_seconds));
    for (int i = 0; i < limit && !done(); ++i) frames(1);
    return done();
  }

  void mouse(engine::InputEvent::Kind kind, engine::Vec2 world) {
    engine_->input().queue({kind, 0, engine_->camera().world_to_screen({world.x, world.y, 0.0f})});
  }
  /// A tap as a finger makes it: down on the spot, held six frames, up.
  void tap_at(engine::Vec2 world) {
    mouse(engine::InputEvent::Kind::mouse_down, world);
    frames(6);
    mouse(engine::InputEvent::Kind::mouse_up, world);
    frames(1);
  }
  /// Taps the middle of the object's collider, where a finger aims.
  void tap(std::string_view name) {
    const engine::Vec3 p = obj(name).collider_centre();
    tap_at({p.x, p.y});
  }
  /// Presses on the item's position and moves the pointer through the waypoints, `legs` frames to
  /// each (the last frame of a leg exactly on its waypoint); releases when `release`.
  void drag(std::string_view name, std::initializer_list<engine::Vec2> waypoints,
            bool release = true, int legs = 20) {
    engine::Vec2 from = at(name);
    mouse(engine::InputEvent::Kind::mouse_down, from);
    frames(1);
    for (engine::Vec2 to : waypoints) {
      for (int i = 1; i <= legs; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(legs);
        const engine::Vec2 step =
            i == legs ? to
                      : engine::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        mouse(engine::InputEvent::Kind::mouse_move, step);
        frames(1);
      }
      from = to;
    }
    if (release) {
      mouse(engine::InputEvent::Kind::mouse_up, from);
      frames(1);
    }
  }

  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Engine> engine_;
};

/// Counts the calls of the steps named in `Names` on the object it is attached to. Completions and
/// button presses call a step on every component of their target that has it, so a probe on the
/// scene script's object sees each call the script gets.
template <const auto& Names>
class StepProbe : public engine::Component {
 public:
  std::string_view class_name() const override { return "StepProbe"; }
  const engine::StepTable* step_table() const override {
    static constexpr engine::StepTable table{entries};
    return &table;
  }
  int calls(std::string_view step) const {
    for (std::size_t i = 0; i < std::size(Names); ++i) {
      if (Names[i] == step) return counts[i];
    }
    ADD_FAILURE() << "the probe does not count " << step;
    return -1;
  }

 private:
  std::array<int, std::size(Names)> counts{};

  template <std::size_t... I>
  static constexpr auto make(std::index_sequence<I...>) {
    return std::array<engine::StepEntry, sizeof...(I)>{
        engine::StepEntry{Names[I], [](engine::Component& c, std::optional<int>) {
                            ++static_cast<StepProbe&>(c).counts[I];
                          }}...};
  }
  static constexpr auto entries = make(std::make_index_sequence<std::size(Names)>{});
};

}  // namespace test_support

#define EXPECT_NEAR2(actual, ex, ey, tolerance)       \
  do {                                                \
    const engine::Vec2 at_ = (actual);                \
    EXPECT_NEAR(at_.x, (ex), (tolerance)) << #actual; \
    EXPECT_NEAR(at_.y, (ey), (tolerance)) << #actual; \
  } while (0)
