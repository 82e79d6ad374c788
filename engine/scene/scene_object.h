#pragma once
// A named node of the loaded scene: transform, hierarchy, optional parts (sprite, collider, sound,
// particles, animator, text) and script components. Objects are owned by the Engine; keep an
// ObjectHandle, not a pointer, across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/collider.h"
#include "engine/render/frame_animator.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Engine;

class SceneObject {
 public:
  SceneObject(Engine& engine, ObjectHandle handle, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Engine& engine() const { return *engine_; }
  ObjectHandle handle() const { return handle_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }

  // Activity. An object is active in the hierarchy when it and all its ancestors are active.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);

  // Hierarchy.
  SceneObject* parent() const;
  /// The parent's handle (none for a root object): Engine::get finds the parent by it.
  ObjectHandle parent_handle() const { return parent_; }
  /// Sets (or, with nullptr, clears) the parent, keeping the world position, angle and scale.
  void set_parent(SceneObject* parent);
  const std::vector<ObjectHandle>& children() const { return children_; }
  bool persistent() const { return persistent_; }

  // Transform. Positions in world units, angles in degrees (read back in [0, 360)).
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  Vec3 world_position() const;
  void set_world_position(Vec3 p) {
    if (parent_.is_none()) {
      local_position_ = p;  // a root object's world is its local (tweens set this every frame)
    } else {
      set_world_position_below_parent(p);
    }
  }
  Vec3 local_euler() const { return normalize_degrees(local_euler_); }
  /// The local angles as last set, not brought into [0, 360): cheap to compare frame to frame.
  Vec3 local_euler_as_set() const { return local_euler_; }
  void set_local_euler(Vec3 e) { local_euler_ = e; }
  Vec3 world_euler() const { return normalize_degrees(raw_world_euler()); }
  void set_world_euler(Vec3 e) {
    if (parent_.is_none()) {
      local_euler_ = e;
    } else {
      set_world_euler_below_parent(e);
    }
  }
  /// Turns the object by `degrees` about its own axes (a relative turn).
  void rotate_by(Vec3 degrees) { local_euler_ = local_euler_ + degrees; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }
  /// The product of the scales up the hierarchy.
  Vec3 world_scale() const { return parent_.is_none() ? local_scale_ : world_scale_below_parent(); }
  /// Moves the object by `delta` along its own (rotated) axes.
  void translate_self(Vec3 delta);

  // Parts. Each may be absent.
  Sprite* sprite() { return sprite_.get(); }
  const Sprite* sprite() const { return sprite_.get(); }
  Sprite& add_sprite();
  Collider* collider() {
    return collider_ && !collider_->pending_removal ? collider_.get() : nullptr;
  }
  const Collider* collider() const {
    return collider_ && !collider_->pending_removal ? collider_.get() : nullptr;
  }
  Collider& add_collider();
  /// The world centre of the box collider (its offset scaled and turned with the object), or the
  /// world position when there is none: where a finger presses the object.
  Vec3 collider_centre() const;
  /// Removes the box collider at the end of the frame; from now on it takes no presses.
  void remove_collider();
  SoundSource* sound() { return sound_.get(); }
  SoundSource& add_sound();
  /// Further sound sources that parts of the object own (a button's clicks), mixed like its own
  /// sound but never touching it. They live as long as the object.
  SoundSource& add_voice();
  const std::vector<std::unique_ptr<SoundSource>>& voices() const { return voices_; }
  ParticleEmitter* particles() { return particles_.get(); }
  ParticleEmitter& add_particles();
  FrameAnimator* animator() { return animator_.get(); }
  FrameAnimator& add_animator();
  TextLabel* text() { return text_.get(); }
  TextLabel& add_text();

  // Script components, in the order they were attached.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Attaches a component; on an active object it is awoken and enabled at once, and started before
  /// the next frame.
  Component& add_component(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    return static_cast<T&>(add_component(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// The first attached component of type T (not one already removed), or nullptr.
  template <class T>
  T* get_component() const {
    for (const auto& c : components_) {
      if (c->pending_removal_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  Component* find_component(std::string_view class_name) const;
  /// Removes a component at the end of the frame. It gets no further calls from now on.
  void remove_component(Component& component);
  template <class T>
  void remove_component() {
    if (T* t = get_component<T>()) remove_component(*t);
  }

 private:
  friend class Engine;
  Vec3 raw_world_euler() const;
  Vec3 world_scale_below_parent() const;
  void set_world_position_below_parent(Vec3 p);
  void set_world_euler_below_parent(Vec3 e);
  void notify_activity(bool was_active);

  // What tweens and drawing read and write every frame lies together, ahead of the rest.
  Engine* engine_;
  ObjectHandle handle_;
  ObjectHandle parent_;
  Vec3 local_position_;
  Vec3 local_euler_;  ///< kept as set (may be outside [0, 360) while a rotation tween runs)
  Vec3 local_scale_{1.0f, 1.0f, 1.0f};
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool persistent_ = false;
  bool pending_destroy_ = false;
  std::uint64_t scene_serial_ = 0;  ///< which scene load made it
  std::vector<ObjectHandle> children_;
  std::unique_ptr<Sprite> sprite_;
  std::unique_ptr<Collider> collider_;
  std::unique_ptr<SoundSource> sound_;
  std::vector<std::unique_ptr<SoundSource>> voices_;
  std::unique_ptr<ParticleEmitter> particles_;
  std::unique_ptr<FrameAnimator> animator_;
  std::unique_ptr<TextLabel> text_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
