#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>

#include "engine/core/platform_services.h"
#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"

namespace engine {

std::string SceneError::describe() const {
  std::string s = file;
  if (!where.empty()) s += ": at " + where;
  s += ": " + message;
  return s;
}

SceneObject* ObjectRef::get(const Engine& engine) const {
  return engine.get(handle);
}

// --- Component ---------------------------------------------------------------------------------

Engine& Component::engine() const {
  return object_->engine();
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !pending_removal_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!object_ || !object_->active_in_hierarchy() || pending_removal_) return;
  if (enabled) {
    object_->engine().component_lifecycle_enable(*this);
  } else {
    object_->engine().component_lifecycle_disable(*this);
  }
}

void Component::start_routine(Routine routine) {
  if (!object_ || pending_removal_) return;
  object_->engine().routines().start(*this, std::move(routine));
}

void Component::stop_all_routines() {
  if (object_) object_->engine().routines().stop_all(*this);
}

// --- Engine ------------------------------------------------------------------------------------

namespace {
RecordingPlatform& fallback_platform() {
  // Used only when no platform was set (small tests); it records and does nothing.
  static RecordingPlatform platform;
  return platform;
}
}  // namespace

Engine::Engine(AssetPaths assets, const ComponentRegistry& registry)
    : assets_(std::move(assets)), registry_(registry), routines_(clock_) {}

Engine::~Engine() {
  // Components may refer to each other in their destructors' routines; stop everything first.
  tweens_.stop_all();
  for (auto& slot : slots_) {
    if (slot.object) {
      for (auto& c : slot.object->components_) routines_.stop_all(*c);
    }
  }
}

PlatformServices& Engine::platform() {
  return platform_ ? *platform_ : fallback_platform();
}

SceneObject& Engine::create_object(std::string name, SceneObject* parent) {
  std::uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  Slot& slot = slots_[index];
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  const ObjectHandle h{index, slot.generation};
  slot.object = std::make_unique<SceneObject>(*this, h, std::move(name));
  slot.object->scene_serial_ = scene_serial_;
  order_.push_back(h);
  if (parent) slot.object->set_parent(parent);
  return *slot.object;
}

SceneObject* Engine::find(std::string_view name) const {
  for (ObjectHandle h : order_) {
    SceneObject* o = get(h);
    if (o && o->name() == name && o->active_in_hierarchy()) return o;
  }
  return nullptr;
}

SceneObject* Engine::find_any(std::string_view name) const {
  for (ObjectHandle h : order_) {
    SceneObject* o = get(h);
    if (o && o->name() == name) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::objects() const {
  std::vector<SceneObject*> out;
  out.reserve(order_.size());
  for_each_object([&out](SceneObject& o) { out.push_back(&o); });
  return out;
}

void Engine::destroy(SceneObject& object) {
  if (object.pending_destroy_) return;
  object.pending_destroy_ = true;
  destroy_pending_ = true;
  // The object stays (found by name, drawn) to the end of the frame, but its tweens and those of
  // its children end now: nothing a destroyed object's tweens would call is called.
  std::vector<ObjectHandle> stack{object.handle_};
  while (!stack.empty()) {
    const ObjectHandle h = stack.back();
    stack.pop_back();
    if (SceneObject* o = get(h)) {
      tweens_.stop(h);
      stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
  }
}

void Engine::destroy_immediate(SceneObject& object) {
  destroy_now(object);
}

void Engine::destroy_now(SceneObject& object) {
  for (ObjectHandle ch : std::vector<ObjectHandle>(object.children_)) {
    if (SceneObject* child = get(ch)) destroy_now(*child);
  }
  for (auto& c : object.components_) {
    component_lifecycle_disable(*c);
    routines_.stop_all(*c);
  }
  tweens_.stop(object.handle_);
  if (SceneObject* p = object.parent()) std::erase(p->children_, object.handle_);
  if (pressed_ == object.handle_) pressed_ = {};
  Slot& slot = slots_[object.handle_.index];
  // Keep the storage alive to the end of the frame: the caller may still be inside one of its
  // hooks.
  graveyard_.push_back(std::move(slot.object));
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  free_slots_.push_back(object.handle_.index);
  order_dirty_ = true;
}

void Engine::make_persistent(SceneObject& object) {
  object.persistent_ = true;
  std::vector<ObjectHandle> stack(object.children_);
  while (!stack.empty()) {
    SceneObject* o = get(stack.back());
    stack.pop_back();
    if (!o) continue;
    o->persistent_ = true;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
}

void Engine::call_step(ObjectHandle target, std::string_view step, std::optional<int> argument) {
  SceneObject* o = get(target);
  if (!o || step.empty()) return;
  // The name is kept apart from the caller's string: a step may change that string (a button's
  // step sets the button's next handler) while the later components are still to be called.
  const std::string name(step);
  // Index loop: a step may attach components to its own object.
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->pending_removal_) continue;
    const StepTable* table = c->step_table();
    if (!table) continue;
    if (const StepEntry* e = table->find(name)) {
      e->call(*c, argument);
      o = get(target);
      if (!o) return;
    }
  }
}

// --- Lifecycle ---------------------------------------------------------------------------------

void Engine::component_lifecycle_enable(Component& c) {
  if (c.pending_removal_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
    if (c.pending_removal_ || !get(c.object_->handle_)) return;
  }
  if (c.enabled_ && !c.live_ && c.object_->active_in_hierarchy()) {
    c.live_ = true;
    if (!c.started_) starts_pending_ = true;
    c.on_enable();
  }
}

void Engine::component_lifecycle_disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.on_disable();
}

void Engine::awake_and_enable(SceneObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    component_lifecycle_enable(*object.components_[i]);
  }
}

