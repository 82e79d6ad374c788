#pragma once
// Attention cues: the bobbing hint arrows, the pulsing item, and the placement of an arrow. Each
// effect issues one looping tween on its own object when it starts.

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Engine;
}

namespace game {

class LeftArrowEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "LeftArrowEffect"; }
  void start() override;
};

class DownArrowEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "DownArrowEffect"; }
  void start() override;
};

class ScaleBtnEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "ScaleBtnEffect"; }
  void start() override;
};

class ArrowEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "ArrowEffect"; }
  void start() override;
};

enum class ArrowBob { left, down };
enum class ArrowSpace { world, local };

/// Places the named arrow: hide, stop its tweens, drop its old bob, set its position, attach the new
/// bob (it starts next frame, from the new place), show. Does nothing if the arrow is missing.
void place_arrow(engine::Engine& engine, std::string_view arrow, float pX, float pY,
                 ArrowSpace space, ArrowBob bob);

/// Shows or hides an object's sprite by alpha (white tint), as steps do. Missing objects are skipped.
void set_alpha(engine::Engine& engine, std::string_view name, float alpha);
/// The current alpha of an object's sprite (0 for a missing object or sprite).
float get_alpha(engine::Engine& engine, std::string_view name);
void set_draw_order(engine::Engine& engine, std::string_view name, int order);
/// Plays an object's sound source, or its particle effect (whichever it has).
void play(engine::Engine& engine, std::string_view name);
void stop(engine::Engine& engine, std::string_view name);
/// Enables or disables an object's touch button.
void set_button_enabled(engine::Engine& engine, std::string_view name, bool enabled);
void set_touch_down(engine::Engine& engine, std::string_view name, std::string_view step);

}  // namespace game
