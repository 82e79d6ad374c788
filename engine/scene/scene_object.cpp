/*
 * Holds a scene object's place in the hierarchy, its activity and the parts attached to it.
 * Parents and children are linked by handles that the engine resolves, so a link to a destroyed
 * object reads as null. World transforms are not stored: each query walks up the parents and
 * combines their local values. A change of activity passes down the children and reaches
 * components through the engine's lifecycle calls. Removals of colliders and components are only
 * marked here, and the engine is told to finish them at frame end.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/engine.h"

namespace engine {

// The game turns objects only in the screen plane, so the hierarchy composes z angles as a 2D turn;
// x and y angles are carried through the hierarchy as sums.

SceneObject::SceneObject(Engine& engine, ObjectHandle handle, std::string name)
    : engine_(&engine), handle_(handle), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
  return engine_->get(parent_);
}

bool SceneObject::active_in_hierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent()) {
    if (!o->active_) return false;
  }
  return true;
}

// The old state is read before the flag flips, because notify_activity acts only on a difference.
// Under an inactive parent both states are false, so only the flag changes and no hook runs.
void SceneObject::set_active(bool active) {
  if (active == active_) return;
  const bool was = active_in_hierarchy();
  active_ = active;
  notify_activity(was);
}

void SceneObject::notify_activity(bool was_active) {
  const bool now = active_in_hierarchy();
  if (was_active == now) return;
  // Children follow their parent's change; each of them was active exactly when this one was,
  // unless it is inactive itself (then nothing changes for it).
  if (now) {
    engine_->awake_and_enable(*this);
  } else {
    for (auto& c : components_) engine_->component_lifecycle_disable(*c);
  }
  // Loops over a copy because the hooks run here may attach, move or destroy children; each handle
  // is looked up again in case its object has gone.
  for (ObjectHandle h : std::vector<ObjectHandle>(children_)) {
    if (SceneObject* child = engine_->get(h); child && child->active_) {
      child->notify_activity(was_active);
    }
  }
}

// Plain sums, not wrapped to a full turn: a local 20 under a parent at 350 gives 370.
Vec3 SceneObject::raw_world_euler() const {
  Vec3 e = local_euler_;
  for (const SceneObject* p = parent(); p; p = p->parent()) e = e + p->local_euler_;
  return e;
}

Vec3 SceneObject::world_scale_below_parent() const {
  Vec3 s = local_scale_;
  for (const SceneObject* p = parent(); p; p = p->parent()) s = mul(s, p->local_scale_);
  return s;
}

// Scales the local offset by the parent, turns it, then adds the parent's position. With an
// unturned parent at x 10 and scale 2, local x 3 gives 16.
Vec3 SceneObject::world_position() const {
  const SceneObject* p = parent();
  if (!p) return local_position_;
  const Vec3 scaled = mul(local_position_, p->world_scale());
  return p->world_position() + rotate_z(scaled, p->raw_world_euler().z);
}

// Undoes world_position in reverse order: subtract, turn back, then divide. World x 16 under that
// parent gives 6, then local x 3.
void SceneObject::set_world_position_below_parent(Vec3 w) {
  const SceneObject* p = parent();
  if (!p) {
    local_position_ = w;
    return;
  }
  const Vec3 rel = rotate_z(w - p->world_position(), -p->raw_world_euler().z);
  local_position_ = safe_div(rel, p->world_scale());
}

void SceneObject::set_world_euler_below_parent(Vec3 e) {
  const SceneObject* p = parent();
  local_euler_ = p ? e - p->raw_world_euler() : e;
}

// The delta follows the object's own turned axes but is in world units, as no scale is applied.
void SceneObject::translate_self(Vec3 delta) {
  set_world_position(world_position() + rotate_z(delta, raw_world_euler().z));
}

void SceneObject::set_parent(SceneObject* new_parent) {
  if (new_parent == parent()) return;
  for (const SceneObject* p = new_parent; p; p = p->parent()) {
    if (p == this) return;  // would make a cycle
  }
  // World values and activity must be read before parent_ changes, since all of them are derived
  // through it.
  const bool was_active = active_in_hierarchy();
  const Vec3 world = world_position();
  const Vec3 euler = raw_world_euler();
  const Vec3 scale = world_scale();
  if (SceneObject* old = parent()) std::erase(old->children_, handle_);
  parent_ = new_parent ? new_parent->handle() : ObjectHandle{};
  if (new_parent) {
    new_parent->children_.push_back(handle_);
    // A child takes over its new parent's persistence; detaching to the root leaves the flag as it
    // was.
    persistent_ = new_parent->persistent_;
    local_scale_ = safe_div(scale, new_parent->world_scale());
    local_euler_ = euler - new_parent->raw_world_euler();
  } else {
    local_scale_ = scale;
    local_euler_ = euler;
  }
  set_world_position(world);
  notify_activity(was_active);
}

Sprite& SceneObject::add_sprite() {
  if (!sprite_) sprite_ = std::make_unique<Sprite>();
  return *sprite_;
}
Collider& SceneObject::add_collider() {
  // A collider awaiting removal is replaced at once, so the new one does not carry the mark;
  // references to the old one end here.
  if (!collider_ || collider_->pending_removal) collider_ = std::make_unique<Collider>();
  return *collider_;
}
Vec3 SceneObject::collider_centre() const {
  const Collider* c = collider();
  if (!c) return world_position();
  return world_position() + rotate_z(mul(c->offset, world_scale()), world_euler().z);
}

void SceneObject::remove_collider() {
  if (collider_) {
    collider_->pending_removal = true;
    engine_->destroy_pending_ = true;
  }
}
SoundSource& SceneObject::add_sound() {
  if (!sound_) sound_ = std::make_unique<SoundSource>();
  return *sound_;
}
// Each call adds another source, unlike add_sound, which returns the existing one.
SoundSource& SceneObject::add_voice() {
  return *voices_.emplace_back(std::make_unique<SoundSource>());
}
ParticleEmitter& SceneObject::add_particles() {
  if (!particles_) particles_ = std::make_unique<ParticleEmitter>();
  return *particles_;
}
FrameAnimator& SceneObject::add_animator() {
  if (!animator_) animator_ = std::make_unique<FrameAnimator>();
  return *animator_;
}
TextLabel& SceneObject::add_text() {
  if (!text_) text_ = std::make_unique<TextLabel>();
  return *text_;
}

// Takes ownership. On an inactive object the component is only stored, and enabling waits until
// the object becomes active.
Component& SceneObject::add_component(std::unique_ptr<Component> component) {
  assert(component);
  component->object_ = this;
  components_.push_back(std::move(component));
  Component& c = *components_.back();
  if (active_in_hierarchy()) engine_->component_lifecycle_enable(c);
  return c;
}

Component* SceneObject::find_component(std::string_view class_name) const {
  for (const auto& c : components_) {
    if (!c->pending_removal_ && c->class_name() == class_name) return c.get();
  }
  return nullptr;
}

// The component stays in the list until frame end, so loops over it remain valid, but
// find_component skips it from now on. A repeated call does nothing.
void SceneObject::remove_component(Component& component) {
  if (component.pending_removal_) return;
  engine_->component_lifecycle_disable(component);
  component.pending_removal_ = true;
  // Its routines end now too: a removed component gets no further calls, not even a resumed wait.
  engine_->routines().stop_all(component);
  engine_->destroy_pending_ = true;
}

}  // namespace engine
