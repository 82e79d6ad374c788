#pragma once
// What a player who only wants to cook does next in the scene as it is now: drag an item that
// waits to be dragged to its drop zone, or else press a button that asks to be pressed (consent
// first, when asked). The built-in player and the browser test both play by it.

#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

struct Move {
  enum class Kind { drag, tap };
  Kind kind = Kind::tap;
  engine::ObjectHandle object;
  std::string name;
  engine::Vec3 press;   ///< world point the finger goes down on: the centre of the collider
  engine::Vec2 target;  ///< drag: where the object's own position is taken to
};

/// Whether the object can be seen: active, and not faded out.
bool shows(const engine::SceneObject& object);
/// Whether a world point lies in what the camera shows now.
bool on_screen(engine::Engine& engine, engine::Vec3 point);
/// The next move, or nothing when the scene asks for nothing now.
std::optional<Move> next_move(engine::Engine& engine);

}  // namespace app
