#pragma once
// What the automation driver can read of the game: an object's state as one JSON line, and the
// value of a predicate path (`scene`, `time`, `NAME.FIELD`, ...).

#include <optional>
#include <string>
#include <variant>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

using Value = std::variant<double, bool, std::string>;

/// The value at PATH, or nothing when the path names a missing object or a part it lacks.
std::optional<Value> read_path(engine::Engine& engine, const std::string& path);
/// Whether PATH is one the driver knows (checked when a script is read).
bool known_path(const std::string& path, std::string& why);
std::string value_text(const Value& v);

std::string dump_header(const engine::Engine& engine);
std::string dump_object(engine::Engine& engine, engine::SceneObject& object);

}  // namespace app
