#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::begin_frame() {
  mouse_went_down_ = false;
  mouse_went_up_ = false;
  back_went_down_ = false;
  back_went_up_ = false;
  primary_went_down_ = false;
  primary_went_up_ = false;
  // Fingers that ended last frame are gone; the rest are stationary until an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::ended ||
                                         t.phase == TouchPhase::cancelled;
                                }),
                 touches_.end());
  for (auto& t : touches_) t.phase = TouchPhase::stationary;

  // Events apply in the order they came. One that would undo what an earlier event of this frame
  // did to the same button, finger or key (an up after a down, a down after an up) waits for the
  // next frame with everything after it, so a quick tap is seen going down and then coming up, and
  // a key pressed and let go between two frames is held for one frame.
  std::size_t applied = 0;
  for (; applied < queued_.size(); ++applied) {
    const InputEvent& e = queued_[applied];
    if (undoes_this_frame(e)) break;
    switch (e.kind) {
      case InputEvent::Kind::mouse_move:
        mouse_position_ = e.position;
        if (primary_ == mouse_primary) primary_position_ = e.position;
        break;
      case InputEvent::Kind::mouse_down:
        mouse_position_ = e.position;
        if (!mouse_held_) {
          mouse_went_down_ = true;
          begin_primary(mouse_primary, e.position);
        }
        mouse_held_ = true;
        break;
      case InputEvent::Kind::mouse_up:
        mouse_position_ = e.position;
        if (mouse_held_) mouse_went_up_ = true;
        mouse_held_ = false;
        end_primary(mouse_primary, e.position);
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
        begin_primary(e.finger, e.position);
        break;
      }
      case InputEvent::Kind::touch_move:
        for (auto& t : touches_) {
          if (t.fingerId == e.finger) {
            t.position = e.position;
            if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
          }
        }
        if (e.finger == primary_) primary_position_ = e.position;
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
        end_primary(e.finger, e.position);
        break;
      case InputEvent::Kind::back_down:
        if (!back_held_) back_went_down_ = true;
        back_held_ = true;
        break;
      case InputEvent::Kind::back_up:
        if (back_held_) back_went_up_ = true;
        back_held_ = false;
        break;
    }
  }
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::undoes_this_frame(const InputEvent& e) const {
  using Kind = InputEvent::Kind;
  auto finger_phase = [this](int finger) -> const TouchPhase* {
    const Touch* t = touch(finger);
    return t ? &t->phase : nullptr;
  };
  // The primary pointer went up in this frame: a press that would begin a new one waits, so the
  // press that ended (a drag) is told of its release before another begins.
  const bool would_be_primary = primary_ == no_primary && primary_went_up_;
  switch (e.kind) {
    case Kind::mouse_down:
      return mouse_went_up_ || (!mouse_held_ && would_be_primary);
    case Kind::mouse_up:
      return mouse_went_down_;
    case Kind::touch_down: {
      const TouchPhase* p = finger_phase(e.finger);
      if (would_be_primary) return true;
      return p &&
             (*p == TouchPhase::began || *p == TouchPhase::ended || *p == TouchPhase::cancelled);
    }
    case Kind::touch_up:
    case Kind::touch_cancel: {
      const TouchPhase* p = finger_phase(e.finger);
      return p && *p == TouchPhase::began;
    }
    case Kind::back_down:
      return back_went_up_;
    case Kind::back_up:
      return back_went_down_;
    case Kind::mouse_move:
    case Kind::touch_move:
      return false;
  }
  return false;
}

const Touch* Input::touch(int finger) const {
  for (const auto& t : touches_) {
    if (t.fingerId == finger) return &t;
  }
  return nullptr;
}

void Input::begin_primary(int pointer, Vec2 position) {
  if (primary_ != no_primary) return;  // another pointer holds it: this press is not primary
  primary_ = pointer;
  primary_went_down_ = true;
  primary_position_ = position;
}

void Input::end_primary(int pointer, Vec2 position) {
  if (primary_ != pointer) return;
  primary_ = no_primary;
  primary_went_up_ = true;
  primary_position_ = position;
}

bool Input::primary_went_down() const {
  return primary_went_down_;
}
bool Input::primary_held() const {
  return primary_ != no_primary;
}
bool Input::primary_went_up() const {
  return primary_went_up_;
}
Vec2 Input::primary_position() const {
  if (primary_ != no_primary || primary_went_up_ || primary_went_down_) return primary_position_;
  return mouse_position_;
}

}  // namespace engine
