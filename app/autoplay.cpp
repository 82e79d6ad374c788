#include "app/autoplay.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/next_move.h"
#include "app/session.h"

namespace app {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr double pause_between_actions = 0.45;  // seconds a person takes to see what comes next
constexpr double give_up_after = 30.0;          // seconds of game time without anything to do
constexpr double whole_game_limit = 3600.0;     // seconds of game time for the whole play
constexpr double scene_limit = 600.0;           // seconds of game time in one scene, acting or not

class Player {
 public:
  Player(Session& s, int last_scene, AutoplayWatcher watcher)
      : s_(s), e_(s.engine()), last_scene_(last_scene), watcher_(std::move(watcher)) {}

  int run() {
    const bool headless = s_.options().headless;
    double idle_since = e_.clock().time();
    double scene_since = idle_since;
    int scene = e_.scene_index();
    std::string scene_name = e_.scene_name();
    while (true) {
      if (auto code = s_.stop_code()) return *code;
      if (s_.window_closed()) return exit_code::ok;
      if (e_.scene_index() != scene || e_.scene_name() != scene_name) {
        if (scene >= 1 && scene <= 7) {
          std::cout << "autoplay: scene " << scene << " completed at " << e_.clock().time()
                    << " s of game time\n";
        }
        if (scene == last_scene_) return exit_code::ok;
        scene = e_.scene_index();
        scene_name = e_.scene_name();
        idle_since = e_.clock().time();
        scene_since = idle_since;
        wait(pause_between_actions);
        continue;
      }
      if (e_.clock().time() - scene_since > scene_limit) {
        std::cerr << "autoplay: scene " << describe_scene() << " not finished after " << scene_limit
                  << " s of trying; giving up\n";
        return exit_code::expectation_failed;
      }
      if (at_finale()) {
        shot("autoplay_scene7_end.png");
        std::cout << "autoplay: scene 7 completed at " << e_.clock().time() << " s of game time\n";
        std::cout << "autoplay: finale reached\n";
        if (headless) return exit_code::ok;
        while (!s_.window_closed() && !s_.stop_code()) s_.frame();
        return s_.stop_code().value_or(exit_code::ok);
      }
      if (act()) {
        idle_since = e_.clock().time();
        wait(pause_between_actions);
        continue;
      }
      if (e_.scene_index() < 0 && e_.clock().time() - idle_since > give_up_after) {
        // A demo or test scene outside the build table has no "next": done once nothing is left.
        std::cout << "autoplay: nothing more to do in scene " << describe_scene() << "\n";
        return exit_code::ok;
      }
      if (e_.clock().time() - idle_since > give_up_after || e_.clock().time() > whole_game_limit) {
        std::cerr << "autoplay: nothing to do in scene " << describe_scene() << " for "
                  << give_up_after << " s; giving up\n";
        return exit_code::expectation_failed;
      }
      s_.frame();
    }
  }

 private:
  std::string describe_scene() const {
    return e_.scene_index() >= 0 ? std::to_string(e_.scene_index()) : e_.scene_name();
  }

  void wait(double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds * 60.0));
    for (int i = 0; i < frames && !s_.stop_code(); ++i) s_.frame();
  }

  void shot(const std::string& name) {
    if (s_.options().screenshots.empty()) return;
    std::string error;
    if (!s_.frontend().screenshot(e_, s_.screenshot_path(name), error)) {
      std::cerr << "autoplay: screenshot " << name << ": " << error << "\n";
    }
  }

  bool at_finale() {
    if (e_.scene_index() != 7) return false;
    SceneObject* home = e_.find("home");
    // "home" waits beside the view until the dish is baked.
    return home && shows(*home) && on_screen(e_, home->world_position()) && settled(*home);
  }

  /// Whether the object has come to rest: a button sliding in is pressed once it has arrived, while
  /// a hint arrow's small bob counts as resting. Looks for a tenth of a second, as an eye would.
  bool settled(const SceneObject& o) {
    const engine::ObjectHandle h = o.handle();
    const Vec3 before = o.world_position();
    for (int i = 0; i < 6; ++i) s_.frame();
    const SceneObject* now = e_.get(h);
    return now && engine::length(now->world_position() - before) < 0.15f;
  }

  Vec2 screen(Vec3 w) { return e_.camera().world_to_screen(w); }

  void queue(engine::InputEvent::Kind kind, Vec3 world) {
    e_.input().queue(engine::InputEvent{kind, 0, screen(world)});
  }

  bool act() {
    const std::optional<Move> move = next_move(e_);
    if (!move) return false;
    SceneObject* o = e_.get(move->object);
    if (move->kind == Move::Kind::drag) {
      drag_to(*o, move->target);
      return true;
    }
    if (!settled(*o)) return true;  // looked, and will look again once it rests
    o = e_.get(move->object);
    if (!o) return true;
    if (o->name() == "next" && e_.scene_index() >= 1) {
      shot("autoplay_scene" + std::to_string(e_.scene_index()) + "_end.png");
    }
    tap(*o);
    return true;
  }

  void tell(AutoplayAction::Kind kind, const SceneObject& o, Vec3 world) {
    if (watcher_) watcher_({kind, o.name(), world});
  }

  void tap(SceneObject& o) {
    const Vec3 p = o.collider_centre();
    tell(AutoplayAction::Kind::tap, o, p);
    queue(engine::InputEvent::Kind::mouse_down, p);
    for (int i = 0; i < 6; ++i) s_.frame();
    queue(engine::InputEvent::Kind::mouse_up, p);
    s_.frame();
  }

  void drag_to(SceneObject& o, Vec2 target) {
    const engine::ObjectHandle h = o.handle();
    const Vec3 from = o.world_position();
    const Vec3 press = o.collider_centre();
    const Vec3 grip = press - from;
    tell(AutoplayAction::Kind::drag_start, o, press);
    tell(AutoplayAction::Kind::drop, o, {target.x, target.y, 0.0f});
    queue(engine::InputEvent::Kind::mouse_down, press);
    s_.frame();
    constexpr int steps = 36;  // 0.6 s, the pace of a child's drag
    Vec3 last = press;
    for (int i = 1; i <= steps; ++i) {
      if (!e_.get(h)) break;
      const float t = static_cast<float>(i) / steps;
      // Ease in and out, as a hand moves.
      const float k = t * t * (3.0f - 2.0f * t);
      last = {from.x + (target.x - from.x) * k + grip.x, from.y + (target.y - from.y) * k + grip.y,
              0};
      queue(engine::InputEvent::Kind::mouse_move, last);
      s_.frame();
    }
    queue(engine::InputEvent::Kind::mouse_up, last);
    s_.frame();
  }

  Session& s_;
  engine::Engine& e_;
  int last_scene_ = -1;
  AutoplayWatcher watcher_;
};

}  // namespace

int run_autoplay(Session& session, int last_scene, AutoplayWatcher watcher) {
  return Player(session, last_scene, std::move(watcher)).run();
}

}  // namespace app
