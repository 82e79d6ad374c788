#pragma once
// Attention cues: the bobbing hint arrows, the pulsing item, and the placement of an arrow. Each
// effect issues one looping tween on its own object when it starts and does nothing on frames; the
// tween lives until something stops the object's tweens (a new placement, a drop), the object goes,
// or the scene ends.

#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

/// Swings its object 0.2 units to the right of where it stands and back (0.5 s each way).
class LeftArrowEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "LeftArrowEffect"; }
  void start() override;
};

/// Bobs its object 0.2 units down from where it stands and back (0.5 s each way).
class DownArrowEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "DownArrowEffect"; }
  void start() override;
};

/// The pulse of an item that can be dragged: scale x and y to 1.1 and back, 0.5 s each way. Drag
/// controllers pause it on a press (unless the item's row keeps it going), resume it on a release
/// and remove it on a drop.
class ScaleBtnEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "ScaleBtnEffect"; }
  void start() override;
};

/// A slow breathing of its object's x scale towards 0.98 and back (0.1 scale units a second).
class ArrowEffect : public engine::Component {
 public:
  std::string_view class_name() const override { return "ArrowEffect"; }
  void start() override;
};

enum class ArrowBob { left, down };
enum class ArrowSpace { world, local };

/// Places the named arrow, in this order: hide it, stop its tweens, remove its DownArrowEffect and
/// then its LeftArrowEffect, set its position (pX, pY, 0) in `space`, attach the new bob (it starts
/// before the next frame, from the new place), show it. Does nothing if the arrow is missing.
void place_arrow(engine::Engine& engine, std::string_view arrow, float pX, float pY,
                 ArrowSpace space, ArrowBob bob);
void place_arrow(engine::SceneObject& arrow, float pX, float pY, ArrowSpace space, ArrowBob bob);

/// Shows or hides an object's sprite by alpha (white tint), as steps do. Missing objects are
/// skipped.
void set_alpha(engine::Engine& engine, std::string_view name, float alpha);
void set_alpha(engine::SceneObject& object, float alpha);
/// The current alpha of an object's sprite (0 for a missing object or sprite).
float get_alpha(engine::Engine& engine, std::string_view name);
void set_draw_order(engine::Engine& engine, std::string_view name, int order);
/// Plays (or stops) an object's sound source and its particle effect, each one it has.
void play(engine::Engine& engine, std::string_view name);
void stop(engine::Engine& engine, std::string_view name);
/// Enables or disables an object's touch button.
void set_button_enabled(engine::Engine& engine, std::string_view name, bool enabled);
void set_touch_down(engine::Engine& engine, std::string_view name, std::string_view step);

}  // namespace game
