#include "engine/routine/scheduler.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Frame times are sums of 1/60 s: a wait due at a frame's time must not miss it by rounding.
constexpr double due_tolerance = 1e-7;
}  // namespace

void RoutineWait::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  assert(p.scheduler && "a routine must be begun with start_routine");
  p.scheduler->set_wait(p.id, kind, seconds);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  Entry e;
  e.id = next_id_++;
  e.owner = &owner;
  e.handle = h;
  h.promise().scheduler = this;
  h.promise().id = e.id;
  entries_.push_back(e);
  // Run the body at once up to its first wait (or its end).
  const std::uint64_t id = e.id;
  if (Entry* entry = find(id)) {
    entry->timed_resume = false;
    resume(*entry);
  }
  collect();
}

void RoutineScheduler::set_wait(std::uint64_t id, WaitKind kind, double seconds) {
  Entry* e = find(id);
  if (!e) return;
  const bool real = kind == WaitKind::real_seconds;
  const double now = real ? clock_.real_time() : clock_.time();
  double base = now;
  if (e->timed_resume && e->kind == kind) base = std::min(e->due, now);
  e->kind = kind;
  e->due = base + std::max(0.0, seconds);
  e->set_in_frame = clock_.frame();
  e->timed_resume = false;
}

void RoutineScheduler::resume(Entry& e) {
  const std::uint64_t id = e.id;
  e.running = true;
  ++resume_depth_;
  Routine::Handle h = e.handle;
  h.resume();
  --resume_depth_;
  // `e` may have moved: the routine can start others, which grow the vector.
  Entry* again = find(id);
  if (!again) return;
  again->running = false;
  if (again->handle.done()) again->cancelled = true;
}

void RoutineScheduler::resume_due() {
  const std::int64_t frame = clock_.frame();
  // Only the routines that exist now; ones begun during this phase wait for the next frame. The
  // list's storage is taken from the last frame's and given back after, so a frame allocates
  // nothing; a call made from inside a resume would start from an empty one.
  std::vector<std::uint64_t> ids = std::move(due_ids_);
  ids.clear();
  for (const auto& e : entries_) ids.push_back(e.id);
  for (std::uint64_t id : ids) {
    Entry* e = find(id);
    if (!e || e->cancelled || e->running || e->set_in_frame == frame) continue;
    bool due = false;
    switch (e->kind) {
      case WaitKind::next_frame:
        due = true;
        break;
      case WaitKind::game_seconds:
        due = clock_.time() + due_tolerance >= e->due;
        break;
      case WaitKind::real_seconds:
        due = clock_.real_time() + due_tolerance >= e->due;
        break;
    }
    if (!due) continue;
    e->timed_resume = e->kind != WaitKind::next_frame;
    resume(*e);
  }
  due_ids_ = std::move(ids);
  collect();
}

void RoutineScheduler::stop_all(const Component& owner) {
  for (auto& e : entries_) {
    if (e.owner == &owner) e.cancelled = true;
  }
  collect();
}

void RoutineScheduler::collect() {
  if (resume_depth_ > 0) {
    // Inside a resume: destroy only the suspended ones; the running chain is collected afterwards.
    for (auto& e : entries_) {
      if (e.cancelled && !e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
      }
    }
    return;
  }
  for (auto& e : entries_) {
    if (e.cancelled && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
      entries_.end());
}

std::size_t RoutineScheduler::live_count() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.cancelled; }));
}

}  // namespace engine
