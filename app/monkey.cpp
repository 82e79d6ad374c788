/*
 * Plays the game with seeded random input and leaves a script to replay when something goes wrong.
 * Each event becomes driver lines, which send() parses, records, runs in the current session and
 * follows with a check of the log and the objects. A launch starts a new segment with an empty
 * record, so a written script replays from that launch and not from the start of the run.
 * Meanwhile a second thread watches a progress counter for a frame that hangs, and signal handlers
 * write out a crash note that is kept ready all along.
 */
#include "app/monkey.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/kit/drag.h"
#include "game/kit/touch_button.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>) && \
    (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__))
#include <sanitizer/common_interface_defs.h>
// Set only when a sanitizer is on and its header is there, since the callback that run() registers
// belongs to the sanitizer's runtime.
#define CASSEROLE_SANITIZER_DEATH_CALLBACK 1
#endif
#endif

namespace app {

namespace {

/// Real seconds an event may take before its frame counts as one that does not return.
constexpr int stuck_seconds = 120;
/// Scenes a jump may open. Scene 7 bakes the dish carried over from scene 6: it is reached by
/// playing, never opened cold.
const int jump_targets[] = {0, 1, 2, 3, 4, 5, 6, 8};

/// The script of the run since the last launch, kept where a crash handler can write it out.
struct CrashNote {
  // Worked out before the run starts, so that the handler has no path to build.
  std::string path;
  std::string text;  ///< the whole script, its header saying that the run crashed
};
// A signal handler gets nothing but the signal's number, so it finds the note through this global.
// It is null outside Monkey::run().
CrashNote* crash_note = nullptr;

// Uses bare open, write and close on text that is already complete, because a signal handler must
// not allocate or touch streams. The watchdog and the sanitizer callback come through here too.
void write_crash_note() {
  if (!crash_note) return;
  const int fd = ::open(crash_note->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* p = crash_note->text.data();
  std::size_t left = crash_note->text.size();
  // write() may take only part of the text, so the loop goes on from where it stopped and gives up
  // on an error.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
  static const char line[] = "monkey: the run crashed; its script is written out\n";
  [[maybe_unused]] const ssize_t ignored = ::write(2, line, sizeof line - 1);
}

// Putting the default action back and raising the signal again lets the process still die of the
// same signal, so whoever started it sees a crash and not a normal exit.
extern "C" void on_fatal_signal(int signal) {
  write_crash_note();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Nine significant digits are enough to read back exactly the same float (0.1f becomes
// 0.100000001), so a replay presses the very same points.
std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

class Monkey {
 public:
  // The multiplication moves neighbouring seeds far apart, and the 1 keeps seed 0 from starting
  // the generator at 0.
  explicit Monkey(const Options& options)
      : options_(options), random_(options.seed * 0x9E3779B97F4A7C15ull + 1) {
    // The folder is fixed at the start. The name depends on the seed alone, so a later failure
    // with the same seed replaces the file.
    script_path_ = (std::filesystem::current_path() /
                    ("monkey-failure-seed-" + std::to_string(options.seed) + ".script"))
                       .string();
    crash_.path = script_path_;
  }

  // The note is set before the handlers that read it, and cleared before this object can go away.
  // done_ must be set before the join, or the watchdog would never leave its loop.
  int run() {
    crash_note = &crash_;
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, on_fatal_signal);
#ifdef CASSEROLE_SANITIZER_DEATH_CALLBACK
    __sanitizer_set_death_callback(write_crash_note);
#endif
    std::thread watchdog([this] { watch(); });
    const int code = play();
    done_ = true;
    watchdog.join();
    crash_note = nullptr;
    return code;
  }

 private:
  // --- the run ------------------------------------------------------------------------------

  int play() {
    if (!launch(options_.scene.empty() ? 0 : std::atoi(options_.scene.c_str()))) return 1;
    const long long total = options_.monkey;
    while (events_ < total) {
      // A chance of 1 in 2000 on each pass, once the launch has had more than 200 events. A jump
      // is not counted as an event, and the new launch starts that count of 200 again.
      if (pick(2000) == 0 && events_ - segment_first_ > 200) {
        // A jump: first the scene must still be one the player can finish.
        if (!finishable()) return 1;
        if (!launch(jump_targets[pick(std::size(jump_targets))])) return 1;
        continue;
      }
      ++events_;
      // Raised before the event runs, so the watchdog's time limit covers the event from its
      // start.
      ++progress_;
      if (!event()) return 1;
      // Set by send() when the game quit by itself. Unlike a jump, the next launch is always at
      // build index 0 and no scene has to be finished first.
      if (quit_) {
        quit_ = false;
        if (!launch(0)) return 1;
      }
    }
    if (!finishable()) return 1;
    std::cout << "monkey: " << total << " events survived across " << launches_
              << " launches (seed " << options_.seed << "); scenes reached:";
    for (int scene : reached_) std::cout << " " << scene;
    std::cout << "\n";
    return 0;
  }

  /// A fresh launch at `scene`, as a fresh process has it.
  bool launch(int scene) {
    // The old session is destroyed first: make_unique below would otherwise build the new one
    // while the old still lived, and the game's shared state would be reset under it.
    session_.reset();
    game::GameManager::reset_for_new_run();
    Options o = options_;
    o.headless = true;
    o.autoplay = false;
    // No file is meant: make_ads takes a script that is not empty, like headless, as a run nobody
    // plays by hand, and lets the simulated viewer close the adverts.
    o.script = "(monkey)";
    o.prefs.clear();  // a preference folder of its own: the launch is a first launch
    o.scene = std::to_string(scene);
    session_ = std::make_unique<Session>(o);
    ++launches_;
    segment_scene_ = scene;
    segment_first_ = events_;
    commands_.clear();
    state_ = {};
    fingers_.clear();
    mouse_held_ = false;
    presses_.clear();
    log_seen_ = 0;
    // Comes after the segment's fields are set and the commands cleared, because the header is
    // made from them, and before start(), so that a crash while starting is reported for this
    // launch.
    update_crash_note();
    if (auto code = session_->start()) {
      return fault("the game could not start at build index " + std::to_string(scene) + " (exit " +
                   std::to_string(*code) + ")");
    }
    // The game's log is kept (and looked at) but not printed: a long run would print millions of
    // lines.
    session_->engine().log().set_sink({});
    return true;
  }

  /// Runs driver commands as a script would; false after a fault.
  bool send(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    std::istringstream in(text);
    std::vector<Command> commands;
    if (auto wrong = read_script(in, commands)) {
      return fault("the monkey made a line the driver refuses: " + *wrong);
    }
    // Recorded before they run, so that the lines that cause a fault are in its script.
    for (const auto& l : lines) commands_.push_back(l);
    crash_.text += text;  // kept whole all along: a crash has no time to put it together
    // state_ outlives the call, so the separate batches carry on from each other as one long
    // script would.
    const int code = run_script(*session_, commands, &state_);
    if (code == exit_code::app_quit) {
      quit_ = true;  // the exit dialog's yes: the player launches again
      return true;
    }
    if (code != exit_code::ok) {
      std::string why = "the game stopped with exit code " + std::to_string(code);
      for (const auto& line : session_->engine().log().lines()) {
        if (line.level == engine::LogLevel::error) why += ": " + line.text;
      }
      return fault(why);
    }
    return check();
  }

  // --- the events ---------------------------------------------------------------------------

  bool event() {
    // Each limit's distance from the one before is that event's share in a hundred: a roll of 45
    // fails "< 40" and passes "< 52", so helpful() gets 12 of 100. A new event has to take its
    // share from the others.
    const int roll = pick(100);
    if (roll < 18) return tap_object();
    if (roll < 26) return tap_anywhere();
    if (roll < 40) return drag();
    if (roll < 52) return helpful();
    if (roll < 63) return fingers();
    if (roll < 66) return two_fingers_on_a_button();
    if (roll < 71) return send({"key back", frames(1, 8)});
    if (roll < 74) return send({"app background", frames(1, 20), "app foreground", frames(1, 4)});
    if (roll < 80) return odd_frames();
    if (roll < 88) return lift_all();
    return send({frames(1, 30)});
  }

  bool tap_object() {
    const auto at = on_an_object();
    if (pick(2) == 0) {
      return send({"pointer down " + xy(at), frames(1, 8), "pointer up", frames(1, 3)});
    }
    const int f = free_finger();
    // The finger lifts within the same batch, so it is never entered in fingers_.
    return send({"touch down " + std::to_string(f) + " " + xy(at), frames(1, 8),
                 "touch up " + std::to_string(f), frames(1, 3)});
  }

  bool tap_anywhere() {
    const engine::Vec2 at = anywhere();
    return send({"pointer down " + xy(at), frames(0, 3), "pointer up", frames(1, 3)});
  }

  bool drag() {
    const engine::Vec2 from = on_an_object();
    engine::Vec2 to = anywhere();
    const int steps = 1 + pick(20);
    std::vector<std::string> lines;
    const bool finger = pick(2) == 0;
    const int f = finger ? free_finger() : -1;
    const std::string id = std::to_string(f);
    lines.push_back(finger ? "touch down " + id + " " + xy(from) : "pointer down " + xy(from));
    lines.push_back("frames 1");
    // The points are evenly spaced and the last is the target itself: 4 steps from x 0 to x 8 go
    // through 2, 4, 6 and 8.
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const engine::Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
      lines.push_back(finger ? "touch move " + id + " " + xy(p) : "pointer move " + xy(p));
      lines.push_back("frames 1");
    }
    // Four drags in five let go; the fifth leaves the finger or the mouse button down until
    // lift_all().
    if (pick(5) > 0) {
      lines.push_back(finger ? "touch up " + id : "pointer up");
      lines.push_back(frames(1, 3));
    } else if (finger) {
      fingers_.insert(f);  // left on the screen for later events
    } else {
      mouse_held_ = true;
    }
    return send(lines);
  }

  /// What the scene asks for, so that the monkey gets on through the scenes.
  bool helpful() {
    engine::Engine& e = session_->engine();
    std::vector<std::string> choices;
    for (engine::SceneObject* o : e.objects()) {
      // The driver names objects by one word.
      if (!o->active_in_hierarchy() || !o->collider() ||
          o->name().find_first_of(" \t\"#") != std::string::npos) {
        continue;
      }
      if (auto* d = o->get_component<game::SceneDragController>(); d && d->enabled()) {
        if (auto zone = d->drop_zone()) {
          const engine::Vec2 c = zone->centre();
          choices.push_back("drag " + o->name() + " " + number(c.x) + " " + number(c.y) + " 0.4");
        }
      }
      // "exit_yes" is left out because it would end the launch and throw away the progress this
      // event is for; a random press can still hit it. An object that is both draggable and a
      // button gives two choices.
      if (auto* b = o->get_component<game::TouchButton>();
          b && b->is_active_and_enabled() && !b->TouchDown.empty() && o->name() != "exit_yes") {
        choices.push_back("tap " + o->name());
      }
    }
    if (choices.empty()) return send({frames(1, 20)});
    return send(
        {choices[static_cast<std::size_t>(pick(static_cast<int>(choices.size())))], frames(1, 30)});
  }

  /// Up to five fingers at once, landing, moving and leaving in any order, some swapped or
  /// cancelled within one frame.
  bool fingers() {
    std::vector<std::string> lines;
    const int count = 2 + pick(4);
    std::vector<int> down;
    for (int i = 0; i < count; ++i) {
      const int f = free_finger();
      if (f < 0) break;
      // Entered at once, so that the next free_finger() cannot return the same one.
      fingers_.insert(f);
      down.push_back(f);
      lines.push_back("touch down " + std::to_string(f) + " " +
                      xy(pick(2) ? on_an_object() : anywhere()));
      if (pick(2)) lines.push_back(frames(0, 2));
    }
    for (int round = pick(6); round > 0; --round) {
      for (int f : down) {
        if (pick(2)) lines.push_back("touch move " + std::to_string(f) + " " + xy(anywhere()));
      }
      lines.push_back(frames(1, 3));
    }
    // Leaving: each finger lifts or is cancelled; a new one may land in the same frame.
    while (!down.empty()) {
      const std::size_t k = static_cast<std::size_t>(pick(static_cast<int>(down.size())));
      const int f = down[k];
      down.erase(down.begin() + static_cast<std::ptrdiff_t>(k));
      // Removed before free_finger() is asked below, so the finger that has just left may land
      // again at once.
      fingers_.erase(f);
      lines.push_back((pick(4) == 0 ? "touch cancel " : "touch up ") + std::to_string(f));
      // Each pass takes one finger away and adds one only a third of the time, so the loop runs
      // out.
      if (pick(3) == 0) {
        const int g = free_finger();
        if (g >= 0) {
          lines.push_back("touch down " + std::to_string(g) + " " + xy(on_an_object()));
          fingers_.insert(g);
          down.push_back(g);
        }
      }
      if (pick(2)) lines.push_back(frames(1, 2));
    }
    // Lets the game see the last lift even when the loop added no frames after it.
    lines.push_back("frames 1");
    return send(lines);
  }

  /// Two fingers on one button: the first slides off and back while the second presses, and
  /// they lift in either order.
  bool two_fingers_on_a_button() {
    std::vector<engine::Vec2> buttons;
    for (engine::SceneObject* o : session_->engine().objects()) {
      auto* b = o->get_component<game::TouchButton>();
      if (!b || !b->is_active_and_enabled() || !o->collider() || o->name() == "exit_yes") continue;
      const engine::Vec3 c = o->collider_centre();
      if (std::fabs(c.x) < engine::Camera::envelope_half_width &&
          std::fabs(c.y) < engine::Camera::envelope_half_height) {
        buttons.push_back({c.x, c.y});
      }
    }
    const int a = free_finger();
    // Held only while the second finger is chosen, so that the two differ. Both lift within this
    // batch, so neither stays in fingers_.
    fingers_.insert(a);
    const int b = free_finger();
    fingers_.erase(a);
    if (buttons.empty() || a < 0 || b < 0) return send({frames(1, 4)});
    const engine::Vec2 at =
        buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))];
    const std::string fa = std::to_string(a);
    const std::string fb = std::to_string(b);
    // Four units to the right: a finger on a button at x 1.5 slides to 5.5 and back.
    const engine::Vec2 off{at.x + 4.0f, at.y};
    // A braced list is evaluated from left to right, so the random draws inside it keep their
    // order and a seed gives the same lines again.
    std::vector<std::string> lines = {"touch down " + fa + " " + xy(at),  frames(1, 6),
                                      "touch move " + fa + " " + xy(off), frames(1, 6),
                                      "touch move " + fa + " " + xy(at),  frames(0, 6),
                                      "touch down " + fb + " " + xy(at),  frames(1, 6)};
    if (pick(2)) {
      lines.insert(lines.end(), {"touch up " + fa, frames(0, 6), "touch up " + fb});
    } else {
      lines.insert(lines.end(), {"touch up " + fb, frames(0, 6), "touch up " + fa});
    }
    lines.push_back(frames(1, 30));
    return send(lines);
  }