void Engine::run_starts() {
  // A component can start only once it has gone live: a frame after which none has goes by
  // without looking at every object. Components attached while starts run (an effect attached in
  // a start) start in this pass or the next.
  for (int pass = 0; pass < 8 && starts_pending_; ++pass) {
    starts_pending_ = false;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      SceneObject* o = get(order_[i]);
      if (!o || !o->active_in_hierarchy()) continue;
      if (o->pending_destroy_) continue;  // destroyed before it ever started (a second holder)
      for (std::size_t k = 0; k < o->components_.size(); ++k) {
        Component* c = o->components_[k].get();
        if (c->started_ || !c->live_ || c->pending_removal_) continue;
        c->started_ = true;
        const ObjectHandle h = o->handle_;
        c->start();
        if (!(o = get(h))) break;
      }
    }
  }
}

void Engine::run_updates() {
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SceneObject* o = get(order_[i]);
    if (!o || !o->active_in_hierarchy()) continue;
    const std::size_t components = o->components_.size();
    for (std::size_t k = 0; k < components && k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (!c->started_ || !c->live_ || c->pending_removal_) continue;
      const ObjectHandle h = o->handle_;
      c->update();
      if (!(o = get(h))) break;
    }
  }
}

std::optional<float> Engine::raycast_object(const Ray& ray, const SceneObject& o) const {
  const Collider* col = o.collider();
  if (!ray.in_view || !col || !o.active_in_hierarchy()) return std::nullopt;
  const Vec3 scale = o.world_scale();
  const Vec3 centre = o.collider_centre();
  // The ray runs along +z; test its x, y against the box turned with the object.
  const Vec3 rel = rotate_z(ray.origin - centre, -o.world_euler().z);
  const float hx = std::fabs(col->size.x * scale.x) * 0.5f;
  const float hy = std::fabs(col->size.y * scale.y) * 0.5f;
  const float hz = std::fabs(col->size.z * scale.z) * 0.5f;
  if (std::fabs(rel.x) > hx || std::fabs(rel.y) > hy) return std::nullopt;
  const float front = centre.z - hz;
  const float distance = front - ray.origin.z;
  if (distance < 0.0f) return std::nullopt;
  return distance;
}

