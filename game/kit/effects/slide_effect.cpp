/*
 * Turns the object once about a chosen axis, then removes the component. The tween names its
 * completion step as the text "rotateDone", which the step table ties to the method that sets the
 * done flag.
 */
#include "game/kit/effects/slide_effect.h"

#include <utility>

#include "engine/data/settings.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"

namespace game {

SlideEffect::SlideEffect(float angle_, float time_, float speed_, std::string axis_)
    : angle(angle_), time(time_), speed(speed_), axis(std::move(axis_)) {}

void SlideEffect::read_settings(engine::Settings& s) {
  s.read("angle", angle);
  s.read("time", time);
  s.read("speed", speed);
  s.read("axis", axis);
}

const engine::StepTable* SlideEffect::step_table() const {
  // Static, because the returned pointer must stay valid after the call.
  static constexpr engine::StepEntry steps[] = {
      engine::step<&SlideEffect::rotateDone>("rotateDone"),
  };
  static constexpr engine::StepTable table{steps};
  return &table;
}

engine::Routine SlideEffect::slideEffect(float angle_, float time_, float speed_,
                                         std::string axis_) {
  isSlideEffectDone = false;
  co_await engine::wait(0.5);
  engine::TweenRequest turn{.time = time_, .speed = speed_, .onComplete = "rotateDone"};
  // Only the chosen axis gets an angle; any other text leaves all three as the request had them.
  if (axis_ == "x") turn.x = angle_;
  if (axis_ == "y") turn.y = angle_;
  if (axis_ == "z") turn.z = angle_;
  engine::tween::rotate(object(), turn);
  // Waits `time_` seconds by the clock, not for `rotateDone`.
  co_await engine::wait(time_);
  object().remove_component(*this);
}

void SlideEffect::rotateDone() {
  isSlideEffectDone = true;
}

}  // namespace game
