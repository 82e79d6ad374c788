/*
 * Answers to one step name chosen in scene data and forwards the call, argument included, to a
 * step on another object.
 */
#include "game/menus/step_relay.h"

#include "engine/data/settings.h"
#include "engine/scene/engine.h"

namespace game {

// table_ refers to this object's own entry_, so changing entry_.name is enough to change the step
// the table offers.
StepRelay::StepRelay() : entry_{{}, &StepRelay::relay}, table_{{&entry_, 1}} {}

void StepRelay::read_settings(engine::Settings& s) {
  s.require("step");
  s.require("targetObject");
  s.require("targetStep");
  s.read("step", step);
  s.read("targetObject", targetObject);
  s.read("targetStep", targetStep);
}

const engine::StepTable* StepRelay::step_table() const {
  entry_.name = step;
  return &table_;
}

void StepRelay::relay(engine::Component& self, std::optional<int> argument) {
  auto& relay = static_cast<StepRelay&>(self);
  auto* target = relay.targetObject.get(relay.engine());
  if (!target) return;
  // A relay that named itself would call itself for ever.
  if (target == &relay.object() && relay.targetStep == relay.step) return;
  relay.engine().call_step(target->handle(), relay.targetStep, argument);
}

}  // namespace game
