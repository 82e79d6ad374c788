#pragma once
// A twinkle: hides and shows its object's sprite at random intervals, forever.

#include <string_view>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

/// When it starts, begins the routine `blinkEffect`: hide the sprite (in that same frame), wait a
/// random 0..1 s, show it, wait another random 0..1 s, then begin a new `blinkEffect` and end. So
/// exactly one routine is alive at a time.
class BlinkEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "BlinkEffect"; }
  void read_settings(engine::Settings& s) override;
  void start() override;

  engine::Routine blinkEffect();

  /// The last random wait drawn, in seconds.
  float time = 0.0f;

 private:
  void begin_blink();
};

}  // namespace game
