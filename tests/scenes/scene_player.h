#pragma once
// The shared played scene (tests/support/played_scene.h) with a little more that scenes 2 and 3
// look at: where an object and its picture are, whether it waits beyond every screen, and a probe
// that counts how often named steps reach the scene script's object, beside the script itself.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "tests/support/played_scene.h"

namespace test_support {

/// The shared played scene, with where things are and whether they wait off stage.
class ScenePlayer : public PlayedScene {
 protected:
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
