#pragma once
// The engine: owns the scene objects, the clock, tweens, routines, input, the log and the services
// the game reaches (preferences, adverts, the platform). One Engine per run; tests make their own.
//
// The order of a frame, which the game's scripts rely on:
//   1. the clock advances (a frame's delta is capped at 1/3 s);
//   2. start() runs for every component that has not started yet (attached last frame, or made
//      with the scene) - so a whole scene is created (awake, on_enable) before any of it starts,
//      and an effect attached by a step starts only after that step has returned;
//   3. queued input is applied;
//   4. pointer notifications: down / held / up to the components of the collider pressed;
//   5. routines whose wait is over resume;
//   6. update() of every started, enabled component of an active object, in creation order;
//   7. trigger contacts are reported;
//   8. tweens advance by the scaled delta and call their completions;
//   9. end of frame: deferred destroys and component removals happen, then a requested scene load
//      replaces the scene (the persistent objects that survive it hear of the new scene first,
//      through on_scene_replaced; then its objects are created, awoken and enabled; they start
//      next frame), then whatever that scene destroyed while waking goes too;
//  then the platform draws.
// Re-entrancy: a step, completion or hook may issue tweens (they start counting next frame), begin
// routines (they run at once to their first wait), attach or remove components, destroy objects or
// request a scene load (all deferred as above) - never invalidating the loop that called it. An
// object asked to be destroyed is still found and drawn to the end of the frame, but its tweens
// end at the request, without completions; a removed component's routines end at the removal.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"

