/*
 * Translates the window's live input into driver commands. `open` comes first, then each engine
 * frame is wrapped by `frame` before it and `after_frame` behind it. `frame` writes changes of
 * network, background and adverts, then newly queued events, then the frame's length, and rewrites
 * the queued positions and the length in place to match the script. The count left by
 * `after_frame` keeps an event that waits over several frames from being written twice.
 */
#include "app/recorder.h"

#include <algorithm>
#include <cstdio>

#include "app/options.h"
#include "engine/platform/frontend.h"
#include "engine/scene/engine.h"

namespace app {

namespace {

/// The longest frame the driver's `frame` takes; longer ones are capped by the engine anyway.
constexpr double longest_frame = 60.0;

// Nine significant digits are enough for a float to read back as exactly the same value.
std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

const char* network_name(engine::NetworkReachability r) {
  switch (r) {
    case engine::NetworkReachability::local_area:
      return "lan";
    case engine::NetworkReachability::carrier_data:
      return "carrier";
    case engine::NetworkReachability::not_reachable:
      return "none";
  }
  // Reached only by a value outside the enumerators.
  return "lan";
}

}  // namespace

bool InputRecorder::open(const std::string& file, const Options& options, std::string& error) {
  file_ = file;
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + file;
    return false;
  }
  out_ << "# What a player did in a window, frame by frame, recorded by casserole --record.\n"
       << "# Replay it headless: casserole --headless --script FILE, with the arguments below.\n";
  std::string args = "--seed " + std::to_string(options.seed);
  if (options.scene != "0") args += " --scene " + options.scene;
  if (!options.assets.empty()) args += " --assets " + options.assets;
  // A person closes full-screen adverts in a window; the replay leaves that to the script too.
  args += " --ads " + (options.ads.empty() ? std::string() : options.ads + ",") + "viewer=0";
  // Kept until the first frame, when the screen size and network state that complete the "# args:"
  // line are read.
  header_args_ = args;
  return true;
}

// After a failed write the later lines are dropped and the session goes on. Positions and frame
// lengths are still rounded, since callers do that before calling this.
void InputRecorder::line(const std::string& text) {
  if (failed_) return;
  out_ << text << '\n';
  if (!out_) failed_ = true;
}

std::string InputRecorder::place(engine::Engine& engine, engine::Vec2& px) {
  // The world point as the script writes it, and the pixel the replay makes of it: the window
  // goes on with that same pixel.
  const engine::Vec3 w = engine.camera().screen_to_world(px, 0.0f);
  px = engine.camera().world_to_screen({w.x, w.y, 0.0f});
  return number(w.x) + " " + number(w.y);
}

void InputRecorder::frame(engine::Engine& engine, engine::Frontend& frontend, double& seconds) {
  if (!started_) {
    started_ = true;
    // Stored before the comparison below, so the first frame does not repeat as a command the
    // network already named in the arguments.
    network_ = frontend.network();
    line("# args: " + header_args_ + " --width " + std::to_string(engine.camera().screen_width()) +
         " --height " + std::to_string(engine.camera().screen_height()) + " --network " +
         network_name(*network_));
  }
  if (const auto now = frontend.network(); now != network_) {
    network_ = now;
    line(std::string("network ") + network_name(now));
  }
  if (frontend.in_background() != background_) {
    background_ = frontend.in_background();
    line(background_ ? "app background" : "app foreground");
  }
  // The frontend keeps a running total, so this catches up one line per close: going from 2 to 4
  // writes two lines.
  for (; advert_closes_ < frontend.advert_closes(); ++advert_closes_) line("advert close");

  std::vector<engine::InputEvent>& queued = engine.input().queued();
  using Kind = engine::InputEvent::Kind;
  // Skips events written in an earlier frame. With 2 left over and 5 queued, indices 2 to 4 are
  // written; the minimum keeps the start within a queue that has shrunk.
  for (std::size_t i = std::min(left_over_, queued.size()); i < queued.size(); ++i) {
    engine::InputEvent& e = queued[i];
    const std::string id = std::to_string(e.finger);
    switch (e.kind) {
      case Kind::mouse_down:
        line("pointer down " + place(engine, e.position));
        pointer_ = e.position;
        break;
      case Kind::mouse_move:
        line("pointer move " + place(engine, e.position));
        pointer_ = e.position;
        break;
      case Kind::mouse_up: {
        // The driver lifts the pointer where it was last put.
        const std::string at = place(engine, e.position);
        // "pointer up" carries no position, so a release elsewhere needs a move first. Both sides
        // have been through `place`, which makes the exact comparison meaningful.
        if (!pointer_ || pointer_->x != e.position.x || pointer_->y != e.position.y) {
          line("pointer move " + at);
        }
        line("pointer up");
        pointer_ = e.position;
        break;
      }
      case Kind::touch_down:
      case Kind::touch_move:
        line(std::string(e.kind == Kind::touch_down ? "touch down " : "touch move ") + id + " " +
             place(engine, e.position));
        fingers_[e.finger] = e.position;
        break;
      case Kind::touch_up:
      case Kind::touch_cancel: {
        const std::string at = place(engine, e.position);
        const auto last = fingers_.find(e.finger);
        // As with the pointer, the lift has no position of its own. A finger with no recorded
        // position also gets the move.
        if (last == fingers_.end() || last->second.x != e.position.x ||
            last->second.y != e.position.y) {
          line("touch move " + id + " " + at);
        }
        line(std::string(e.kind == Kind::touch_up ? "touch up " : "touch cancel ") + id);
        // Forgetting the finger keeps a later touch with the same id from being compared with this
        // old position.
        fingers_.erase(e.finger);
        break;
      }
      case Kind::back_down:
        line("key down back");
        break;
      case Kind::back_up:
        line("key up back");
        break;
    }
  }
  // The frame's length as the script keeps it, so that the replay's clock adds up the same.
  const float kept = static_cast<float>(std::clamp(seconds, 0.0, longest_frame));
  // The caller's value is replaced too: 0.1 becomes the float written as 0.100000001, 75 becomes
  // 60 and a negative length 0.
  seconds = static_cast<double>(kept);
  line("frame " + number(kept));
}

void InputRecorder::after_frame(engine::Engine& engine) {
  // Must be read after the engine has run, when only the events it did not consume remain at the
  // queue's front.
  left_over_ = engine.input().pending();
  out_.flush();
}

}  // namespace app