  bool odd_frames() {
    static const char* const kinds[] = {"frame 0", "frame 0.3333", "frame 1", "frame 0.001"};
    std::vector<std::string> lines;
    for (int i = 1 + pick(4); i > 0; --i) lines.push_back(kinds[pick(4)]);
    return send(lines);
  }

  /// Lifts whatever the monkey left on the screen.
  bool lift_all() {
    // With nothing held this is only a wait of 1 to 4 frames.
    std::vector<std::string> lines;
    for (int f : fingers_) lines.push_back("touch up " + std::to_string(f));
    fingers_.clear();
    if (mouse_held_) lines.push_back("pointer up");
    mouse_held_ = false;
    lines.push_back(frames(1, 4));
    return send(lines);
  }

  // --- where to press -----------------------------------------------------------------------

  int pick(int n) {
    // Gives 0 to n - 1. n must be above 0, so callers test for an empty list first. A plain
    // remainder gives the same result with every standard library, which
    // std::uniform_int_distribution does not promise, and a seed's run depends on that.
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
  }
  float uniform(float a, float b) {
    // The shift leaves 24 bits, as many as a float holds exactly, and the division makes them a
    // share from 0 to just under 1. For -0.6 to 0.6, a draw of 8388608 is one half and lands at 0.
    return a + (b - a) * static_cast<float>(random_() >> 40) / static_cast<float>(1 << 24);
  }

