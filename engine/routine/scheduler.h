#pragma once
// Runs the routines of every component. Resumed in the engine's routine phase, each routine at most
// once per frame. A wait carries its overshoot: a wait begun right after another timed wait counts
// from the moment the first one was due, not from the frame that noticed it, so long chains keep
// time.

#include <cstdint>
#include <vector>

#include "engine/core/clock.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Begins `routine` for `owner` and runs it up to its first wait, before returning.
  void start(Component& owner, Routine routine);
  /// Destroys every routine of `owner`. Safe from inside one of them: the running one is destroyed
  /// as soon as it suspends.
  void stop_all(const Component& owner);
  /// Resumes every routine whose wait is over (the routine phase of a frame).
  void resume_due();

  std::size_t live_count() const;

  // Called by RoutineWait only.
  void set_wait(std::uint64_t id, WaitKind kind, double seconds);

 private:
  struct Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind kind = WaitKind::next_frame;
    double due = 0.0;  ///< game or real seconds, by kind
    std::int64_t set_in_frame = 0;
    bool timed_resume = false;  ///< the current resume came from a timed wait due at `due`
    bool running = false;
    bool cancelled = false;
  };
  Entry* find(std::uint64_t id);
  void resume(Entry& e);
  void collect();

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> due_ids_;  ///< resume_due's list, kept for its storage
  std::uint64_t next_id_ = 1;
  int resume_depth_ = 0;
};

}  // namespace engine
