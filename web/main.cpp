// The game on a web page: one session, a frame for each of the browser's animation frames, the
// preferences kept in the browser's local storage. The page's test hook reads the game through
// casserole_dump and casserole_next_move.

#include <emscripten/emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/inspect.h"
#include "app/next_move.h"
#include "app/session.h"
#include "engine/ads/sdk.h"
#include "engine/platform/ad_layout.h"
#include "engine/platform/web/web_bridge.h"
#include "engine/scene/engine.h"

namespace {

constexpr const char* preferences_file = "/preferences/preferences.json";

/// The page runs one game for as long as it is open.
std::unique_ptr<app::Session> game;
/// The last answer handed to the page, kept until the next one.
std::string answer;

void stop(int code) {
  emscripten_cancel_main_loop();
  EM_ASM(
      {
        if (Module['onStop']) Module['onStop']($0);
      },
      code);
}

void frame() {
  game->frame();
  if (auto code = game->stop_code()) stop(*code);
}

}  // namespace

extern "C" {

/// The automation driver's `dump` of every object: its header line, then one line an object.
EMSCRIPTEN_KEEPALIVE const char* casserole_dump() {
  if (!game) return "";
  engine::Engine& e = game->engine();
  std::ostringstream out;
  out << app::dump_header(e) << "\n";
  for (engine::SceneObject* o : e.objects()) out << app::dump_object(e, *o) << "\n";
  answer = out.str();
  return answer.c_str();
}

/// What a player who only wants to cook does next (closing an advert that covers the game, else
/// the built-in player's move), in canvas pixels, as JSON: {"scene": the build index it is made in,
/// "kind": "tap" or "drag", "name", "from": [x, y], "to": [x, y]}; "null" when nothing is asked
/// for.
EMSCRIPTEN_KEEPALIVE const char* casserole_next_move() {
  if (!game) return "null";
  engine::Engine& e = game->engine();
  nlohmann::json j;
  using engine::ads::AdDisplay;
  const AdDisplay display = e.ads() ? e.ads()->display() : AdDisplay{};
  if (display.fullscreen != AdDisplay::Fullscreen::none) {
    // A full-screen advert covers the game: the move is to close it.
    const engine::AdCloseButton close =
        engine::ad_close_button(e.camera().screen_width(), e.camera().screen_height());
    j["scene"] = e.scene_index();
    j["kind"] = "tap";
    j["name"] = "advert close button";
    j["from"] = j["to"] = {close.centre.x, close.centre.y};
    answer = j.dump();
    return answer.c_str();
  }
  const std::optional<app::Move> move = app::next_move(e);
  if (!move) return "null";
  const engine::Vec2 from = e.camera().world_to_screen(move->press);
  engine::Vec2 to = from;
  if (move->kind == app::Move::Kind::drag) {
    // The finger keeps its grip on the item while the item's own position goes to the target.
    const engine::SceneObject* o = e.get(move->object);
    const engine::Vec3 grip = o ? move->press - o->world_position() : engine::Vec3{};
    to = e.camera().world_to_screen({move->target.x + grip.x, move->target.y + grip.y, 0.0f});
  }
  j["scene"] = e.scene_index();
  j["kind"] = move->kind == app::Move::Kind::drag ? "drag" : "tap";
  j["name"] = move->name;
  j["from"] = {from.x, from.y};
  j["to"] = {to.x, to.y};
  answer = j.dump();
  return answer.c_str();
}
}

int main() {
  app::Options options;
  options.assets = "assets";
  options.prefs = "/preferences";
  cas_keep_file(preferences_file);
  game = std::make_unique<app::Session>(options);
  if (auto code = game->start()) {
    stop(*code);
    return *code;
  }
  // The menu's pictures start decoding before its first frame.
  game->frontend().prepare_scene(game->engine());
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
