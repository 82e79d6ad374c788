#pragma once
// Crack bursts: a trigger that swallows whatever enters it and, for the named crack pieces, plays
// that piece's particle effects.

#include <string_view>

#include "engine/scene/component.h"

namespace game {

/// On a trigger contact: logs "Trigger " with its own object's name and then with the entering
/// object's name; destroys the entering object (at the end of the frame, whatever its name); then
/// runs the entering name's row of the crack table: each particle effect of the row that is not
/// playing already starts, and the row's log line is written at its place. A name not in the table
/// does nothing more.
class CollisionScript : public engine::Component {
 public:
  std::string_view class_name() const override { return "CollisionScript"; }
  void on_trigger_enter(engine::SceneObject& other) override;
};

}  // namespace game
