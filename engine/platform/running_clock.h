#pragma once
// The real time of a run that stands still while the app is in the background: a phone's app may
// be gone for minutes, and the first frame back in front takes up where the last one before it
// left off, so no tween, routine or advert countdown jumps ahead.

namespace engine {

class RunningClock {
 public:
  /// The app went to the background or came back, at `now` device seconds (a repeated call
  /// changes nothing: the system may say it twice).
  void set_background(bool background, double now) {
    if (background == background_) return;
    if (background) {
      since_ = now;
    } else if (now > since_) {
      hidden_ += now - since_;
    }
    background_ = background;
  }

  /// Seconds of the run at `now` device seconds, the time in the background left out.
  double seconds(double now) const { return (background_ ? since_ : now) - hidden_; }

 private:
  bool background_ = false;
  double since_ = 0.0;   ///< when the app went to the background
  double hidden_ = 0.0;  ///< seconds spent in the background before that
};

}  // namespace engine