  std::string frames(int least, int most) {
    // Both ends are included: frames(1, 8) is 1 + pick(8), so 1 to 8.
    return "frames " + std::to_string(least + pick(most - least + 1));
  }

  static std::string xy(engine::Vec2 p) {
    return number(p.x) + " " + number(p.y);
  }

  /// A point of the widest screen, and now and then one beyond it.
  engine::Vec2 anywhere() {
    // One point in ten is drawn from an area twice as wide and twice as high, and about three in
    // four of those fall outside the screen.
    const float reach = pick(10) == 0 ? 2.0f : 1.0f;
    return {
        uniform(-engine::Camera::envelope_half_width, engine::Camera::envelope_half_width) * reach,
        uniform(-engine::Camera::envelope_half_height, engine::Camera::envelope_half_height) *
            reach};
  }

  /// On or near an object the player can press (anywhere when there is none).
  engine::Vec2 on_an_object() {
    engine::Engine& e = session_->engine();
    std::vector<engine::Vec2> targets;
    for (engine::SceneObject* o : e.objects()) {
      if (!o->active_in_hierarchy() || !o->collider()) continue;
      const engine::Vec3 c = o->collider_centre();
      // NaN needs the isfinite test, since comparing it with 50 is false. Objects more than 50
      // units out are not worth a press.
      if (!std::isfinite(c.x) || !std::isfinite(c.y) || std::fabs(c.x) > 50 ||
          std::fabs(c.y) > 50) {
        continue;
      }
      targets.push_back({c.x, c.y});
    }
    if (targets.empty()) return anywhere();
    engine::Vec2 t = targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))];
    // One press in three is shifted by up to 0.6 units each way, to land near an edge or just
    // beside the object.
    if (pick(3) == 0) {
      t.x += uniform(-0.6f, 0.6f);
      t.y += uniform(-0.6f, 0.6f);
    }
    return t;
  }

  // Returns -1 with five fingers down, or when 20 tries all hit held ones (with four of the ten
  // down, about 1 in 90 million). The caller enters the finger in fingers_ itself if it is to stay
  // down.
  int free_finger() {
    if (fingers_.size() >= 5) return -1;
    for (int tries = 0; tries < 20; ++tries) {
      const int f = pick(10);
      if (!fingers_.count(f)) return f;
    }
    return -1;
  }

  // --- the checks ---------------------------------------------------------------------------

  bool check() {
    engine::Engine& e = session_->engine();
    reached_.insert(e.scene_index());
    const auto& lines = e.log().lines();
    // Goes on from the line where the last check stopped, so a long log is not read again after
    // each batch. launch() sets the place back to 0 for the new session's log.
    for (; log_seen_ < lines.size(); ++log_seen_) {
      if (lines[log_seen_].level == engine::LogLevel::error) {
        return fault("an error line: " + lines[log_seen_].text);
      }
    }
    for (engine::SceneObject* o : e.objects()) {
      const engine::Vec3 p = o->world_position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return fault("\"" + o->name() + "\" is at a position that is not a number");
      }
      const auto* b = o->get_component<game::TouchButton>();
      if (!b) continue;
      // When the last press of a button has ended, it rests at the scale it rests at, unless the
      // scene is scaling it.
      const engine::ObjectHandle h = o->handle();
      // The index fills the upper 32 bits and the generation the lower: index 3, generation 2
      // gives 12884901890. A new object in a reused slot so gets an entry of its own, which starts
      // at 0.
      int& before = presses_[static_cast<std::uint64_t>(h.index) << 32 | h.generation];
      const int now = b->presses_running();
      // Compared only at the check where the count falls to 0, because a button is rightly off its
      // resting scale during a press. One left at 0.95 that rests at 1 is off by 0.05, far over
      // the tolerance of 0.0001.
      if (before > 0 && now == 0 && !e.tweens().is_running(o->handle(), engine::TweenKind::scale)) {
        const engine::Vec3 s = o->local_scale();
        const engine::Vec3 r = b->resting_scale();
        if (std::fabs(s.x - r.x) > 1e-4f || std::fabs(s.y - r.y) > 1e-4f) {
          return fault("the button \"" + o->name() + "\" is left at scale " + number(s.x) +
                       " (it rests at " + number(r.x) + ")");
        }
      }
      before = now;
    }
    return true;
  }

  /// After the monkey, the built-in player must still finish the scene it is in.
  bool finishable() {
    const int scene = session_->engine().scene_index();
    // A scene outside the build table has no index to complete, so there is nothing to test.
    if (scene < 0) return true;
    // Fingers the monkey left down would otherwise get in the way of the built-in player.
    lift_all_now();
    // Each action of the player counts as progress; without that, a long scene could look like a
    // hung frame to the watchdog.
    const int code = run_autoplay(*session_, scene, [this](const AutoplayAction&) { ++progress_; });
    if (code == exit_code::ok || code == exit_code::app_quit) return true;
    // The built-in player's own input is not in commands_, so the header has to add --autoplay for
    // the replay to reach this fault.
    finish_fault_ = true;
    return fault("the built-in player cannot finish scene " + std::to_string(scene) +
                 " after the monkey (exit " + std::to_string(code) + ")");
  }

  void lift_all_now() {
    // Keeps needless lines out of the recorded script.
    if (fingers_.empty() && !mouse_held_) return;
    lift_all();
  }

  // --- the report ---------------------------------------------------------------------------

  std::string script(const std::string& reason) const {
    // segment_first_ counts the events done before the launch, so 200 of them means that this
    // script begins with event 201.
    std::string out = "# The monkey (seed " + std::to_string(options_.seed) + "), from event " +
                      std::to_string(segment_first_ + 1) + " of a launch at build index " +
                      std::to_string(segment_scene_) + ": " + reason + "\n";
    out += "# Replay: casserole --headless --script FILE" +
           std::string(finish_fault_ ? " --autoplay" : "") + " (with the args below)\n";
    // Gives the launch's own scene, which after a jump is not the one from the command line.
    // Assets, adverts and network appear only when they were set.
    out += "# args: --scene " + std::to_string(segment_scene_) + " --seed " +
           std::to_string(options_.seed) + " --width " + std::to_string(options_.width) +
           " --height " + std::to_string(options_.height) +
           (options_.assets.empty() ? "" : " --assets " + options_.assets) +
           (options_.ads.empty() ? "" : " --ads " + options_.ads) +
           (options_.network.empty() ? "" : " --network " + options_.network) + "\n";
    for (const auto& c : commands_) out += c + "\n";
    return out;
  }

  // Written in advance, with a reason that fits any crash, because the handler cannot build text.
  // send() then adds its lines at the end.
  void update_crash_note() {
    crash_.text = script("it crashed, or a sanitizer stopped it, in the last lines");
  }

  // Always returns false, so that a caller can return it directly and play() ends with exit code
  // 1.
  bool fault(const std::string& reason) {
    std::cerr << "monkey: fault after " << events_ << " events (seed " << options_.seed
              << "): " << reason << "\n";
    std::ofstream out(script_path_);
    out << script(reason);
    std::cerr << "monkey: the run since its last launch is written to " << script_path_ << "\n";
    return false;
  }

  // Runs on its own thread and looks five times a second. It measures by the steady clock, so a
  // change of the system's time cannot set it off.
  void watch() {
    long long seen = progress_;
    auto since = std::chrono::steady_clock::now();
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (progress_ != seen) {
        seen = progress_;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(stuck_seconds)) {
        crash_.text = script("a frame did not return within " + std::to_string(stuck_seconds) +
                             " s, in the last lines");
        write_crash_note();
        std::cerr << "monkey: a frame did not return (seed " << options_.seed << ")\n";
        // Ends the process without destructors or a join: the main thread is stuck in a frame and
        // would never come back to do either.
        std::_Exit(1);
      }
    }
  }

  Options options_;
  std::mt19937_64 random_;
  std::string script_path_;
  CrashNote crash_;
  std::unique_ptr<Session> session_;
  ScriptState state_;
  // The driver lines since the last launch, in the order they ran.
  std::vector<std::string> commands_;
  // Fingers still down from earlier events; free_finger() does not hand them out again.
  std::set<int> fingers_;
  std::set<int> reached_;
  bool mouse_held_ = false;
  std::map<std::uint64_t, int> presses_;  ///< presses running, by object handle
  std::size_t log_seen_ = 0;
  long long events_ = 0;
  long long segment_first_ = 0;
  int segment_scene_ = 0;
  int launches_ = 0;
  bool quit_ = false;
  bool finish_fault_ = false;
  // Atomic, like done_, because the watchdog thread reads both while the main thread writes them.
  std::atomic<long long> progress_{0};
  std::atomic<bool> done_{false};
};

}  // namespace

// Returns 0 when every event was survived and 1 after a fault; a hung frame or a crash ends the
// process before this returns.
int run_monkey(const Options& options) {
  return Monkey(options).run();
}

}  // namespace app
