#pragma once
// The base of every behaviour attached to a scene object. The engine calls its hooks; see
// engine/scene/engine.h for the exact order within a frame.

#include <optional>
#include <string_view>

#include "engine/routine/routine.h"
#include "engine/scene/step.h"

namespace engine {

class Engine;
class SceneObject;
class Settings;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// The class name used by scene data and `has.CLASS` (for the game's classes, their own names).
  virtual std::string_view class_name() const = 0;
  /// Reads this component's fields from scene data. Unknown keys are reported by the loader.
  virtual void read_settings(Settings&) {}
  /// The steps other objects may call by name (tween completions, button presses).
  virtual const StepTable* step_table() const { return nullptr; }

  // Hooks, called by the engine only.
  virtual void awake() {}            ///< once, when the component first exists on an active object
  virtual void on_enable() {}        ///< each time it becomes enabled on an active object
  virtual void start() {}            ///< once, before its first frame
  virtual void update() {}           ///< every frame while enabled and active
  virtual void on_pointer_down() {}  ///< a press began over this object's collider
  virtual void on_pointer_held() {
  }                                ///< every frame after a press began on it, also off the collider
  virtual void on_pointer_up() {}  ///< the press that began on it ended, wherever the pointer is
  virtual void on_trigger_enter(SceneObject& /*other*/) {
  }                             ///< another collider entered this trigger
  virtual void on_disable() {}  ///< each time it stops being enabled and active
  /// On a persistent object, each time a newly loaded scene replaces the old one: after the old
  /// scene's objects are gone and before the new one's are made (`Engine::scene_index()` already
  /// names the new scene). An object that does not belong in the new scene may destroy itself here
  /// with `destroy_immediate`; nothing of the new scene ever sees it.
  virtual void on_scene_replaced() {}

  SceneObject& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// The engine's component switch: a disabled component gets no frames and no pointer calls.
  void set_enabled(bool enabled);
  /// True when enabled and its object is active in the hierarchy.
  bool is_active_and_enabled() const;

  /// Begins a routine owned by this component; it runs at once up to its first wait.
  void start_routine(Routine routine);
  /// Cancels every routine of this component; pending waits never resume.
  void stop_all_routines();

 private:
  friend class Engine;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  ///< on_enable has run and on_disable has not
  bool pending_removal_ = false;
};

}  // namespace engine
