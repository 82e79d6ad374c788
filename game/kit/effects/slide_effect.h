#pragma once
// A one-shot turn that nothing in the game begins: placed in a scene, it stays idle.

#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

class SlideEffect : public engine::Component {
 public:
  SlideEffect() = default;
  SlideEffect(float angle, float time, float speed, std::string axis);

  std::string_view class_name() const override { return "SlideEffect"; }
  void read_settings(engine::Settings& s) override;
  const engine::StepTable* step_table() const override;

  /// Clears `isSlideEffectDone`, waits 0.5 s, rotates the object (world) so that the Euler angle
  /// named by `axis` ("x", "y" or "z") goes to `angle` (duration `time`, speed `speed`: the speed
  /// decides when it is set; default ease, no loop; `rotateDone` on completion), waits `time`
  /// seconds, and removes this component. Uses its arguments, not the fields.
  engine::Routine slideEffect(float angle, float time, float speed, std::string axis);
  /// Completion step of the turn: sets `isSlideEffectDone`.
  void rotateDone();

  float angle = 0.0f;
  float time = 0.0f;
  float speed = 0.0f;
  std::string axis;
  /// Class-wide, outlives scenes; true until a turn begins.
  static inline bool isSlideEffectDone = true;
};

}  // namespace game
