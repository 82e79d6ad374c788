/*
 * Drifts the object by `speed` times `direction` on each axis, scaled by the frame's delta so that
 * the pace does not depend on the frame rate.
 */
#include "game/kit/effects/scroll_script.h"

#include "engine/data/settings.h"
#include "engine/scene/engine.h"

namespace game {

void ScrollScript::read_settings(engine::Settings& s) {
  s.read("speed", speed);
  s.read("direction", direction);
}

void ScrollScript::update() {
  const float dt = engine().clock().delta();
  object().translate_self({speed.x * direction.x * dt, speed.y * direction.y * dt, 0.0f});
}

}  // namespace game