namespace engine {

class ComponentRegistry;
class PreferenceStore;
class PlatformServices;
struct SceneData;
namespace ads {
class Sdk;
}

/// Where the scene table, sprites and sounds come from.
struct AssetPaths {
  std::string root = "assets";
  std::string scenes() const { return root + "/scenes"; }
  std::string sprites() const { return root + "/sprites"; }
  std::string sounds() const { return root + "/sounds"; }
  /// The one font every text is drawn in (made by tools/make_font.sh).
  static constexpr const char* font_file = "fonts/DejaVuSans-Bold.ttf";
  std::string font() const { return root + "/" + font_file; }
};

/// A scene that could not be loaded: the file, the place in it and what is wrong.
struct SceneError {
  std::string file;
  std::string where;  ///< JSON pointer, or empty
  std::string message;
  std::string describe() const;
};

class Engine {
 public:
  Engine(AssetPaths assets, const ComponentRegistry& registry);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // Services. Each may be unset in a small test; the game checks before use.
  Log& log() { return log_; }
  const Clock& clock() const { return clock_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  TweenSystem& tweens() { return tweens_; }
  RoutineScheduler& routines() { return routines_; }
  const AssetPaths& assets() const { return assets_; }
  const ComponentRegistry& registry() const { return registry_; }
  PreferenceStore* prefs() const { return prefs_; }
  void set_prefs(PreferenceStore* prefs) { prefs_ = prefs; }
  PlatformServices& platform();
  void set_platform(PlatformServices* platform) { platform_ = platform; }
  ads::Sdk* ads() const { return ads_; }
  void set_ads(ads::Sdk* sdk) { ads_ = sdk; }
  /// The global listener volume, 0 (mute) to 1. Scene loads keep it.
  float listener_volume() const { return listener_volume_; }
  void set_listener_volume(float v) { listener_volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  // Objects.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  SceneObject* get(ObjectHandle h) const {
    if (h.is_none() || h.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[h.index];
    return slot.generation == h.generation ? slot.object.get() : nullptr;
  }
  /// By exact name among the active objects of the loaded scene and the persistent ones.
  SceneObject* find(std::string_view name) const;
  /// Like find, but also sees inactive objects.
  SceneObject* find_any(std::string_view name) const;
  /// Every live object, in creation order (root and children alike).
  std::vector<SceneObject*> objects() const;
  /// Calls `visit` with every live object, in creation order, without making a list: `visit` must
  /// neither create nor destroy objects.
  template <class Visit>
  void for_each_object(Visit&& visit) const {
    for (ObjectHandle h : order_) {
      if (SceneObject* o = get(h)) visit(*o);
    }
  }
  /// Destroys the object and its children at the end of the frame.
  void destroy(SceneObject& object);
  /// Destroys now: the object's handle finds nothing from this call on (storage goes at frame end).
  void destroy_immediate(SceneObject& object);
  /// Keeps the object (a root object) across scene loads.
  void make_persistent(SceneObject& object);

  // Steps.
  /// Calls `step` on every script component of `target` that has it; unknown names do nothing.
  void call_step(ObjectHandle target, std::string_view step, std::optional<int> argument = {});

  // Scenes.
  /// Replaces the scene at the end of this frame with the build index (an index with no scene
  /// behind it logs an error and opens build index 0 instead).
  void load_scene(int build_index);
  /// Same, for a named scene outside the build table.
  void load_scene(std::string_view name);
  /// Loads a scene now (at launch, and in tests). Returns the error instead of loading a broken
  /// one.
  std::optional<SceneError> load_scene_now(int build_index);
  /// By name: a scene of the build table is loaded as its build index; any other as a named scene
  /// (its build index -1).
  std::optional<SceneError> load_scene_now(std::string_view name);
  /// Replaces the scene with already parsed data, now.
  void instantiate(SceneData&& data);
  /// The build index of the loaded scene, or -1 for a named one.
  int scene_index() const { return scene_index_; }
  const std::string& scene_name() const { return scene_name_; }
  /// Called when a requested scene cannot be loaded because its data is broken.
  void set_scene_error_handler(std::function<void(const SceneError&)> handler) {
    scene_error_handler_ = std::move(handler);
  }
  /// The number of build indices in the scene table.
  int build_count() const;

  // The frame.
  void run_frame(double real_seconds);
  /// Stops frames, tweens, routines and sound while true (the app in the background, a full-screen
  /// advert); frames still render.
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Ray casts against the active, non-trigger colliders of the scene.
  struct Hit {
    SceneObject* object = nullptr;
    float distance = 0.0f;
  };
  /// Every collider hit by the ray, nearest first.
  std::vector<Hit> raycast_all(const Ray& ray, float max_distance = 1e30f) const;
  /// Whether `ray` hits `object`'s own collider, and where.
  std::optional<float> raycast_object(const Ray& ray, const SceneObject& object) const;

 private:
  friend class SceneObject;
  friend class Component;
  struct Slot {
    std::uint32_t generation = 0;
    std::unique_ptr<SceneObject> object;
  };
  struct PendingLoad {
    int index = -1;
    std::string name;
  };

  void run_starts();
  void run_pointer();
  void run_updates();
  void run_triggers();
  void end_of_frame();
  void flush_destroys();
  void advance_parts(float game_seconds);
  void free_object(SceneObject& object);
  void destroy_now(SceneObject& object);
  void do_pending_load();
  /// Calls on_scene_replaced on the components of the objects that survived a scene load.
  void tell_persistent_of_new_scene();
  void awake_and_enable(SceneObject& object);
  void component_lifecycle_enable(Component& c);
  void component_lifecycle_disable(Component& c);
  std::optional<SceneError> read_scene(const std::string& file, int index, SceneData& out) const;
  std::string scene_file(int build_index) const;

  AssetPaths assets_;
  const ComponentRegistry& registry_;
  Log log_;
  Clock clock_;
  Random random_;
  Input input_;
  Camera camera_;
  TweenSystem tweens_;
  RoutineScheduler routines_;
  PreferenceStore* prefs_ = nullptr;
  PlatformServices* platform_ = nullptr;
  ads::Sdk* ads_ = nullptr;
  float listener_volume_ = 1.0f;
  bool paused_ = false;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<ObjectHandle> order_;                      ///< creation order
  std::vector<std::unique_ptr<SceneObject>> graveyard_;  ///< destroyed now, freed at frame end
  std::vector<std::unique_ptr<Component>> removed_components_;
  bool destroy_pending_ = false;  ///< a destroy, component or collider removal waits for frame end
  bool order_dirty_ = false;      ///< `order_` holds handles of destroyed objects
  bool starts_pending_ = false;   ///< a component went live that may not have started yet
  std::optional<PendingLoad> pending_load_;
  std::uint64_t scene_serial_ = 0;
  int scene_index_ = -1;
  std::string scene_name_;
  std::function<void(const SceneError&)> scene_error_handler_;
  mutable std::optional<std::vector<std::string>> build_table_;
  mutable std::optional<SceneError> build_table_error_;
  mutable PictureSizes picture_sizes_;  ///< of every picture the scenes loaded so far name

  ObjectHandle pressed_;  ///< the collider the primary pointer went down on
  std::vector<std::pair<ObjectHandle, ObjectHandle>> trigger_contacts_;
  /// run_triggers' lists, kept from frame to frame for their storage.
  struct TriggerScratch {
    std::vector<SceneObject*> triggers;
    std::vector<SceneObject*> others;
    std::vector<std::pair<ObjectHandle, ObjectHandle>> now;
    std::vector<std::pair<ObjectHandle, ObjectHandle>> previous;
  };
  TriggerScratch trigger_scratch_;
};

}  // namespace engine
