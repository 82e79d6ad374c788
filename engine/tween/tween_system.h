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
// Layout: what a frame touches of a tween (its object's address, start and end values, clock,
// curve, state) lies in one small record in an array in issue order; the request as issued (its
// step name, the fields only a start or a conflict reads) lies in a parallel array that a frame
// reads only when a tween starts, waits or ends a cycle. A tween keeps its object's address from
// its start on: the engine ends an object's tweens before it frees the object (destroy, immediate
// destroy, scene loads), and an ended tween never touches its object again.
//
// Cost: advancing allocates nothing; ended tweens are swept out only once they make up a quarter
// of the records (never in a frame in which nothing ended); starting a tween finds the running
// tween of its object and kind in constant time.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;
class SceneObject;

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
  std::size_t live_count() const { return hot_.size() - dead_ + incoming_.size(); }
  /// Whether a tween of this kind has started on the object and not ended (tests, the driver).
  bool is_running(ObjectHandle target, TweenKind kind) const;
  void reserve(std::size_t n) {
    hot_.reserve(n);
    cold_.reserve(n);
    incoming_.reserve(n);
  }

 private:
  static constexpr std::size_t kind_count = 4;

  enum class State : unsigned char { waiting, running, cycle_delay, dead };

  /// What a frame reads and writes of a tween: one cache line.
  struct alignas(64) Hot {
    SceneObject* object = nullptr;  ///< set when it starts
    Vec3 from;                      ///< start values; for a punch, the point it shakes about
    Vec3 to;                        ///< end values; for a punch, the amplitude along each axis
    // Seconds into the current delay or run, summed in double: a float sum of 1/60 s frames drifts
    // by more than a frame's tolerance within a few seconds and would end tweens a frame late.
    double clock = 0.0;
    double duration = 1.0;
    float delay = 0.0f;
    TweenKind kind = TweenKind::move;
    Ease ease = Ease::easeOutExpo;
    LoopMode loop = LoopMode::none;
    State state = State::waiting;
    bool paused = false;
    bool forward = true;  ///< pingPong direction
    bool local = false;
    bool completes = false;  ///< names a completion step
  };
  static_assert(sizeof(Hot) == 64, "a tween's hot record fills one cache line");

  /// What a punch keeps from frame to frame besides its hot record.
  struct PunchState {
    Vec3 written;  ///< the local position it wrote last
    // The turn of the object's own axes, worked out again only when its angle changes.
    float angle_as_set = 0.0f;
    bool upright = true;
    bool angle_known = false;
    double cos = 1.0;
    double sin = 0.0;
  };

  /// What only starts, conflicts, completions, punches and pause / stop read.
  struct Cold {
    std::uint64_t serial = 0;
    ObjectHandle target;
    PunchState punch;
    TweenRequest request;
  };

  /// Issued, not yet joined (joins at the first frame after the one it was issued in).
  struct Incoming {
    std::uint64_t serial = 0;
    std::int64_t issued_frame = 0;
    ObjectHandle target;
    TweenKind kind = TweenKind::move;
    bool paused = false;
    TweenRequest request;
  };

  /// The running tween of one object and kind, kept per object slot so a start finds it at once.
  struct RunningEntry {
    std::uint32_t generation = 0;
    std::uint32_t index = 0;   ///< into `hot_` / `cold_`; kept up to date by the sweep
    std::uint64_t serial = 0;  ///< 0: none
  };

  void admit(std::int64_t frame);
  /// Counts a delay down; true when the run starts (or goes on) this frame, with `step` set to the
  /// part of this frame's time that falls after the delay.
  bool wait(Engine& engine, std::size_t i, double& step);
  bool start(Engine& engine, std::size_t i);
  void end_cycle(Engine& engine, std::size_t i);
  static void shake(const Engine& engine, Hot& t, PunchState& s, float fraction);
  void complete(Engine& engine, std::size_t i);
  /// Ends a tween without completion and forgets it as its object's running tween.
  void kill(std::size_t i);
  void sweep();
  RunningEntry* running_entry(ObjectHandle target, TweenKind kind);
  const RunningEntry* running_entry(ObjectHandle target, TweenKind kind) const;

  std::vector<Hot> hot_;            ///< in issue order (ascending serial)
  std::vector<Cold> cold_;          ///< parallel to `hot_`
  std::size_t dead_ = 0;            ///< records of `hot_` that have ended
  std::vector<Incoming> incoming_;  ///< issued, not yet joined (ascending serial)
  std::vector<std::array<RunningEntry, kind_count>> running_;  ///< by object slot index
  std::uint64_t next_serial_ = 1;
};

}  // namespace engine
