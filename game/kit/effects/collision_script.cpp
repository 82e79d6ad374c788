#include "game/kit/effects/collision_script.h"

#include <array>
#include <string>

#include "engine/scene/engine.h"

namespace game {

namespace {

/// One thing a crack piece sets off: a particle effect to play, or a log line to write.
struct CrackAction {
  enum class Kind { none, play, log };
  Kind kind = Kind::none;
  std::string_view text;  ///< the particle effect's object name, or the log line
};

constexpr CrackAction play(std::string_view effect) {
  return {CrackAction::Kind::play, effect};
}
constexpr CrackAction log(std::string_view line) {
  return {CrackAction::Kind::log, line};
}

struct CrackRow {
  std::string_view piece;
  std::array<CrackAction, 4> actions;  ///< in order; unused ones are `none`
};

/// What each crack piece sets off, in order.
constexpr CrackRow crack_table[] = {
    {"crack1", {log("crack1*******"), play("crackParticle1"), play("crackParticle2")}},
    {"crack2",
     {play("crackParticle3"), log("crack2"), play("crackParticle4"), play("crackParticle5")}},
    {"crack3", {play("crackParticle6")}},
    {"crack4", {play("crackParticle7"), play("crackParticle8")}},
    {"crack5", {play("crackParticle9")}},
    {"crack6", {play("crackParticle10"), play("crackParticle11"), play("crackParticle12")}},
    {"crack7", {play("crackParticle13"), play("crackParticle14")}},
    {"crack8", {play("crackParticle15")}},
    {"crack9", {play("crackParticle16")}},
    {"crack10", {play("crackParticle17"), play("crackParticle18")}},
    {"crack11", {play("crackParticle19"), play("crackParticle20")}},
};

const CrackRow* crack_row(std::string_view piece) {
  for (const CrackRow& row : crack_table) {
    if (row.piece == piece) return &row;
  }
  return nullptr;
}

}  // namespace

void CollisionScript::on_trigger_enter(engine::SceneObject& other) {
  engine::Engine& e = engine();
  e.log().info("Trigger " + object().name());
  e.log().info("Trigger " + other.name());
  // The piece stays (and keeps its name) to the end of the frame.
  e.destroy(other);
  const CrackRow* row = crack_row(other.name());
  if (!row) return;
  for (const CrackAction& action : row->actions) {
    if (action.kind == CrackAction::Kind::log) {
      e.log().info(action.text);
    } else if (action.kind == CrackAction::Kind::play) {
      engine::SceneObject* effect = e.find(action.text);
      engine::ParticleEmitter* particles = effect ? effect->particles() : nullptr;
      if (particles && !particles->is_playing()) particles->play();
    }
  }
}

}  // namespace game
