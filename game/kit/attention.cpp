/*
 * Draws the player's eye with looping tweens and gives scene scripts short helpers that work on
 * objects by name. An effect component issues its tween once in start, and place_arrow swaps such
 * components to move a hint arrow and restart its bob. The named helpers look the object up on
 * each call and quietly do nothing when it, or the part they need, is missing.
 */
#include "game/kit/attention.h"

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "game/kit/touch_button.h"

namespace game {

using engine::Ease;
using engine::LoopMode;
using engine::SceneObject;
using engine::Vec3;

namespace {

/// The bob of a hint arrow: out by `delta` from where the arrow stands when the effect starts, and
/// back, half a second each way, until its tweens are stopped.
void bob(SceneObject& arrow, float dx, float dy) {
  // The start position is read once, so the arrow must already stand in its place when the effect
  // starts: from x 4.7 with dx 0.2 it swings to 4.9. The target's z is 0 whatever depth the arrow
  // had.
  const Vec3 p = arrow.world_position();
  engine::tween::move(arrow, {.position = Vec3{p.x + dx, p.y + dy, 0.0f},
                              .time = 0.5f,
                              .ease = Ease::easeOutSine,
                              .loop = LoopMode::pingPong});
}

}  // namespace

void LeftArrowEffect::start() {
  bob(object(), 0.2f, 0.0f);
}

void DownArrowEffect::start() {
  bob(object(), 0.0f, -0.2f);
}

void ScaleBtnEffect::start() {
  engine::tween::scale(object(), {.x = 1.1f,
                                  .y = 1.1f,
                                  .time = 0.5f,
                                  .ease = Ease::easeOutElastic,
                                  .loop = LoopMode::pingPong});
}

void ArrowEffect::start() {
  // Given as a speed, not a time: from an x scale of 1 the 0.02 change takes 0.2 s each way.
  engine::tween::scale(
      object(), {.x = 0.98f, .speed = 0.1f, .ease = Ease::linear, .loop = LoopMode::pingPong});
}

void set_alpha(SceneObject& object, float alpha) {
  // The whole tint is replaced, so a coloured sprite turns white as well as changing alpha.
  if (engine::Sprite* s = object.sprite()) s->tint = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

void place_arrow(SceneObject& arrow, float pX, float pY, ArrowSpace space, ArrowBob bob_kind) {
  set_alpha(arrow, 0.0f);
  // Stopped before the move, as a bob still running would drag the arrow back towards its old
  // place.
  engine::tween::stop(arrow);
  // Both kinds come off, even the one about to be added, so a single fresh component remains and
  // its start runs for the new position.
  arrow.remove_component<DownArrowEffect>();
  arrow.remove_component<LeftArrowEffect>();
  const Vec3 p{pX, pY, 0.0f};
  if (space == ArrowSpace::world) {
    arrow.set_world_position(p);
  } else {
    arrow.set_local_position(p);
  }
  // The new effect starts after this placement has returned, so it bobs about the new place.
  if (bob_kind == ArrowBob::left) {
    arrow.add_component<LeftArrowEffect>();
  } else {
    arrow.add_component<DownArrowEffect>();
  }
  set_alpha(arrow, 1.0f);
}

void place_arrow(engine::Engine& engine, std::string_view arrow, float pX, float pY,
                 ArrowSpace space, ArrowBob bob_kind) {
  if (SceneObject* o = engine.find(arrow)) place_arrow(*o, pX, pY, space, bob_kind);
}

void set_alpha(engine::Engine& engine, std::string_view name, float alpha) {
  if (SceneObject* o = engine.find(name)) set_alpha(*o, alpha);
}

float get_alpha(engine::Engine& engine, std::string_view name) {
  const SceneObject* o = engine.find(name);
  // A result of 0 does not tell a hidden sprite from a missing one.
  return o && o->sprite() ? o->sprite()->tint.a : 0.0f;
}

void set_draw_order(engine::Engine& engine, std::string_view name, int order) {
  if (SceneObject* o = engine.find(name); o && o->sprite()) o->sprite()->drawOrder = order;
}

void play(engine::Engine& engine, std::string_view name) {
  SceneObject* o = engine.find(name);
  if (!o) return;
  // The sound is started against real time, not game time.
  if (engine::SoundSource* s = o->sound()) s->play(engine.clock().real_time());
  if (engine::ParticleEmitter* p = o->particles()) p->play();
}

void stop(engine::Engine& engine, std::string_view name) {
  SceneObject* o = engine.find(name);
  if (!o) return;
  if (engine::SoundSource* s = o->sound()) s->stop();
  if (engine::ParticleEmitter* p = o->particles()) p->stop();
}

void set_button_enabled(engine::Engine& engine, std::string_view name, bool enabled) {
  SceneObject* o = engine.find(name);
  if (!o) return;
  if (TouchButton* b = o->get_component<TouchButton>()) b->set_enabled(enabled);
}

void set_touch_down(engine::Engine& engine, std::string_view name, std::string_view step) {
  SceneObject* o = engine.find(name);
  if (!o) return;
  if (TouchButton* b = o->get_component<TouchButton>()) b->TouchDown = std::string(step);
}

}  // namespace game
