/*
 * Blinks the object's sprite through a routine that sets alpha to 0, then to 1, with a random wait
 * after each, and starts its own successor as its last act.
 */
#include "game/kit/effects/blink_effect.h"

#include "engine/data/settings.h"
#include "engine/scene/engine.h"
#include "game/kit/attention.h"

namespace game {

void BlinkEffect::read_settings(engine::Settings& s) {
  s.read("time", time);
}

void BlinkEffect::start() {
  begin_blink();
}

void BlinkEffect::begin_blink() {
  start_routine(blinkEffect());
}

engine::Routine BlinkEffect::blinkEffect() {
  set_alpha(object(), 0.0f);
  // Replaces whatever scene data put in `time`, so that setting never decides a wait.
  time = engine().random().value01();
  co_await engine::wait(time);
  set_alpha(object(), 1.0f);
  time = engine().random().value01();
  co_await engine::wait(time);
  begin_blink();
}

}  // namespace game
