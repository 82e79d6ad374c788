#pragma once
// Decorations that turn their object: each makes one relative turn and issues one rotation tween
// (world angles, linear, by speed) when it starts, and does nothing on frames. The tween's end
// angle is corrected once against the start angle, so an end several turns away still spins the
// object several times.

#include <string_view>

#include "engine/scene/component.h"

namespace game {

/// Rocks its object: a turn of +5 degrees, then to z -5 and back at 45 degrees a second. From
/// upright that is 5 to -5, about 0.22 s each way; from z 30 it is 35 to -5.
class ButtonEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "ButtonEffect"; }
  void start() override;
};

/// Spins its object without end: towards z -1080 at 45 degrees a second, restarting each cycle.
/// The corrected end is -720 whatever the start s, so a cycle turns 720 + s degrees (16 s from
/// upright, seamless) and jumps back to s.
class LoopRotate : public engine::Component {
 public:
  std::string_view class_name() const override { return "LoopRotate"; }
  void start() override;
};

/// Spins its object slowly for a long while, then stops: a turn of +5 degrees, then towards z
/// -15000 at 20 degrees a second (from upright about 12 minutes, ending at -14640).
class Rotation : public engine::Component {
 public:
  std::string_view class_name() const override { return "Rotation"; }
  void start() override;
};

}  // namespace game