std::vector<Engine::Hit> Engine::raycast_all(const Ray& ray, float max_distance) const {
  std::vector<Hit> hits;
  for (ObjectHandle h : order_) {
    SceneObject* o = get(h);
    if (!o || !o->collider() || o->collider()->trigger) continue;
    if (auto d = raycast_object(ray, *o); d && *d <= max_distance) hits.push_back(Hit{o, *d});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
  return hits;
}

void Engine::run_pointer() {
  auto notify = [this](ObjectHandle h, void (Component::*hook)()) {
    SceneObject* o = get(h);
    if (!o) return;
    for (std::size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (!c->live_ || c->pending_removal_) continue;
      (c->*hook)();
      if (!(o = get(h))) return;
    }
  };
  // A press ends when its pointer is no longer held, also when the release was not seen (it came
  // while the game was paused, and a paused frame tells no one): nothing stays pressed for good.
  const bool release_missed =
      !input_.primary_went_up() && (!input_.primary_held() || input_.primary_went_down());
  if (!pressed_.is_none() && release_missed) {
    const ObjectHandle h = pressed_;
    pressed_ = {};
    notify(h, &Component::on_pointer_up);
  }
  if (input_.primary_went_down()) {
    const auto hits = raycast_all(camera_.ray_through(input_.primary_position()));
    pressed_ = hits.empty() ? ObjectHandle{} : hits.front().object->handle();
    if (!pressed_.is_none()) notify(pressed_, &Component::on_pointer_down);
  }
  if (!pressed_.is_none() && input_.primary_held() && !input_.primary_went_down()) {
    notify(pressed_, &Component::on_pointer_held);
  }
  if (!pressed_.is_none() && input_.primary_went_up()) {
    const ObjectHandle h = pressed_;
    pressed_ = {};
    notify(h, &Component::on_pointer_up);
  }
}

void Engine::run_triggers() {
  // Trigger contacts in the screen plane: a trigger box reports each other collider that starts to
  // overlap it, trigger or not (two triggers each report the other), as 2D physics does. A trigger
  // takes no presses, so a decoration can carry one and still let every touch through.
  // Most scenes have no trigger: find that out without gathering (and allocating) anything.
  auto touchable = [this](ObjectHandle h) -> SceneObject* {
    SceneObject* o = get(h);
    return o && o->collider() && o->active_in_hierarchy() ? o : nullptr;
  };
  const bool any_trigger = std::any_of(order_.begin(), order_.end(), [&](ObjectHandle h) {
    const SceneObject* o = touchable(h);
    return o && o->collider()->trigger;
  });
  if (!any_trigger) {
    trigger_contacts_.clear();
    return;
  }
  // The lists' storage is taken from the last frame's and given back at the end, so a frame
  // allocates nothing; a trigger hook that ran this again would start from empty ones.
  TriggerScratch scratch = std::move(trigger_scratch_);
  std::vector<SceneObject*>& triggers = scratch.triggers;
  std::vector<SceneObject*>& others = scratch.others;
  triggers.clear();
  others.clear();
  for (ObjectHandle h : order_) {
    if (SceneObject* o = touchable(h)) {
      if (o->collider()->trigger) triggers.push_back(o);
      others.push_back(o);
    }
  }
  auto box = [](const SceneObject& o) {
    const Collider& c = *o.collider();
    const Vec3 s = o.world_scale();
    const Vec3 p = o.world_position() + mul(c.offset, s);
    return std::array<float, 4>{
        p.x - std::fabs(c.size.x * s.x) * 0.5f, p.x + std::fabs(c.size.x * s.x) * 0.5f,
        p.y - std::fabs(c.size.y * s.y) * 0.5f, p.y + std::fabs(c.size.y * s.y) * 0.5f};
  };
  auto& now = scratch.now;
  now.clear();
  for (SceneObject* t : triggers) {
    const auto a = box(*t);
    for (SceneObject* o : others) {
      if (o == t) continue;
      const auto b = box(*o);
      if (a[0] < b[1] && b[0] < a[1] && a[2] < b[3] && b[2] < a[3]) {
        now.emplace_back(t->handle(), o->handle());
      }
    }
  }
  auto& previous = scratch.previous;
  previous.assign(trigger_contacts_.begin(), trigger_contacts_.end());
  trigger_contacts_.assign(now.begin(), now.end());
  for (const auto& [th, oh] : now) {
    if (std::find(previous.begin(), previous.end(), std::make_pair(th, oh)) != previous.end()) {
      continue;
    }
    SceneObject* t = get(th);
    SceneObject* o = get(oh);
    if (!t || !o) continue;
    for (std::size_t k = 0; k < t->components_.size(); ++k) {
      Component* c = t->components_[k].get();
      if (!c->live_ || c->pending_removal_) continue;
      c->on_trigger_enter(*o);
      if (!(t = get(th)) || !(o = get(oh))) break;
    }
  }
  trigger_scratch_ = std::move(scratch);
}

void Engine::advance_parts(float game_seconds) {
  for (ObjectHandle h : order_) {
    SceneObject* o = get(h);
    if (!o) continue;
    if (o->animator_ && o->sprite_) o->animator_->advance(game_seconds, *o->sprite_);
    if (o->particles_) o->particles_->simulate(game_seconds, o->world_position(), random_);
  }
}

void Engine::run_frame(double real_seconds) {
  if (paused_) {
    // Behind another app or a full-screen advert: game time stands still, input is dropped.
    input_.begin_frame();
    clock_.advance_paused(real_seconds);
    return;
  }
  clock_.advance(real_seconds);
  run_starts();
  input_.begin_frame();
  run_pointer();
  routines_.resume_due();
  run_updates();
  run_triggers();
  tweens_.advance(*this, clock_.delta(), clock_.frame());
  advance_parts(clock_.delta());
  end_of_frame();
}

void Engine::end_of_frame() {
  flush_destroys();
  if (pending_load_) {
    do_pending_load();
    // The new scene's awake and on_enable may have destroyed objects already (a second
    // single-instance holder): they go now, before the new scene's first frame.
    flush_destroys();
  }
  graveyard_.clear();
  removed_components_.clear();
}

void Engine::flush_destroys() {
  // Hooks called while objects go (on_disable) may destroy or remove more; those go in this frame
  // too. The bound only guards against hooks that keep making and destroying objects forever.
  for (int round = 0; destroy_pending_ && round < 64; ++round) {
    destroy_pending_ = false;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      SceneObject* o = get(order_[i]);
      if (!o) continue;
      if (o->pending_destroy_) {
        destroy_now(*o);
        continue;
      }
      if (o->collider_ && o->collider_->pending_removal) o->collider_.reset();
      for (auto it = o->components_.begin(); it != o->components_.end();) {
        if ((*it)->pending_removal_) {
          routines_.stop_all(**it);
          removed_components_.push_back(std::move(*it));
          it = o->components_.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  if (order_dirty_) {
    order_dirty_ = false;
    std::erase_if(order_, [this](ObjectHandle h) { return get(h) == nullptr; });
  }
}

// --- Scenes ------------------------------------------------------------------------------------

int Engine::build_count() const {
  if (!build_table_) {
    build_table_ = std::vector<std::string>{};
    build_table_error_ = read_build_table(assets_.scenes() + "/build_table.json", *build_table_);
  }
  return static_cast<int>(build_table_->size());
}

std::string Engine::scene_file(int build_index) const {
  if (build_index < 0 || build_index >= build_count()) return {};
  return assets_.scenes() + "/" + (*build_table_)[static_cast<std::size_t>(build_index)];
}

void Engine::load_scene(int build_index) {
  // A second request in the same frame replaces the first, as the last one wins on the device too.
  pending_load_ = PendingLoad{build_index, {}};
}

void Engine::load_scene(std::string_view name) {
  pending_load_ = PendingLoad{-1, std::string(name)};
}

std::optional<SceneError> Engine::read_scene(const std::string& file, int index,
                                             SceneData& out) const {
  auto error =
      parse_scene_file(file, assets_.sprites(), registry_, out, assets_.sounds(), &picture_sizes_);
  if (!error) out.buildIndex = index;
  return error;
}

std::optional<SceneError> Engine::load_scene_now(int build_index) {
  const std::string file = scene_file(build_index);
  // Without a table no build index has a scene, and falling back to index 0 would only hide why.
  if (build_table_error_) return build_table_error_;
  if (file.empty()) {
    log_.error("scene: there is no scene with build index " + std::to_string(build_index) +
               " (the scene table " + assets_.scenes() + "/build_table.json has " +
               std::to_string(build_count()) + "); opening build index 0 instead");
    if (build_index == 0) {
      return SceneError{assets_.scenes() + "/build_table.json", "", "has no build index 0"};
    }
    return load_scene_now(0);
  }
  SceneData data;
  if (auto error = read_scene(file, build_index, data)) return error;
  instantiate(std::move(data));
  return std::nullopt;
}

std::optional<SceneError> Engine::load_scene_now(std::string_view name) {
  // A scene of the build table opened by name is still that build index (--scene scene3 is scene
  // 3).
  build_count();
  const std::string file_name = std::string(name) + ".json";
  const auto& table = *build_table_;
  if (auto it = std::find(table.begin(), table.end(), file_name); it != table.end()) {
    return load_scene_now(static_cast<int>(it - table.begin()));
  }
  const std::string file = assets_.scenes() + "/" + file_name;
  SceneData data;
  if (auto error = read_scene(file, -1, data)) return error;
  instantiate(std::move(data));
  return std::nullopt;
}

void Engine::do_pending_load() {
  const PendingLoad load = *pending_load_;
  pending_load_.reset();
  std::optional<SceneError> error =
      load.name.empty() ? load_scene_now(load.index) : load_scene_now(load.name);
  if (error) {
    log_.error("scene: " + error->describe());
    if (scene_error_handler_) scene_error_handler_(*error);
  }
}

void Engine::tell_persistent_of_new_scene() {
  for (ObjectHandle h : std::vector<ObjectHandle>(order_)) {
    SceneObject* o = get(h);
    // Index loop, object looked up again after each call: a hook may destroy its own object.
    for (std::size_t i = 0; o && i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.pending_removal_) c.on_scene_replaced();
      o = get(h);
    }
  }
}

void Engine::instantiate(SceneData&& data) {
  // Everything of the old scene goes, except the persistent objects.
  for (ObjectHandle h : std::vector<ObjectHandle>(order_)) {
    SceneObject* o = get(h);
    if (o && !o->persistent_ && !o->parent()) destroy_now(*o);
  }
  ++scene_serial_;
  scene_index_ = data.buildIndex;
  scene_name_ = data.name;
  tell_persistent_of_new_scene();
  order_dirty_ = false;
  std::erase_if(order_, [this](ObjectHandle h) { return get(h) == nullptr; });
  if (data.background) camera_.background = *data.background;
  pressed_ = {};
  trigger_contacts_.clear();

  std::vector<SceneObject*> made;
  made.reserve(data.objects.size());
  for (ObjectData& d : data.objects) {
    SceneObject* parent = nullptr;
    if (!d.parent.empty()) {
      for (SceneObject* m : made) {
        if (m->name() == d.parent) parent = m;
      }
    }
    SceneObject& o = create_object(d.name);
    if (parent) {
      o.parent_ = parent->handle();
      parent->children_.push_back(o.handle());
    }
    o.tag_ = d.tag;
    o.active_ = d.active;
    o.local_position_ = d.position;
    o.local_euler_ = d.euler;
    o.local_scale_ = d.scale;
    if (d.sprite) o.sprite_ = std::make_unique<Sprite>(std::move(*d.sprite));
    if (d.collider) o.collider_ = std::make_unique<Collider>(*d.collider);
    if (d.sound) o.sound_ = std::make_unique<SoundSource>(std::move(*d.sound));
    if (d.particles) o.particles_ = std::make_unique<ParticleEmitter>(std::move(*d.particles));
    if (d.animator) o.animator_ = std::make_unique<FrameAnimator>(std::move(*d.animator));
    if (d.text) o.text_ = std::make_unique<TextLabel>(std::move(*d.text));
    for (auto& c : d.components) {
      c->object_ = &o;
      o.components_.push_back(std::move(c));
    }
    made.push_back(&o);
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (data.objects[i].persistent) make_persistent(*made[i]);
    if (Sprite* s = made[i]->sprite(); s && !s->clip_right_of_name.empty()) {
      for (SceneObject* m : made) {
        if (m->name() == s->clip_right_of_name) s->clip_right_of = m->handle();
      }
    }
  }
  for (PendingRef& ref : data.refs) {
    for (SceneObject* m : made) {
      if (m->name() == ref.field->name) {
        ref.field->handle = m->handle();
        break;
      }
    }
  }
  // The whole scene exists before any of it wakes; it starts on the next frame.
  for (SceneObject* o : made) {
    if (!get(o->handle())) continue;
    if (o->sound_ && o->sound_->playOnAwake && o->active_in_hierarchy()) {
      o->sound_->play(clock_.real_time());
    }
    if (o->active_in_hierarchy()) awake_and_enable(*o);
  }
}

}  // namespace engine
