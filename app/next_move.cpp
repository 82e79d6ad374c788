#include "app/next_move.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/scene/engine.h"
#include "game/kit/drag.h"
#include "game/kit/touch_button.h"

namespace app {

namespace {

using engine::SceneObject;

// Buttons a player who only wants to cook never presses: the store, settings, privacy, the exit
// dialog, "Decline" (consent is given when asked), and the finale's (the player stops there).
constexpr std::array<std::string_view, 13> never_pressed{
    "rate",     "settings", "settings_close", "sound_on", "sound_off", "pp",  "privacy_ok",
    "exit_yes", "exit_no",  "exit_rate",      "decline",  "replay",    "home"};

}  // namespace

bool on_screen(engine::Engine& e, engine::Vec3 p) {
  const engine::Vec2 half = e.camera().visible_half_extent();
  return std::abs(p.x) < half.x && std::abs(p.y) < half.y;
}

bool shows(const SceneObject& o) {
  if (!o.active_in_hierarchy()) return false;
  const engine::Sprite* s = o.sprite();
  return !s || s->tint.a > 0.0f;
}

std::optional<Move> next_move(engine::Engine& e) {
  // First an item that can be dragged somewhere.
  for (SceneObject* o : e.objects()) {
    if (!o->active_in_hierarchy() || !o->collider()) continue;
    auto* drag = o->get_component<game::SceneDragController>();
    if (!drag || !drag->enabled()) continue;
    auto zone = drag->drop_zone();
    if (!zone) continue;
    return Move{Move::Kind::drag, o->handle(), o->name(), o->collider_centre(), zone->centre()};
  }
  // Otherwise a button that asks to be pressed.
  SceneObject* best = nullptr;
  for (SceneObject* o : e.objects()) {
    auto* b = o->get_component<game::TouchButton>();
    if (!b || !b->is_active_and_enabled() || b->TouchDown.empty() || b->buttonDown) continue;
    if (!shows(*o) || !o->collider() || !on_screen(e, o->world_position())) continue;
    if (std::find(never_pressed.begin(), never_pressed.end(), o->name()) != never_pressed.end()) {
      continue;
    }
    if (o->name() == "accept") {
      best = o;  // consent first, when asked
      break;
    }
    if (!best) best = o;
  }
  if (!best) return std::nullopt;
  return Move{Move::Kind::tap, best->handle(), best->name(), best->collider_centre(), {}};
}

}  // namespace app
