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

// Buttons that close a panel someone else opened (the exit dialog, the settings, the privacy
// view): pressed first, since the panel covers what the player wants.
constexpr std::array<std::string_view, 3> closes_a_panel{"exit_no", "settings_close", "privacy_ok"};

/// Whether a press on the middle of the object's collider reaches it: nothing lies in front of it
/// (a panel over it), by the button's own measure of what covers it.
bool in_front(engine::Engine& e, const SceneObject& o) {
  const engine::Ray ray = e.camera().ray_through(e.camera().world_to_screen(o.collider_centre()));
  const std::optional<float> own = e.raycast_object(ray, o);
  if (!own) return false;
  for (const engine::Engine::Hit& hit : e.raycast_all(ray, *own)) {
    if (hit.object != &o && hit.distance < *own - 0.01f) return false;
  }
  return true;
}

template <class Names>
bool named(const SceneObject& o, const Names& names) {
  return std::find(names.begin(), names.end(), o.name()) != names.end();
}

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
    if (!o->collider() || !o->active_in_hierarchy()) continue;
    auto* drag = o->get_component<game::SceneDragController>();
    if (!drag || !drag->enabled()) continue;
    auto zone = drag->drop_zone();
    if (!zone) continue;
    return Move{Move::Kind::drag, o->handle(), o->name(), o->collider_centre(), zone->centre()};
  }
  // Otherwise a button that asks to be pressed and that a press can reach: consent first, when
  // asked; then the way out of a panel in the way; then whatever else asks.
  SceneObject* best = nullptr;
  SceneObject* closer = nullptr;
  for (SceneObject* o : e.objects()) {
    if (!o->collider()) continue;  // the cheapest test first: most objects take no presses
    auto* b = o->get_component<game::TouchButton>();
    if (!b || !b->is_active_and_enabled() || b->TouchDown.empty() || b->buttonDown) continue;
    if (!shows(*o) || !on_screen(e, o->world_position())) continue;
    if (!in_front(e, *o)) continue;
    if (named(*o, closes_a_panel) && !closer) closer = o;
    if (named(*o, never_pressed)) continue;
    if (o->name() == "accept") {
      best = o;
      break;
    }
    if (!best) best = o;
  }
  if (closer && (!best || best->name() != "accept")) best = closer;
  if (!best) return std::nullopt;
  return Move{Move::Kind::tap, best->handle(), best->name(), best->collider_centre(), {}};
}

}  // namespace app
