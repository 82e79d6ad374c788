#include "game/kit/touch_button.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/data/settings.h"
#include "engine/routine/routine.h"
#include "engine/scene/engine.h"

namespace game {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

/// How far a ray may reach the button, and how much nearer another collider must be to cover it.
constexpr float max_press_distance = 1e8f;
constexpr float cover_margin = 0.01f;
/// Real time is a sum of frame steps; a scale change due at exactly this frame must not slip a
/// frame by rounding.
constexpr double time_tolerance = 1e-7;

/// A collider as an upright box in the screen plane: centre and half extents, world units.
struct Box {
  float cx = 0.0f, cy = 0.0f, hx = 0.0f, hy = 0.0f;
};

std::optional<Box> collider_box(const SceneObject& o) {
  const engine::Collider* c = o.collider();
  if (!c) return std::nullopt;
  const Vec3 s = o.world_scale();
  const Vec3 centre = o.collider_centre();
  return Box{centre.x, centre.y, std::fabs(c->size.x * s.x) * 0.5f,
             std::fabs(c->size.y * s.y) * 0.5f};
}

bool overlaps_x(const Box& a, const Box& b) {
  return std::fabs(a.cx - b.cx) < a.hx + b.hx;
}
bool overlaps_y(const Box& a, const Box& b) {
  return std::fabs(a.cy - b.cy) < a.hy + b.hy;
}

}  // namespace

void TouchButton::read_settings(engine::Settings& s) {
  s.read("ObjectNumber", ObjectNumber);
  s.read_picture("buttonDownSprite", buttonDownSprite);
  s.read_picture("buttonUpSprite", buttonUpSprite);
  s.read_picture("buttonPressedSprite", buttonPressedSprite);
  s.read_sound("buttonDownSound", buttonDownSound);
  s.read_sound("buttonUpSound", buttonUpSound);
  s.read_sound("buttonPressedSound", buttonPressedSound);
  s.read("targetObject", targetObject);
  s.read("TouchDown", TouchDown);
  s.read("TouchUp", TouchUp);
  s.read("targetScale", targetScale);
  s.read("scaleTime", scaleTime);
  s.read("pressedWaitTime", pressedWaitTime);
}

void TouchButton::on_enable() {
  buttonDown = false;
}

void TouchButton::start() {
  // No scene object carries a camera of its own and there is no separate sprite camera, so a button
  // that names none looks through the main camera.
  if (!viewCamera) viewCamera = &engine().camera();

  SceneObject& self = object();
  sprite = self.sprite();
  if (sprite) {
    auto resolve = [this](const std::string& name) {
      return name.empty() ? -1 : sprite->id_of(name);
    };
    buttonDownSpriteId = resolve(buttonDownSprite);
    buttonUpSpriteId = resolve(buttonUpSprite);
    buttonPressedSpriteId = resolve(buttonPressedSprite);
  }

  if (!self.collider()) {
    engine::Collider& c = self.add_collider();
    if (sprite) c.size = {sprite->size.x, sprite->size.y, c.size.z};
    c.size.z = 0.2f;
  }
  enlarge_touch_target();

  const bool has_sound =
      !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
  if (has_sound && !self.sound()) self.add_sound().playOnAwake = false;
}

void TouchButton::enlarge_touch_target() {
  SceneObject& self = object();
  engine::Collider* collider = self.collider();
  std::optional<Box> box = collider_box(self);
  const Vec3 scale = self.world_scale();
  if (!collider || !box || scale.x == 0.0f || scale.y == 0.0f) return;
  const float min_half = min_touch_size * 0.5f;
  if (box->hx >= min_half && box->hy >= min_half) return;

  // Every other button's collider, inactive ones too: they may show up later in the same place.
  std::vector<Box> others;
  for (SceneObject* o : engine().objects()) {
    if (o == &self || !o->get_component<TouchButton>()) continue;
    if (auto b = collider_box(*o); b && !(overlaps_x(*box, *b) && overlaps_y(*box, *b))) {
      others.push_back(*b);
    }
  }
  // Grow the width first, stopping at the boxes level with this one, then the height, stopping at
  // the boxes above or below the widened one: neither step can create an overlap.
  float hx = std::max(box->hx, min_half);
  for (const Box& o : others) {
    if (overlaps_y(*box, o)) hx = std::min(hx, std::max(box->hx, std::fabs(box->cx - o.cx) - o.hx));
  }
  box->hx = hx;
  float hy = std::max(box->hy, min_half);
  for (const Box& o : others) {
    if (overlaps_x(*box, o)) hy = std::min(hy, std::max(box->hy, std::fabs(box->cy - o.cy) - o.hy));
  }
  box->hy = hy;
  collider->size.x = 2.0f * box->hx / std::fabs(scale.x);
  collider->size.y = 2.0f * box->hy / std::fabs(scale.y);
}

