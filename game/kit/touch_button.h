#pragma once
// The game's touch button: finds a touch or mouse press on its own collider, scales up briefly,
// optionally swaps sprites and plays sounds, and calls `TouchDown` on its target when the press
// begins (after the scale-up) and `TouchUp` when the press is released still on the button. Its
// press sequence runs on real time, so it does not slow with the game.
//
// A press counts only where no other collider lies in front of the button along the camera's ray
// (a dragged item held at depth -2 covers the buttons behind it). Touches are looked at first, in
// order, then the mouse. While a sequence runs (`buttonDown`) no new press is looked for; disabling
// the component stops the search but lets a running sequence finish; enabling it clears
// `buttonDown`.
//
// Sounds: each of the three clips plays on a voice of its own that the button adds to its object,
// so the object's own sound source (if it has one) stays the scene's, and a release sound does not
// cut the press sound off.
//
// Touch targets: a collider smaller than `min_touch_size` world units in x or y (48 dp on a
// 5.5-inch 1280x720 phone is about 80 px, 0.8 units at the design scale) takes new presses in a
// target grown about its centre (game/kit/touch_target.h), worked out from the scene as it stands
// at the press: it never reaches over a draggable item, another button or any other collider a
// player presses. The collider itself and the picture keep their sizes. A button without a
// collider gets a box sized from its picture (depth 0.2) first.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "game/kit/touch_target.h"

namespace engine {
class Camera;
class SoundSource;
struct Sprite;
}  // namespace engine

namespace game {

class TouchButton : public engine::Component {
 public:
  using Callback = std::function<void(TouchButton&)>;

  /// The smallest collider width and height a button keeps, in world units.
  static constexpr float min_touch_size = 0.8f;

  std::string_view class_name() const override { return "TouchButton"; }
  void read_settings(engine::Settings& s) override;
  void on_enable() override;
  void start() override;
  void update() override;
  /// Where a new press on the button counts now (world units), or none while it has no collider or
  /// is inactive.
  std::optional<TouchBox> touch_target() const;

  // Fields, as scene data names them.
  const engine::Camera* viewCamera = nullptr;  ///< found at start when scene data sets none
  int ObjectNumber = 0;  ///< when non-zero, the argument of the TouchDown and TouchUp calls
  /// Pictures of the button's own sprite collection shown while pressed, when released off the
  /// button and after a completed press; empty: no change.
  std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
  /// The three pictures' collection ids, resolved at start; -1: no change.
  int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
  std::string buttonDownSound, buttonUpSound, buttonPressedSound;  ///< clips under assets/sounds
  engine::ObjectRef targetObject;  ///< the object whose script components get the calls
  std::string TouchDown;           ///< step called when a press begins; empty: none
  std::string TouchUp;  ///< step called when a press completes on the button; empty: none
  /// Notifications with the button; raised in the press sequence, nothing of the game subscribes.
  std::vector<Callback> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
  engine::Sprite* sprite =
      nullptr;                   ///< the button's own sprite, found at start; valid while it lives
  bool buttonDown = false;       ///< a press sequence is running
  float targetScale = 1.1f;      ///< scale while pressed, relative to the resting scale
  float scaleTime = 0.05f;       ///< seconds (real time) of each scale change
  float pressedWaitTime = 0.3f;  ///< seconds (real time) the pressed sprite stays after a press

  /// The local scale the button rests at: taken when a press begins while no other press of it
  /// runs, so never from a scale it has while pressed (two fingers each run a press).
  engine::Vec3 resting_scale() const { return resting_; }
  /// Press sequences running now.
  int presses_running() const { return presses_; }

 private:
  engine::Routine press_sequence(int finger);
  /// One frame of a scale change from `from` to `to` begun at real time `t0` about the resting
  /// scale; true when it has reached its end.
  bool scale_step(engine::Vec3 resting, float from, float to, double t0);
  /// Whether a ray through the screen point hits this button (and, with `test_closer`, nothing
  /// lies in front of it).
  bool hits_at(engine::Vec2 screen, bool test_closer) const;
  void play(engine::SoundSource* voice);
  void show_sprite(int id);
  void call(const std::string& step);
  static void raise(const std::vector<Callback>& list, TouchButton& self);

  /// The object's voices for the three clips (none for a clip not set); they live with the object.
  engine::SoundSource* down_voice_ = nullptr;
  engine::SoundSource* up_voice_ = nullptr;
  engine::SoundSource* pressed_voice_ = nullptr;
  engine::Vec3 resting_{1.0f, 1.0f, 1.0f};
  int presses_ = 0;
};

}  // namespace game
