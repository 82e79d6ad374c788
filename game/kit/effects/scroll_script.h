#pragma once
// A drift: moves its object at a constant velocity, along its own axes, every frame.

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

/// Every frame moves its object along its own axes by (speed.x * direction.x, speed.y *
/// direction.y) world units a second of scaled game time. With the defaults it drifts 3 units a
/// second towards negative x.
class ScrollScript : public engine::Component {
 public:
  std::string_view class_name() const override { return "ScrollScript"; }
  void read_settings(engine::Settings& s) override;
  void update() override;

  engine::Vec2 speed{3.0f, 0.0f};
  engine::Vec2 direction{-1.0f, 0.0f};
};

}  // namespace game