void TouchButton::update() {
  if (buttonDown) return;
  const engine::Input& input = engine().input();
  if (input.multi_touch_enabled()) {
    for (const engine::Touch& t : input.touches()) {
      if (t.phase != engine::TouchPhase::began) continue;
      if (hits_at(t.position, true)) {
        start_routine(press_sequence(t.fingerId));
        return;
      }
    }
  }
  if (input.mouse_went_down() && hits_at(input.mouse_position(), true)) {
    start_routine(press_sequence(-1));
  }
}

bool TouchButton::hits_at(Vec2 screen, bool test_closer) const {
  const engine::Camera& camera = viewCamera ? *viewCamera : engine().camera();
  const engine::Ray ray = camera.ray_through(screen);
  const std::optional<float> distance = engine().raycast_object(ray, object());
  if (!distance) return false;
  if (!test_closer) return true;
  if (*distance > max_press_distance) return false;
  const float cover = *distance - cover_margin;
  for (const engine::Engine::Hit& hit : engine().raycast_all(ray, cover)) {
    if (hit.distance < cover) return false;
  }
  return true;
}

bool TouchButton::scale_step(Vec3 resting, float from, float to, double t0) {
  const double s = engine().clock().real_time() - t0;
  if (s + time_tolerance < static_cast<double>(scaleTime)) {
    const float k = std::min(1.0f, static_cast<float>(s) / scaleTime);
    object().set_local_scale(resting * (from + (to - from) * k));
    return false;
  }
  object().set_local_scale(resting * to);
  return true;
}

engine::Routine TouchButton::press_sequence(int finger) {
  buttonDown = true;
  bool on_button = true;
  const engine::ObjectHandle self = object().handle();
  const Vec3 resting = object().local_scale();
  const engine::Input& input = engine().input();
  const bool scales = targetScale != 1.0f;
  auto now = [this] { return engine().clock().real_time(); };

  if (scales) {
    const double t0 = now();
    while (!scale_step(resting, 1.0f, targetScale, t0)) co_await engine::next_frame();
  }
  play(buttonDownSound);
  show_sprite(buttonDownSpriteId);
  call(TouchDown);
  // The step may have destroyed the button at once; its routines are cancelled then.
  if (!engine().get(self)) co_return;
  raise(ButtonDownEvent, *this);

  while (true) {
    bool active = false;
    Vec2 cursor;
    if (finger == -1) {
      active = input.mouse_held();
      cursor = input.mouse_position();
    } else if (const engine::Touch* t = input.touch(finger)) {
      active = t->phase != engine::TouchPhase::ended && t->phase != engine::TouchPhase::cancelled;
      cursor = t->position;
    }
    if (!active) break;
    const bool hit = hits_at(cursor, false);
    if (on_button && !hit) {
      if (scales) {
        const double t0 = now();
        while (!scale_step(resting, targetScale, 1.0f, t0)) co_await engine::next_frame();
        buttonDown = false;
      }
      play(buttonUpSound);
      show_sprite(buttonUpSpriteId);
      raise(ButtonUpEvent, *this);
      on_button = false;
    } else if (!on_button && hit) {
      if (scales) {
        const double t0 = now();
        while (!scale_step(resting, 1.0f, targetScale, t0)) co_await engine::next_frame();
      }
      play(buttonDownSound);
      show_sprite(buttonDownSpriteId);
      raise(ButtonDownEvent, *this);
      on_button = true;
    }
    if (on_button) raise(ButtonAutoFireEvent, *this);
    co_await engine::next_frame();
  }

  if (on_button) {
    if (scales) {
      const double t0 = now();
      while (!scale_step(resting, targetScale, 1.0f, t0)) co_await engine::next_frame();
    }
    play(buttonPressedSound);
    show_sprite(buttonPressedSpriteId);
    if (targetObject.is_set()) call(TouchUp);
    if (!engine().get(self)) co_return;
    raise(ButtonUpEvent, *this);
    raise(ButtonPressedEvent, *this);
    if (object().active_in_hierarchy()) co_await engine::wait_real(pressedWaitTime);
    show_sprite(buttonUpSpriteId);
  }
  buttonDown = false;
}

void TouchButton::play(const std::string& clip) {
  if (clip.empty()) return;
  if (engine::SoundSource* source = object().sound()) {
    source->clip = clip;
    source->play(engine().clock().real_time());
  }
}

void TouchButton::show_sprite(int id) {
  if (id != -1 && sprite) sprite->show_id(id);
}

void TouchButton::call(const std::string& step) {
  if (step.empty()) return;
  const std::optional<int> argument =
      ObjectNumber != 0 ? std::optional<int>(ObjectNumber) : std::nullopt;
  engine().call_step(targetObject.handle, step, argument);
}

void TouchButton::raise(const std::vector<Callback>& list, TouchButton& self) {
  // A copy: a callback may subscribe or unsubscribe while the list is raised.
  const std::vector<Callback> callbacks = list;
  for (const Callback& callback : callbacks) {
    if (callback) callback(self);
  }
}

}  // namespace game
