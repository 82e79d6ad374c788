#pragma once
// A cooking scene of the game's own assets played as a player plays it: mouse events queued in
// screen pixels through the engine's input layer, frames of 1/60 s; where things are, where their
// pictures lie and whether they wait beyond every screen; and a play in stages, move by move.
// Fixtures of the scene tests derive from it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/core/game_manager.h"
#include "game/kit/touch_button.h"
#include "game/register.h"

namespace test_support {

/// One move of a play in stages: what the player does (`act`, false when the scene got stuck)
/// to reach the moment `reached`.
template <class Stage>
struct Move {
  Stage reached;
  const char* what;
  std::function<bool()> act;
};

/// Plays the moves on from `next` until the one that reaches `target` is done; `next` is left at
/// the move after it. A move that gets stuck, or a stage already passed, fails the test.
template <class Stage>
[[nodiscard]] bool play_moves(std::span<const Move<Stage>> moves, Stage target, std::size_t& next) {
  for (; next < moves.size(); ++next) {
    const Move<Stage>& m = moves[next];
    if (!m.act()) {
      ADD_FAILURE() << "the scene got stuck when " << m.what;
      return false;
    }
    if (m.reached == target) {
      ++next;
      return true;
    }
  }
  ADD_FAILURE() << "that stage has already passed";
  return false;
}

class PlayedScene : public ::testing::Test {
 protected:
  static constexpr double frame_seconds = 1.0 / 60.0;

  PlayedScene() {
    game::register_components(registry_);
    engine_ =
        std::make_unique<engine::Engine>(engine::AssetPaths{app::default_assets_dir()}, registry_);
  }

  /// Loads a build index now, as a fresh run has it (the shared game state included).
  void load_fresh(int build_index) {
    game::GameManager::reset_for_new_run();
    load(build_index);
  }
  /// Loads a build index now, keeping whatever the shared game state holds.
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
  engine::Vec2 at(std::string_view name) {
    const engine::Vec3 p = obj(name).world_position();
    return {p.x, p.y};
  }
  engine::Vec2 local_at(std::string_view name) {
    const engine::Vec3 p = obj(name).local_position();
    return {p.x, p.y};
  }
  float alpha(std::string_view name) { return obj(name).sprite()->tint.a; }
  int draw_order(std::string_view name) { return obj(name).sprite()->drawOrder; }
  game::TouchButton& button(std::string_view name) {
    return *obj(name).get_component<game::TouchButton>();
  }
  int log_count(std::string_view line) const {
    int n = 0;
    for (const auto& l : engine_->log().lines()) n += l.text == line ? 1 : 0;
    return n;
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
  void tap(std::string_view name) {
    const engine::Vec3 p = obj(name).collider_centre();
    tap_at({p.x, p.y});
  }
  /// Presses on the item's collider and moves the pointer so that the item's own position passes
  /// through the waypoints, `legs` frames to each (the last frame of a leg exactly on its
  /// waypoint); releases when `release`.
  void drag(std::string_view name, const std::vector<engine::Vec2>& waypoints, bool release = true,
            int legs = 20) {
    const engine::Vec3 at = obj(name).world_position();
    const engine::Vec3 press = obj(name).collider_centre();
    const engine::Vec2 grip{press.x - at.x, press.y - at.y};
    engine::Vec2 from{at.x, at.y};
    mouse(engine::InputEvent::Kind::mouse_down, {press.x, press.y});
    frames(1);
    for (engine::Vec2 to : waypoints) {
      for (int i = 1; i <= legs; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(legs);
        const engine::Vec2 item =
            i == legs ? to
                      : engine::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        mouse(engine::InputEvent::Kind::mouse_move, {item.x + grip.x, item.y + grip.y});
        frames(1);
      }
      from = to;
    }
    if (release) {
      mouse(engine::InputEvent::Kind::mouse_up, {from.x + grip.x, from.y + grip.y});
      frames(1);
    }
  }
  void release_at(engine::Vec2 world) {
    mouse(engine::InputEvent::Kind::mouse_up, world);
    frames(1);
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

  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test_support

#define EXPECT_WORLD_AT(object, ex, ey)                 \
  do {                                                  \
    const engine::Vec3 at_ = (object).world_position(); \
    EXPECT_NEAR(at_.x, (ex), 1e-4) << (object).name();  \
    EXPECT_NEAR(at_.y, (ey), 1e-4) << (object).name();  \
  } while (0)

#define EXPECT_LOCAL_AT(object, ex, ey)                 \
  do {                                                  \
    const engine::Vec3 at_ = (object).local_position(); \
    EXPECT_NEAR(at_.x, (ex), 1e-4) << (object).name();  \
    EXPECT_NEAR(at_.y, (ey), 1e-4) << (object).name();  \
  } while (0)

#define EXPECT_NEAR2(actual, ex, ey, tolerance)       \
  do {                                                \
    const engine::Vec2 at_ = (actual);                \
    EXPECT_NEAR(at_.x, (ex), (tolerance)) << #actual; \
    EXPECT_NEAR(at_.y, (ey), (tolerance)) << #actual; \
  } while (0)
