#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::begin_frame() {
  mouse_went_down_ = false;
  mouse_went_up_ = false;
  back_went_down_ = false;
  primary_touch_down_ = false;
  primary_touch_up_ = false;
  // Fingers that ended last frame are gone; the rest are stationary until an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::ended ||
                                         t.phase == TouchPhase::cancelled;
                                }),
                 touches_.end());
  for (auto& t : touches_) t.phase = TouchPhase::stationary;

  for (const InputEvent& e : queued_) {
    switch (e.kind) {
      case InputEvent::Kind::mouse_move:
        mouse_position_ = e.position;
        break;
      case InputEvent::Kind::mouse_down:
        mouse_position_ = e.position;
        if (!mouse_held_) mouse_went_down_ = true;
        mouse_held_ = true;
        break;
      case InputEvent::Kind::mouse_up:
        mouse_position_ = e.position;
        if (mouse_held_) mouse_went_up_ = true;
        mouse_held_ = false;
        break;
      case InputEvent::Kind::touch_down: {
        Touch* t = nullptr;
        for (auto& x : touches_) {
          if (x.fingerId == e.finger) t = &x;
        }
        if (!t) {
          touches_.push_back(Touch{e.finger, e.position, TouchPhase::began});
        } else {
          t->position = e.position;
          t->phase = TouchPhase::began;
        }
        if (primary_finger_ < 0) {
          primary_finger_ = e.finger;
          primary_touch_down_ = true;
          primary_touch_position_ = e.position;
        }
        break;
      }
      case InputEvent::Kind::touch_move:
        for (auto& t : touches_) {
          if (t.fingerId == e.finger) {
            t.position = e.position;
            if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
          }
        }
        if (e.finger == primary_finger_) primary_touch_position_ = e.position;
        break;
      case InputEvent::Kind::touch_up:
      case InputEvent::Kind::touch_cancel:
        for (auto& t : touches_) {
          if (t.fingerId == e.finger) {
            t.position = e.position;
            t.phase =
                e.kind == InputEvent::Kind::touch_up ? TouchPhase::ended : TouchPhase::cancelled;
          }
        }
        if (e.finger == primary_finger_) {
          primary_finger_ = -1;
          primary_touch_up_ = true;
          primary_touch_position_ = e.position;
        }
        break;
      case InputEvent::Kind::back_down:
        if (!back_held_) back_went_down_ = true;
        back_held_ = true;
        break;
      case InputEvent::Kind::back_up:
        back_held_ = false;
        break;
    }
  }
  queued_.clear();
}

const Touch* Input::touch(int finger) const {
  for (const auto& t : touches_) {
    if (t.fingerId == finger) return &t;
  }
  return nullptr;
}

bool Input::primary_went_down() const {
  return mouse_went_down_ || primary_touch_down_;
}
bool Input::primary_held() const {
  return mouse_held_ || primary_finger_ >= 0;
}
bool Input::primary_went_up() const {
  return mouse_went_up_ || primary_touch_up_;
}
Vec2 Input::primary_position() const {
  if (mouse_held_ || mouse_went_down_ || mouse_went_up_) return mouse_position_;
  if (primary_finger_ >= 0 || primary_touch_up_ || primary_touch_down_)
    return primary_touch_position_;
  return mouse_position_;
}

}  // namespace engine
