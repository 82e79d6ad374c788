#include "app/autoplay.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <string_view>

#include "app/session.h"
#include "game/kit/drag.h"
#include "game/kit/touch_button.h"

namespace app {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Buttons a player who only wants to cook never presses: the store, settings, privacy, the exit
// dialog, and "Decline" (consent is given when asked).
constexpr std::array<std::string_view, 12> never_pressed{
    "rate",       "settings", "settings_close", "sound_on",  "sound_off", "pp",
    "privacy_ok", "exit_yes", "exit_no",        "exit_rate", "decline",   "replay"};

constexpr double pause_between_actions = 0.45;  // seconds a person takes to see what comes next
constexpr double give_up_after = 30.0;          // seconds of game time without anything to do
constexpr double whole_game_limit = 3600.0;     // seconds of game time for the whole play
constexpr double scene_limit = 600.0;           // seconds of game time in one scene, acting or not
// Buttons that close a panel someone else opened (the exit dialog, the settings, the privacy
// view): pressed first, since the panel covers what the player wants.
constexpr std::array<std::string_view, 3> closes_a_panel{"exit_no", "settings_close", "privacy_ok"};

bool visible(const SceneObject& o) {
  if (!o.active_in_hierarchy()) return false;
  const engine::Sprite* s = o.sprite();
  return !s || s->tint.a > 0.0f;
}

bool on_screen(engine::Engine& e, Vec3 p) {
  const Vec2 half = e.camera().visible_half_extent();
  return std::abs(p.x) < half.x && std::abs(p.y) < half.y;
}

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
    return home && visible(*home) && settled(*home);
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

  /// Whether a press on the middle of the object's collider meets it first.
  bool in_front(const SceneObject& o) {
    const auto hits = e_.raycast_all(e_.camera().ray_through(screen(o.collider_centre())));
    return !hits.empty() && hits.front().object == &o;
  }

  void queue(engine::InputEvent::Kind kind, Vec3 world) {
    e_.input().queue(engine::InputEvent{kind, 0, screen(world)});
  }

  bool act() {
    // First an item that can be dragged somewhere.
    for (SceneObject* o : e_.objects()) {
      if (!o->active_in_hierarchy() || !o->collider()) continue;
      auto* drag = o->get_component<game::SceneDragController>();
      if (!drag || !drag->enabled()) continue;
      auto zone = drag->drop_zone();
      if (!zone) continue;
      drag_to(*o, zone->centre());
      return true;
    }
    // Otherwise a button that asks to be pressed, and that a press can reach (no panel over it).
    SceneObject* best = nullptr;
    for (SceneObject* o : e_.objects()) {
      auto* b = o->get_component<game::TouchButton>();
      if (!b || !b->is_active_and_enabled() || b->TouchDown.empty() || b->buttonDown) continue;
      if (!visible(*o) || !o->collider() || !on_screen(e_, o->world_position())) continue;
      if (!in_front(*o)) continue;
      if (std::find(never_pressed.begin(), never_pressed.end(), o->name()) != never_pressed.end()) {
        continue;
      }
      if (o->name() == "accept") {
        best = o;  // consent first, when asked
        break;
      }
      if (!best) best = o;
    }
    if (!best || best->name() != "accept") {
      for (SceneObject* o : e_.objects()) {
        auto* b = o->get_component<game::TouchButton>();
        if (!b || !b->is_active_and_enabled() || b->TouchDown.empty() || b->buttonDown) continue;
        if (!visible(*o) || !o->collider() || !on_screen(e_, o->world_position())) continue;
        if (!in_front(*o)) continue;
        if (std::find(closes_a_panel.begin(), closes_a_panel.end(), o->name()) !=
            closes_a_panel.end()) {
          best = o;
          break;
        }
      }
    }
    if (!best) return false;
    const engine::ObjectHandle chosen = best->handle();
    if (!settled(*best)) return true;  // looked, and will look again once it rests
    best = e_.get(chosen);
    if (!best) return true;
    if (best->name() == "next" && e_.scene_index() >= 1) {
      shot("autoplay_scene" + std::to_string(e_.scene_index()) + "_end.png");
    }
    tap(*best);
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
