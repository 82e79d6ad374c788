#pragma once
// Passes a named step on to another object: when `step` is called on this component's object, it
// calls `targetStep` on `targetObject` too. Scene data uses it where one press must reach two
// scripts at the same moment - the exit dialog's rate button both sends the dialog away and opens
// the store link, and the dialog slides away from under the finger before a release could count.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace game {

class StepRelay : public engine::Component {
 public:
  StepRelay();
  std::string_view class_name() const override { return "StepRelay"; }
  void read_settings(engine::Settings& s) override;
  const engine::StepTable* step_table() const override;

  std::string step;  ///< the step name this relay answers to
  engine::ObjectRef targetObject;
  std::string targetStep;  ///< called on targetObject, with the same argument

 private:
  static void relay(engine::Component& self, std::optional<int> argument);
  mutable engine::StepEntry entry_;  ///< names `step`; refreshed on each lookup
  engine::StepTable table_;
};

}  // namespace game
