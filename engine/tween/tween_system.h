#pragma once
// Runs every tween of the engine. Tweens are owned here, refer to their object by handle, and end
// silently when the object is destroyed. See tween.h for the requests.
//
// Timing: a request issued during frame N is accepted at once and first advances in frame N+1, so a
// tween of duration d issued at game time t ends at t + delay + d. The conflict rule is applied when a
// tween starts (after its delay): a differing running tween of the same kind on the same object is
// cancelled without its completion; an identical one makes the new request drop. Tweens that start in
// the same frame start in issue order.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;

class TweenSystem {
 public:
  void issue(ObjectHandle target, TweenKind kind, TweenRequest request, std::int64_t frame);
  /// The tween phase of frame `frame`: advance by `dt` game seconds and call completions.
  void advance(Engine& engine, float dt, std::int64_t frame);
  void pause(ObjectHandle target);
  void resume(ObjectHandle target);
  void stop(ObjectHandle target);
  void stop_all();
  /// Tweens not yet finished, cancelled or stopped (waiting, running or paused).
  std::size_t live_count() const;
  /// Whether a tween of this kind has started on the object and not ended (tests, the driver).
  bool is_running(ObjectHandle target, TweenKind kind) const;
  void reserve(std::size_t n) {
    tweens_.reserve(n);
    incoming_.reserve(n);
  }

 private:
  struct Tween {
    std::uint64_t serial = 0;
    std::int64_t issued_frame = 0;
    ObjectHandle target;
    TweenKind kind = TweenKind::move;
    TweenRequest request;
    enum class State : unsigned char { waiting, running, cycle_delay, dead } state = State::waiting;
    bool paused = false;
    bool forward = true;  ///< pingPong direction
    float delay_elapsed = 0.0f;
    float elapsed = 0.0f;
    float duration = 1.0f;
    Vec3 from;
    Vec3 to;
    Vec3 punch_applied;  ///< displacement a punch has applied so far
  };

  bool start(Engine& engine, Tween& t);
  /// Advances a started tween by `step` seconds; false when it ended.
  void run(Engine& engine, Tween& t, float step);
  void apply(Engine& engine, Tween& t, float fraction);
  void complete(Engine& engine, const Tween& t);
  Tween* find_running(ObjectHandle target, TweenKind kind, std::uint64_t except_serial);

  std::vector<Tween> tweens_;    ///< in issue order
  std::vector<Tween> incoming_;  ///< issued, not yet merged
  std::uint64_t next_serial_ = 1;
  bool advancing_ = false;
};

}  // namespace engine
