#pragma once
// A component field that names another scene object in scene data. The loader resolves the name to
// a handle once the scene's objects exist; the name stays for logs.

#include <string>

#include "engine/core/handle.h"

namespace engine {

class Engine;
class SceneObject;

struct ObjectRef {
  std::string name;
  ObjectHandle handle;

  bool is_set() const { return !name.empty() || !handle.is_none(); }
  /// The object, or nullptr when none was set or it has been destroyed.
  SceneObject* get(const Engine& engine) const;
};

}  // namespace engine
