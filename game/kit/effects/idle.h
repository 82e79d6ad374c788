#pragma once
// Components that do nothing: scene data may carry them, and nothing reads them.

#include <string_view>

#include "engine/scene/component.h"

namespace game {

/// A clock's settings that nothing reads.
class TimeHandler : public engine::Component {
 public:
  std::string_view class_name() const override { return "TimeHandler"; }
  void read_settings(engine::Settings& s) override;

  float f_Seconds = 50.0f;
  float f_Munites = 0.0f;
  float f_Miliseconds = 0.0f;
};

/// A marker on a backdrop.
class bg : public engine::Component {
 public:
  std::string_view class_name() const override { return "bg"; }
};

}  // namespace game
