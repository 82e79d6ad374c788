#pragma once
// Runs every tween of the engine. Tweens are owned here, refer to their object by handle, and end
// silently when the object is destroyed. See tween.h for the requests.
//
// Timing: a request issued during frame N is accepted at once and first advances in frame N+1, so a
// tween of duration d issued at game time t ends at t + delay + d. The conflict rule is applied
// when a tween starts (after its delay): a differing running tween of the same kind on the same
// object is cancelled without its completion; an identical one makes the new request drop. A tween
// still in its first delay is not running. Tweens that start in the same frame start in issue
// order.
//
// Re-entrancy: a completion may issue tweens (they join next frame), pause, resume or stop tweens
// of any object, destroy objects or load a scene; the tweens still to advance this frame see the
// change.
//
// Cost: advancing allocates nothing; starting a tween finds the running tween of its object and
// kind in constant time.

#include <array>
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
  static constexpr std::size_t kind_count = 4;

  struct Tween {
    std::uint64_t serial = 0;
    std::int64_t issued_frame = 0;
    ObjectHandle target;
    TweenKind kind = TweenKind::move;
    enum class State : unsigned char { waiting, running, cycle_delay, dead } state = State::waiting;
    bool paused = false;
    bool forward = true;  ///< pingPong direction
    // Seconds, summed in double: a float sum of 1/60 s frames drifts by more than a frame's
    // tolerance within a few seconds and would end tweens a frame late.
    double delay_elapsed = 0.0;
    double elapsed = 0.0;
    double duration = 1.0;
    Vec3 from;
    Vec3 to;
    Vec3 punch_rest;     ///< local position without the shake (moves with whatever else moves it)
    Vec3 punch_written;  ///< local position the punch wrote last
    TweenRequest request;
  };

  /// The running tween of one object and kind, kept per object slot so a start finds it at once.
  struct RunningEntry {
    std::uint32_t generation = 0;
    std::uint64_t serial = 0;  ///< 0: none
  };

  bool start(Engine& engine, Tween& t);
  void run(Engine& engine, Tween& t, double step);
  void apply(Engine& engine, Tween& t, float fraction);
  void complete(Engine& engine, const Tween& t);
  /// Ends a tween without completion and forgets it as its object's running tween.
  void kill(Tween& t);
  RunningEntry* running_entry(ObjectHandle target, TweenKind kind);
  const RunningEntry* running_entry(ObjectHandle target, TweenKind kind) const;
  /// The tween with this serial in `tweens_` (sorted by serial), or nullptr.
  Tween* find_serial(std::uint64_t serial);

  std::vector<Tween> tweens_;    ///< in issue order (ascending serial)
  std::vector<Tween> incoming_;  ///< issued, not yet merged (ascending serial)
  std::vector<std::array<RunningEntry, kind_count>> running_;  ///< by object slot index
  std::uint64_t next_serial_ = 1;
};

}  // namespace engine
