#pragma once
// Pointer, touch and key state for one frame. The platform (or the automation driver) queues
// events; the engine applies them at the start of each frame, so a frame sees one consistent state.
// Events keep their order: when two events of one frame would cancel out (a finger down and up
// between two frames), the later one is seen on the next frame; so is a press that would become the
// primary pointer in the frame the primary pointer went up.

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  ///< screen pixels, origin top left
  TouchPhase phase = TouchPhase::began;
};

struct InputEvent {
  enum class Kind {
    mouse_move,
    mouse_down,
    mouse_up,
    touch_down,
    touch_move,
    touch_up,
    touch_cancel,
    back_down,
    back_up,
  };
  Kind kind = Kind::mouse_move;
  int finger = 0;
  Vec2 position;  ///< screen pixels
};

class Input {
 public:
  void queue(const InputEvent& e) { queued_.push_back(e); }
  /// Applies the queued events: the state of the frame that begins now. Events that must wait for
  /// the next frame to keep their order stay queued.
  void begin_frame();
  /// Events queued and not yet applied.
  std::size_t pending() const { return queued_.size(); }
  /// The same events, in order (a recorder rounds their positions to what it writes down).
  std::vector<InputEvent>& queued() { return queued_; }

  Vec2 mouse_position() const { return mouse_position_; }
  bool mouse_held() const { return mouse_held_; }
  bool mouse_went_down() const { return mouse_went_down_; }
  bool mouse_went_up() const { return mouse_went_up_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int finger) const;
  /// The back key (Escape on a desktop): held, and pressed in this frame.
  bool back_held() const { return back_held_; }
  bool back_went_down() const { return back_went_down_; }
  bool multi_touch_enabled() const { return multi_touch_enabled_; }
  void set_multi_touch_enabled(bool on) { multi_touch_enabled_ = on; }

  /// The primary pointer: the mouse or the finger that went down while no other pointer was
  /// primary, until it comes up (a press of another pointer meanwhile is not primary): went down,
  /// held, went up.
  bool primary_went_down() const;
  bool primary_held() const;
  bool primary_went_up() const;
  Vec2 primary_position() const;

 private:
  /// Whether applying `e` now would cancel what an earlier event of this frame did.
  bool undoes_this_frame(const InputEvent& e) const;

  std::vector<InputEvent> queued_;
  Vec2 mouse_position_;
  bool mouse_held_ = false;
  bool mouse_went_down_ = false;
  bool mouse_went_up_ = false;
  static constexpr int no_primary = -2;
  static constexpr int mouse_primary = -1;
  void begin_primary(int pointer, Vec2 position);
  void end_primary(int pointer, Vec2 position);

  std::vector<Touch> touches_;
  int primary_ = no_primary;  ///< the primary pointer: a finger id, mouse_primary or no_primary
  bool primary_went_down_ = false;
  bool primary_went_up_ = false;
  Vec2 primary_position_;
  bool back_held_ = false;
  bool back_went_down_ = false;
  bool back_went_up_ = false;
  bool multi_touch_enabled_ = true;
};

}  // namespace engine
