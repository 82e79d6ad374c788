#include "game/kit/effects/turns.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

/// Turns the object by `turn` degrees about its own z axis, then rotates it (world) towards z
/// `end_z` at `speed` degrees a second.
void turn_then_rotate(engine::SceneObject& object, float turn, float end_z, float speed,
                      engine::LoopMode loop) {
  object.rotate_by({0.0f, 0.0f, turn});
  engine::tween::rotate(object,
                        {.z = end_z, .speed = speed, .ease = engine::Ease::linear, .loop = loop});
}

}  // namespace

void ButtonEffect::start() {
  turn_then_rotate(object(), 5.0f, -5.0f, 45.0f, engine::LoopMode::pingPong);
}

void LoopRotate::start() {
  turn_then_rotate(object(), 0.0f, -1080.0f, 45.0f, engine::LoopMode::loop);
}

void Rotation::start() {
  turn_then_rotate(object(), 5.0f, -15000.0f, 20.0f, engine::LoopMode::none);
}

}  // namespace game
