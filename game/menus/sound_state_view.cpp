/*
 * Polls the listener volume and redraws the two sound buttons only when its on/off state differs
 * from the one last shown.
 */
#include "game/menus/sound_state_view.h"

#include "engine/data/settings.h"
#include "engine/scene/engine.h"

namespace game {

namespace {

/// Draws the button and the labels under it at `alpha`.
void set_strength(engine::Engine& engine, engine::SceneObject& button, float alpha) {
  if (engine::Sprite* s = button.sprite()) s->tint.a = alpha;
  for (engine::ObjectHandle h : button.children()) {
    if (engine::SceneObject* child = engine.get(h); child && child->text()) {
      child->text()->color.a = alpha;
    }
  }
}

}  // namespace

void SoundStateView::read_settings(engine::Settings& s) {
  s.require("onButton");
  s.require("offButton");
  s.read("onButton", onButton);
  s.read("offButton", offButton);
  s.read("marker", marker);
}

void SoundStateView::update() {
  // Any volume above zero counts as on, so 0.3 gives 1 and 0.0 gives 0.
  const int on = engine().listener_volume() > 0.0f ? 1 : 0;
  if (on == shown_) return;
  engine::SceneObject* holds = (on ? onButton : offButton).get(engine());
  engine::SceneObject* other = (on ? offButton : onButton).get(engine());
  // Leaving before shown_ is set makes the next frame try again until both buttons are found.
  if (!holds || !other) return;
  shown_ = on;
  set_strength(engine(), *holds, 1.0f);
  set_strength(engine(), *other, dimmed_alpha);
  if (engine::SceneObject* ring = marker.get(engine())) {
    const engine::Vec3 at = holds->world_position();
    // The ring keeps its own z, which holds it behind the button.
    ring->set_world_position({at.x, at.y, ring->world_position().z});
  }
}

}  // namespace game
