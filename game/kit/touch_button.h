#pragma once
// The game's touch button: finds a touch or mouse press on its own collider, scales up briefly,
// optionally swaps sprites and plays sounds, and calls `TouchDown` on its target when the press
// begins (after the scale-up) and `TouchUp` when the press is released still on the button. Its
// press sequence runs on real time, so it does not slow with the game.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {
class Camera;
}

namespace game {

class TouchButton : public engine::Component {
 public:
  using Callback = std::function<void(TouchButton&)>;

  std::string_view class_name() const override { return "TouchButton"; }
  void read_settings(engine::Settings& s) override;
  void on_enable() override;
  void start() override;
  void update() override;

  // Fields, as scene data names them.
  const engine::Camera* viewCamera = nullptr;  ///< found at start when scene data sets none
  int ObjectNumber = 0;  ///< when non-zero, the argument of the TouchDown and TouchUp calls
  std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
  int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
  std::string buttonDownSound, buttonUpSound, buttonPressedSound;  ///< clips under assets/sounds
  engine::ObjectRef targetObject;
  std::string TouchDown;  ///< step called when a press begins; empty: none
  std::string TouchUp;    ///< step called when a press completes on the button; empty: none
  std::vector<Callback> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
  bool buttonDown = false;      ///< a press sequence is running
  float targetScale = 1.1f;     ///< scale while pressed, relative to the resting scale
  float scaleTime = 0.05f;      ///< seconds of each scale change
  float pressedWaitTime = 0.3f; ///< seconds the pressed sprite stays after a completed press

 private:
  engine::Routine press_sequence(int finger);
  engine::Routine scale_change(engine::Vec3 resting, float from, float to);
  bool hits_at(engine::Vec2 screen, bool test_closer) const;
  void play(const std::string& clip);
  void show_sprite(int id);
  void call(const std::string& step);
  static void raise(std::vector<Callback>& list, TouchButton& self);
};

}  // namespace game
