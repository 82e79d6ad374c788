#pragma once
// A scrolling backdrop: runs the main texture of its sprite's shared material sideways, so every
// sprite drawn with that material scrolls together.

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
struct Material;
}

namespace game {

/// When it starts: remembers the material's offset in `savedOffset`, and plays the particle
/// effects "collision" and "partical1" at sorting order 50. Every frame: x = game time since
/// launch * `speed`, wrapped into [0, 1); logs "X1 :" and x (at the verbose level: it is a line a
/// frame); sets the material's offset to (x, 0). When disabled: puts the remembered offset back
/// (for every sprite sharing the material). Re-enabled, it scrolls on from the time-based value.
class bgScrollling : public engine::Component {
 public:
  std::string_view class_name() const override { return "bgScrollling"; }
  void read_settings(engine::Settings& s) override;
  void start() override;
  void update() override;
  void on_disable() override;

  /// Texture widths a second of game time; scene data sets it.
  float speed = 0.0f;
  /// The material's offset when the component started.
  engine::Vec2 savedOffset;

 private:
  /// The shared material of the object's sprite, or nullptr (a fault of the scene data).
  engine::Material* material() const;
  bool remembered_ = false;
};

}  // namespace game
