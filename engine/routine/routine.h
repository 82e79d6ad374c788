#pragma once
// Timed routines as C++20 coroutines. A routine has exactly one owner, the component that began it;
// the engine's scheduler resumes it once per frame at most, and destroying the owner (or stopping
// its routines) destroys the suspended coroutine without resuming it.
//
//   Routine play_part() { co_await wait(0.8f); ... }
//   start_routine(play_part());

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
// Standard libraries that still keep coroutines under experimental (libc++ 13, the web build's).
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

enum class WaitKind : std::uint8_t { game_seconds, real_seconds, next_frame };

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  /// Hands the coroutine to its scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// What `co_await` suspends on. Made by wait(), wait_real() and next_frame().
struct RoutineWait {
  WaitKind kind = WaitKind::next_frame;
  double seconds = 0.0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (resumed on the first frame at or after that moment).
inline RoutineWait wait(double seconds) {
  return {WaitKind::game_seconds, seconds};
}
/// Waits `seconds` of real time (used by press animations that must not slow with the game).
inline RoutineWait wait_real(double seconds) {
  return {WaitKind::real_seconds, seconds};
}
/// Waits until the next frame.
inline RoutineWait next_frame() {
  return {WaitKind::next_frame, 0.0};
}

}  // namespace engine
