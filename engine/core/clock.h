#pragma once
// The game clock: scaled game time and real time, read once per frame and passed to everything.

#include <algorithm>
#include <cstdint>

namespace engine {

class Clock {
 public:
  /// The longest step a single frame may take, in seconds: after a long pause (a breakpoint, the
  /// app in the background) the game resumes where it was instead of jumping ahead.
  static constexpr double max_frame_seconds = 1.0 / 3.0;
  /// The fixed frame of headless runs, in seconds.
  static constexpr double headless_frame_seconds = 1.0 / 60.0;

  /// Starts a new frame that lasted `real_seconds` of wall-clock time (capped).
  void advance(double real_seconds) {
    const double dt = std::clamp(real_seconds, 0.0, max_frame_seconds);
    real_delta_ = dt;
    delta_ = dt * time_scale_;
    real_time_ += real_delta_;
    time_ += delta_;
    ++frame_;
  }

  /// A frame while the game is paused (behind another app or a full-screen advert): real time goes
  /// on, so the device side (an advert's countdown) keeps its clock; game time stands still.
  void advance_paused(double real_seconds) {
    real_delta_ = std::clamp(real_seconds, 0.0, max_frame_seconds);
    delta_ = 0.0;
    real_time_ += real_delta_;
    ++frame_;
  }

  /// Game time since launch, in seconds (scaled).
  double time() const { return time_; }
  /// This frame's scaled step, in seconds.
  float delta() const { return static_cast<float>(delta_); }
  /// Real time since launch, in seconds (unscaled; simulated when headless).
  double real_time() const { return real_time_; }
  float real_delta() const { return static_cast<float>(real_delta_); }
  std::int64_t frame() const { return frame_; }
  double time_scale() const { return time_scale_; }
  void set_time_scale(double scale) { time_scale_ = std::max(0.0, scale); }

 private:
  double time_ = 0.0;
  double delta_ = 0.0;
  double real_time_ = 0.0;
  double real_delta_ = 0.0;
  double time_scale_ = 1.0;
  std::int64_t frame_ = 0;
};

}  // namespace engine
