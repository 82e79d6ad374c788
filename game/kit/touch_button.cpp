#include "game/kit/touch_button.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/data/settings.h"
#include "engine/routine/routine.h"
#include "engine/scene/engine.h"
#include "game/kit/touch_target.h"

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

/// A collider as an upright box in the screen plane, at the object's scale.
std::optional<TouchBox> collider_box(const SceneObject& o) {
  const engine::Collider* c = o.collider();
  if (!c) return std::nullopt;
  const Vec3 s = o.world_scale();
  const Vec3 centre = o.collider_centre();
  return TouchBox{centre.x, centre.y, std::fabs(c->size.x * s.x) * 0.5f,
                  std::fabs(c->size.y * s.y) * 0.5f};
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

  // A voice of its own for each of the button's clips: the object's own sound source (a sound the
  // scene plays on it) is never touched, and a release does not cut the press's click off.
  auto voice_for = [&self](const std::string& clip) -> engine::SoundSource* {
    if (clip.empty()) return nullptr;
    engine::SoundSource& voice = self.add_voice();
    voice.clip = clip;
    voice.playOnAwake = false;
    return &voice;
  };
  if (!down_voice_) down_voice_ = voice_for(buttonDownSound);
  if (!up_voice_) up_voice_ = voice_for(buttonUpSound);
  if (!pressed_voice_) pressed_voice_ = voice_for(buttonPressedSound);
}

std::optional<TouchBox> TouchButton::touch_target() const {
  const SceneObject& self = object();
  if (!self.active_in_hierarchy() || !self.collider()) return std::nullopt;
  // Every collider a player may press now, as it stands: the target follows a button that moves.
  std::vector<PressBox> boxes;
  std::optional<std::size_t> index;
  for (SceneObject* o : engine().objects()) {
    const bool is_self = o == &self;
    if (!is_self && (!o->active_in_hierarchy() || !o->collider() || o->collider()->trigger)) {
      continue;
    }
    const std::optional<TouchBox> box = collider_box(*o);
    if (!box) continue;
    if (is_self) index = boxes.size();
    const TouchButton* button = o->get_component<TouchButton>();
    // A button asked while disabled still has the target it would have when enabled.
    boxes.push_back({*box, is_self || (button && button->is_active_and_enabled())});
  }
  if (!index) return std::nullopt;
  return game::touch_target(boxes, *index, min_touch_size);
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
  std::optional<float> distance = engine().raycast_object(ray, object());
  bool on_collider = distance.has_value();
  if (!on_collider) {
    // Around a small collider, the grown target takes the press too, as if on the collider's face.
    const std::optional<TouchBox> target = ray.in_view ? touch_target() : std::nullopt;
    if (!target || !target->contains(ray.origin.x, ray.origin.y)) return false;
    const engine::Collider& c = *object().collider();
    const float depth = std::fabs(c.size.z * object().world_scale().z) * 0.5f;
    distance = object().collider_centre().z - depth - ray.origin.z;
    if (*distance < 0.0f) return false;
  }
  if (!test_closer) return true;
  if (*distance > max_press_distance) return false;
  // On the collider only what lies in front covers it; around it, what lies level with it too (an
  // item that already overlapped the button's collider).
  const float cover = on_collider ? *distance - cover_margin : *distance + cover_margin;
  for (const engine::Engine::Hit& hit : engine().raycast_all(ray, cover)) {
    if (hit.object != &object() && hit.distance < cover) return false;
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
  // Counted for as long as this sequence lives, also when it is cancelled with its button.
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  } running{presses_};
  // A second finger's press while the first one's holds the button scaled up scales about the
  // same resting scale; taken from the scale it has then, the button would grow with every round.
  if (presses_ == 1) resting_ = object().local_scale();
  const Vec3 resting = resting_;
  buttonDown = true;
  bool on_button = true;
  const engine::ObjectHandle self = object().handle();
  const engine::Input& input = engine().input();
  const bool scales = targetScale != 1.0f;
  auto now = [this] { return engine().clock().real_time(); };

  if (scales) {
    const double t0 = now();
    while (!scale_step(resting, 1.0f, targetScale, t0)) co_await engine::next_frame();
  }
  play(down_voice_);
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
      play(up_voice_);
      show_sprite(buttonUpSpriteId);
      raise(ButtonUpEvent, *this);
      on_button = false;
    } else if (!on_button && hit) {
      if (scales) {
        const double t0 = now();
        while (!scale_step(resting, 1.0f, targetScale, t0)) co_await engine::next_frame();
      }
      play(down_voice_);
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
    play(pressed_voice_);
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

void TouchButton::play(engine::SoundSource* voice) {
  if (voice) voice->play(engine().clock().real_time());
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
