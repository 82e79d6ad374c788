/*
 * Turns a text script into checked commands and plays them against a running game. read_script
 * splits and checks the lines, stopping at the first wrong one, but keeps the arguments as text
 * and drops the numbers it parsed. run_script parses those words again and ignores the parse
 * results, so it needs commands that read_script has accepted, and the two must change together.
 * Pointer, touch and key events are only queued; they reach the game when frames run, and
 * ScriptState remembers the positions in between. A stop code from the session ends the run and
 * becomes its result.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>

#include "app/inspect.h"
#include "app/session.h"
#include "engine/ads/sdk.h"
#include "engine/core/platform_services.h"

namespace app {

namespace {

// std::stof stops at the first character it cannot use and throws when there is no number or it
// does not fit a float. Comparing `used` with the size refuses trailing text: "1.5x" uses 3 of 4
// characters and fails, though `out` already holds 1.5. The finite check refuses "inf" and "nan",
// which stof accepts.
bool parse_float(const std::string& s, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

/// The farthest a coordinate may lie from the middle of the design area, in world units: no screen
/// shows anything near it, and beyond it screen pixels lose their precision.
constexpr float max_coordinate = 1000.0f;
/// The longest wait a script may ask for: its frames must fit the driver's frame count.
constexpr int max_frames = std::numeric_limits<int>::max();
// 2147483647 / 60 is about 35791394.1 seconds; dividing by 60.0 rather than 60 keeps the fraction.
constexpr double max_seconds = max_frames / 60.0;
/// The longest single frame a script may ask for (the engine caps a frame's step at 1/3 s).
constexpr float max_frame_seconds = 60.0f;

/// A coordinate within reach: a finite number no farther than max_coordinate.
bool parse_coordinate(const std::string& s, float& out) {
  return parse_float(s, out) && std::fabs(out) <= max_coordinate;
}

/// Seconds a script may wait: not negative, and no more frames than the driver can count.
bool parse_seconds(const std::string& s, float& out) {
  // The comparison is made in double because the limit is not a float value: as a float it would
  // round up to 35791396, and that many seconds would pass although its frames overflow an int.
  return parse_float(s, out) && out >= 0.0f && static_cast<double>(out) <= max_seconds;
}

/// The word as a message shows it: characters that do not print are written as \xNN.
std::string visible(const std::string& word) {
  static const char* const hex = "0123456789abcdef";
  std::string out;
  for (const char ch : word) {
    // Without the cast, a byte of 0x80 or more could be negative where char is signed and would
    // count as a control character; this way UTF-8 text passes through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      // The two halves of the byte each pick one digit: a tab, 0x09, comes out as \x09.
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}

// from_chars throws nothing and takes neither leading blanks nor a plus sign, so "+5" fails. An
// overflow is reported in `ec`, and `p` short of the end means trailing text, as in "12x".
bool parse_int(const std::string& s, int& out) {
  const auto* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// The expected value stays text because its type is known only when the path is read: holds()
// takes it as a number, a bool or a string to match what it finds.
struct Predicate {
  std::string path;
  std::string op;
  std::string value;
};

// An operator added here also needs a branch in holds(): for numbers, one it does not name would
// fall through to the "~=" comparison.
const char* const ops[] = {"==", "!=", "<=", ">=", "~=", "<", ">"};

// Checks `count` before indexing, so `from` plus three words must lie inside `words` whenever
// `count` is 3. The value is not checked, since its type is not known yet. Returns the problem, or
// nullopt when the predicate is well formed.
std::optional<std::string> parse_predicate(const std::vector<std::string>& words, std::size_t from,
                                           std::size_t count, Predicate& out) {
  if (count != 3) return "expected PATH OP VALUE";
  out.path = words[from];
  out.op = words[from + 1];
  out.value = words[from + 2];
  bool op_ok = false;
  for (const char* o : ops) op_ok = op_ok || out.op == o;
  if (!op_ok) return "unknown operator \"" + out.op + "\"";
  std::string why;
  if (!known_path(out.path, why)) return why;
  return std::nullopt;
}

/// Whether the predicate holds; `actual` gets the value seen.
bool holds(engine::Engine& engine, const Predicate& p, std::string& actual) {
  const auto v = read_path(engine, p.path);
  // A path that cannot be read fails the predicate under every operator, "!=" included.
  if (!v) {
    actual = "missing";
    return false;
  }
  actual = value_text(*v);
  if (const double* d = std::get_if<double>(&*v)) {
    float want = 0;
    // A number compared with text that is no number is simply different: "!=" holds and the other
    // operators fail.
    if (!parse_float(p.value, want)) return p.op == "!=";
    // The expected value went through float, so "0.1" becomes about 0.1000000015 here; the
    // tolerance below absorbs that difference.
    const double w = want;
    // Values within a millionth count as equal for every operator: game time is a sum of 1/60 s
    // frames and positions are floats, so `time >= 0.5` must hold on the 30th frame.
    constexpr double same = 1e-6;
    const bool equal = std::fabs(*d - w) < same;
    if (p.op == "==") return equal;
    if (p.op == "!=") return !equal;
    // The strict operators must exclude near-equal values, or "<" and "==" could both hold:
    // 0.4999999 is not < 0.5, but it is <= 0.5.
    if (p.op == "<") return *d < w && !equal;
    if (p.op == "<=") return *d < w || equal;
    if (p.op == ">") return *d > w && !equal;
    if (p.op == ">=") return *d > w || equal;
    // Only "~=" is left here, because parse_predicate lets no other operator through. It is the
    // looser match: 2.0005 ~= 2 holds while 2.0005 == 2 does not.
    return std::fabs(*d - w) <= 0.001;
  }
  if (const bool* b = std::get_if<bool>(&*v)) {
    if (p.value != "true" && p.value != "false") return p.op == "!=";
    const bool want = p.value == "true";
    // Bools and strings have no order here: "~=" means the same as "==", and the four ordering
    // operators are false.
    if (p.op == "==" || p.op == "~=") return *b == want;
    if (p.op == "!=") return *b != want;
    return false;
  }
  const std::string& s = std::get<std::string>(*v);
  if (p.op == "==" || p.op == "~=") return s == p.value;
  if (p.op == "!=") return s != p.value;
  return false;
}

// Places the point on the plane z = 0 and converts it with the camera as it stands at the call, so
// the pixels go stale if the camera moves later.
engine::Vec2 screen_of(Session& s, float x, float y) {
  return s.engine().camera().world_to_screen({x, y, 0});
}

/// The command's arguments as the script wrote them (quotes kept), without the last `drop_last`
/// words: what a failure message repeats.
std::string written_arguments(const Command& c, int drop_last = 0) {
  std::string text = c.text;
  auto trim = [&text] {
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    // Text of blanks only must be handled apart: find gives npos for it, and substr would throw on
    // that start.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  };
  trim();
  // Cuts the command word off the front, so "expect time >= 0.5" leaves "time >= 0.5". The min
  // keeps substr from throwing on a text shorter than the name.
  text = text.substr(std::min(text.size(), c.name.size()));
  trim();
  // Each round cuts at the last blank: for wait_until, "time >= 0.5 2" with one word dropped gives
  // "time >= 0.5".
  for (int i = 0; i < drop_last; ++i) {
    const auto space = text.find_last_of(" \t");
    text = space == std::string::npos ? std::string() : text.substr(0, space);
    trim();
  }
  return text;
}

// Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, while 0.008 s is 0.48 and gives
// 0. The clamp comes before the cast because converting a double outside int's range is undefined.
int frames_for(float seconds) {
  const double frames = std::round(static_cast<double>(seconds) * 60.0);
  return static_cast<int>(std::clamp(frames, 0.0, static_cast<double>(max_frames)));
}

}  // namespace

bool split_words(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  std::string word;
  bool in_quote = false;
  // Says that a word has begun even if it has no characters yet; this is how "" yields an empty
  // argument while a run of blanks yields nothing.
  bool have = false;
  for (char ch : line) {
    if (in_quote) {
      if (ch == '"') {
        in_quote = false;
      } else {
        word += ch;
      }
    } else if (ch == '"') {
      // A quote does not end the word before it, so a"b c"d is the single word ab cd. There is no
      // escape, so a word cannot contain a double quote.
      in_quote = true;
      have = true;
    } else if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (have) out.push_back(word);
      word.clear();
      have = false;
    } else {
      word += ch;
      have = true;
    }
  }
  if (in_quote) return false;
  if (have) out.push_back(word);
  return true;
}

// Appends to `out` without clearing it; after a wrong line, the commands from the lines before it
// are still there. The numbers parsed below serve only for checking.
std::optional<std::string> read_script(std::istream& in, std::vector<Command>& out) {
  static const std::string too_far = "a coordinate is beyond " +
                                     std::to_string(static_cast<int>(max_coordinate)) +
                                     " world units, where no screen reaches";
  static const std::string too_long = "more seconds than the driver can count in frames (at most " +
                                      std::to_string(static_cast<long long>(max_seconds)) + ")";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in a message matches the line in an
    // editor.
    ++number;
    // A script saved by an editor that writes a byte-order mark.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::vector<std::string> words;
    const auto first = line.find_first_not_of(" \t\r");
    // Only a # that comes first makes a comment; later in a line it is part of a word.
    if (first == std::string::npos || line[first] == '#') continue;
    auto wrong = [&](const std::string& why) {
      return std::to_string(number) + ": " + why + ": " + visible(line);
    };
    if (!split_words(line, words)) return wrong("a quote is not closed");
    // words[0] exists because the line has a character that is not blank. A line starting with ""
    // gives an empty name, which ends up as an unknown command.
    Command c{number, line, words[0], {words.begin() + 1, words.end()}};
    const auto& a = c.args;
    float f = 0;
    int n = 0;
    Predicate p;
    const std::string& w = c.name;
    if (w == "wait") {
      // The form is checked before the range so that each mistake gets its own message: "wait abc"
      // shows the usage, "wait 1e9" says it is too long.
      if (a.size() != 1 || !parse_float(a[0], f) || f < 0) return wrong("expected wait SECONDS");
      if (!parse_seconds(a[0], f)) return wrong(too_long);
    } else if (w == "frames") {
      if (a.size() != 1 || !parse_int(a[0], n) || n < 0) return wrong("expected frames N");
    } else if (w == "tap") {
      if (a.size() != 1) return wrong("expected tap NAME");
    } else if (w == "drag") {
      // The size tests come first because the later terms index the arguments. `f` is reused, so f
      // < 0 tests the seconds, the last value parsed.
      if (a.size() < 3 || a.size() > 4 || !parse_float(a[1], f) || !parse_float(a[2], f) ||
          (a.size() == 4 && (!parse_float(a[3], f) || f < 0))) {
        return wrong("expected drag NAME X Y [SECONDS]");
      }
      if (!parse_coordinate(a[1], f) || !parse_coordinate(a[2], f)) return wrong(too_far);
      if (a.size() == 4 && !parse_seconds(a[3], f)) return wrong(too_long);
    } else if (w == "pointer") {
      const bool xy = a.size() == 3 && (a[0] == "down" || a[0] == "move") && parse_float(a[1], f) &&
                      parse_float(a[2], f);
      if (!xy && !(a.size() == 1 && a[0] == "up")) {
        return wrong("expected pointer down X Y, pointer move X Y or pointer up");
      }
      if (xy && (!parse_coordinate(a[1], f) || !parse_coordinate(a[2], f))) return wrong(too_far);
    } else if (w == "touch") {
      const bool xy = a.size() == 4 && (a[0] == "down" || a[0] == "move") && parse_int(a[1], n) &&
                      parse_float(a[2], f) && parse_float(a[3], f);
      const bool ends = a.size() == 2 && (a[0] == "up" || a[0] == "cancel") && parse_int(a[1], n);
      if (!xy && !ends) {
        return wrong(
            "expected touch down ID X Y, touch move ID X Y, touch up ID or touch cancel ID");
      }
      if (xy && (!parse_coordinate(a[2], f) || !parse_coordinate(a[3], f))) return wrong(too_far);
    } else if (w == "key") {
      const bool ok = (a.size() == 2 && (a[0] == "down" || a[0] == "up") && a[1] == "back") ||
                      (a.size() == 1 && a[0] == "back");
      if (!ok) return wrong("expected key down back, key up back or key back");
    } else if (w == "expect") {
      if (auto why = parse_predicate(a, 0, a.size(), p)) return wrong(*why);
    } else if (w == "wait_until") {
      if (a.size() != 4) return wrong("expected wait_until PATH OP VALUE SECONDS");
      // Passes 3 rather than the four words present, as the last one is the time limit and not
      // part of the predicate.
      if (auto why = parse_predicate(a, 0, 3, p)) return wrong(*why);
      if (!parse_float(a[3], f) || f < 0) return wrong("expected SECONDS after the predicate");
      if (!parse_seconds(a[3], f)) return wrong(too_long);
    } else if (w == "expect_log" || w == "expect_no_log") {
      if (a.size() != 1) return wrong("expected " + w + " \"TEXT\"");
    } else if (w == "dump") {
      // any names
    } else if (w == "screenshot") {
      if (a.size() != 1) return wrong("expected screenshot FILE");
    } else if (w == "quit") {
      if (!a.empty()) return wrong("quit takes no arguments");
    } else if (w == "frame") {
      if (a.size() != 1 || !parse_float(a[0], f) || f < 0 || f > max_frame_seconds) {
        return wrong("expected frame SECONDS (0 to 60)");
      }
    } else if (w == "app") {
      if (a.size() != 1 || (a[0] != "background" && a[0] != "foreground")) {
        return wrong("expected app background or app foreground");
      }
    } else if (w == "advert") {
      if (a.size() != 1 || a[0] != "close") return wrong("expected advert close");
    } else if (w == "network") {
      if (a.size() != 1 || (a[0] != "lan" && a[0] != "carrier" && a[0] != "none")) {
        return wrong("expected network lan, network carrier or network none");
      }
    } else {
      return wrong("unknown command \"" + visible(w) + "\"");
    }
    // `a` and `w` refer into `c`, so nothing may use them after this move.
    out.push_back(std::move(c));
  }
  return std::nullopt;
}

int run_script(Session& s, const std::vector<Command>& commands, ScriptState* state) {
  engine::Engine& e = s.engine();
  // Runs one frame; false when the game has stopped (quit, broken scene).
  auto step = [&]() {
    s.frame();
    return !s.stop_code();
  };
  auto run_frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (!step()) return false;
    }
    return true;
  };
  // Returns the exit code so that a command can report and leave with one `return fail(...)`.
  auto fail = [&](const Command& c, const std::string& what, const std::string& actual) {
    std::cerr << "expect failed: " << c.line << ": " << what << " (actual " << actual << ")\n";
    return exit_code::expectation_failed;
  };
  using Kind = engine::InputEvent::Kind;
  ScriptState own_state;
  // With no state from the caller, positions last for this call only; otherwise they are written
  // straight into the caller's state.
  ScriptState& st = state ? *state : own_state;
  std::optional<engine::Vec2>& pointer_at = st.pointer_at;
  std::map<int, engine::Vec2>& finger_at = st.finger_at;
  // Records mouse positions at queueing time, since the engine may not know them until a frame
  // runs. Finger positions are kept by the touch command itself.
  auto queue = [&](Kind kind, engine::Vec2 px, int finger = 0) {
    if (kind == Kind::mouse_down || kind == Kind::mouse_move || kind == Kind::mouse_up) {
      pointer_at = px;
    }
    e.input().queue(engine::InputEvent{kind, finger, px});
  };

  for (const Command& c : commands) {
    if (auto code = s.stop_code()) return *code;
    const auto& a = c.args;
    const std::string& w = c.name;
    if (w == "wait") {
      float seconds = 0;
      parse_float(a[0], seconds);
      // The result can be ignored: if the game stopped, the check at the top of the loop or after
      // it returns the code.
      run_frames(frames_for(seconds));
    } else if (w == "frames") {
      int n = 0;
      parse_int(a[0], n);
      run_frames(n);
    } else if (w == "tap") {
      engine::SceneObject* o = e.find(a[0]);
      if (!o) return fail(c, "tap " + a[0], "no active object named " + a[0]);
      const engine::Vec3 p = o->collider_centre();
      // The pixels are worked out once, before frames run, so press and release hit the same spot
      // even if the object moves or goes away meanwhile.
      const engine::Vec2 px = screen_of(s, p.x, p.y);
      queue(Kind::mouse_down, px);
      // Holding for six frames puts press and release in different frames. The break leaves the
      // command loop, and the stop code is returned after it.
      if (!run_frames(6)) break;
      queue(Kind::mouse_up, px);
      run_frames(1);
    } else if (w == "drag") {
      engine::SceneObject* o = e.find(a[0]);
      if (!o) return fail(c, "drag " + a[0], "no active object named " + a[0]);
      float x = 0, y = 0, seconds = 0.5f;
      parse_float(a[1], x);
      parse_float(a[2], y);
      if (a.size() == 4) parse_float(a[3], seconds);
      const engine::Vec3 from = o->world_position();
      const engine::Vec3 press = o->collider_centre();
      // X and Y say where the object's origin should end, but the pointer presses the collider's
      // centre, so this offset is added to the whole path. With the origin at (1, 1), the centre
      // at (1, 1.5) and the target (4, 1), the pointer is released at (4, 1.5).
      const engine::Vec3 grip = press - from;
      queue(Kind::mouse_down, screen_of(s, press.x, press.y));
      if (!run_frames(1)) break;
      // At least one step, so a drag of 0 seconds still moves and the division by n below is
      // valid. The default 0.5 s gives 30 steps.
      const int n = std::max(1, frames_for(seconds));
      engine::Vec2 last = screen_of(s, press.x, press.y);
      for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float px = from.x + (x - from.x) * t + grip.x;
        const float py = from.y + (y - from.y) * t + grip.y;
        // Converted anew for each step, so the path stays right in world units if the camera moves
        // during the drag.
        last = screen_of(s, px, py);
        queue(Kind::mouse_move, last);
        if (!run_frames(1)) break;
      }
      queue(Kind::mouse_up, last);
      run_frames(1);
    } else if (w == "pointer") {
      if (a[0] == "up") {
        // No frame runs in this command, so a press queued just before may be unknown to the
        // engine; the script's own position comes first.
        queue(Kind::mouse_up, pointer_at.value_or(e.input().mouse_position()));
      } else {
        float x = 0, y = 0;
        parse_float(a[1], x);
        parse_float(a[2], y);
        queue(a[0] == "down" ? Kind::mouse_down : Kind::mouse_move, screen_of(s, x, y));
      }
    } else if (w == "touch") {
      int id = 0;
      parse_int(a[1], id);
      if (a[0] == "up" || a[0] == "cancel") {
        // Where the finger was last put, also when that has not been applied yet.
        const auto last = finger_at.find(id);
        const engine::Touch* t = e.input().touch(id);
        // A finger that neither the script nor the engine has placed is lifted at a default Vec2.
        const engine::Vec2 at =
            last != finger_at.end() ? last->second : (t ? t->position : engine::Vec2{});
        queue(a[0] == "up" ? Kind::touch_up : Kind::touch_cancel, at, id);
        // Forgets the finger so that a later touch with the same id does not inherit this
        // position.
        finger_at.erase(id);
      } else {
        float x = 0, y = 0;
        parse_float(a[2], x);
        parse_float(a[3], y);
        finger_at[id] = screen_of(s, x, y);
        queue(a[0] == "down" ? Kind::touch_down : Kind::touch_move, finger_at[id], id);
      }
    } else if (w == "frame") {
      float seconds = 0;
      parse_float(a[0], seconds);
      s.frame(static_cast<double>(seconds));
    } else if (w == "app") {
      s.frontend().set_background(a[0] == "background");
    } else if (w == "advert") {
      if (engine::ads::Sdk* sdk = e.ads()) sdk->close_fullscreen();
    } else if (w == "network") {
      // The last case stands for "none", the only other word read_script accepts.
      s.frontend().set_network(a[0] == "lan"       ? engine::NetworkReachability::local_area
                               : a[0] == "carrier" ? engine::NetworkReachability::carrier_data
                                                   : engine::NetworkReachability::not_reachable);
    } else if (w == "key") {
      if (a.size() == 1) {
        queue(Kind::back_down, {});
        // The frame separates press from release; the release itself waits for the next frame that
        // a later command runs.
        if (!run_frames(1)) break;
        queue(Kind::back_up, {});
      } else {
        queue(a[0] == "down" ? Kind::back_down : Kind::back_up, {});
      }
    } else if (w == "expect") {
      Predicate p{a[0], a[1], a[2]};
      std::string actual;
      if (!holds(e, p, actual)) return fail(c, written_arguments(c), actual);
    } else if (w == "wait_until") {
      Predicate p{a[0], a[1], a[2]};
      float seconds = 0;
      parse_float(a[3], seconds);
      const int limit = frames_for(seconds);
      std::string actual;
      // Tested before the first frame, so a condition that already holds costs no time, and a
      // limit of 0 seconds still gets one test. One second allows 60 frames and 61 tests.
      bool ok = holds(e, p, actual);
      for (int i = 0; i < limit && !ok; ++i) {
        if (!step()) break;
        ok = holds(e, p, actual);
      }
      // Comes before the failure report so that a game that stopped during the wait returns its
      // own code, not a failed expectation.
      if (auto code = s.stop_code()) return *code;
      if (!ok) return fail(c, written_arguments(c, 1), actual);
    } else if (w == "expect_log" || w == "expect_no_log") {
      const bool found = e.log().contains(a[0]);
      if (w == "expect_log" && !found)
        return fail(c, w + " " + written_arguments(c), "not written");
      if (w == "expect_no_log" && found) return fail(c, w + " " + written_arguments(c), "written");
    } else if (w == "dump") {
      std::cout << dump_header(e) << "\n";
      if (a.empty()) {
        for (engine::SceneObject* o : e.objects()) std::cout << dump_object(e, *o) << "\n";
      } else {
        for (const auto& name : a) {
          // A name that is not found prints nothing and does not fail the script.
          if (engine::SceneObject* o = e.find_any(name)) std::cout << dump_object(e, *o) << "\n";
        }
      }
    } else if (w == "screenshot") {
      std::string error;
      const std::string path = s.screenshot_path(a[0]);
      if (!s.frontend().screenshot(e, path, error)) {
        std::cerr << "error: " << c.line << ": screenshot " << path << ": " << error << "\n";
        // A screenshot that cannot be taken ends the script at once; later commands do not run.
        return exit_code::cannot_load;
      }
    } else if (w == "quit") {
      // Runs no further frame, so events still queued at this point are not applied by this call.
      return exit_code::ok;
    }
  }
  // The loop checks for a stop only before a command, so one caused by the last command, or one
  // that broke out of the loop, is caught here.
  if (auto code = s.stop_code()) return *code;
  return exit_code::ok;
}

}  // namespace app
