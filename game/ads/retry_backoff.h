#pragma once
// How long the advert service waits before asking again for a format whose loads keep failing: the
// first failure is retried at once (the next interstitial identifier may well fill), every further
// consecutive one waits twice as long as the last, from 1 s up to 64 s, so a network that never
// fills is asked a few times a minute instead of every frame. An advert that arrives starts over.

#include <algorithm>
#include <optional>

namespace game {

/// Seconds to wait after the n-th consecutive failure (n from 1): 0, 1, 2, 4, ... at most 64.
inline double retry_delay(int consecutive_failures) {
  if (consecutive_failures <= 1) return 0.0;
  constexpr double longest = 64.0;
  double delay = 1.0;
  for (int n = 2; n < consecutive_failures && delay < longest; ++n) delay *= 2.0;
  return std::min(delay, longest);
}

/// One format's failures in a row and the retry that waits for its time.
struct RetryBackoff {
  int failures = 0;
  std::optional<double> retry_at;  ///< real time (seconds) of the waiting retry, if any

  /// Counts a failure at real time `now`; true when the retry is to happen at once, otherwise it
  /// waits in `retry_at`.
  bool fail(double now) {
    ++failures;
    const double delay = retry_delay(failures);
    if (delay <= 0.0) {
      retry_at.reset();
      return true;
    }
    retry_at = now + delay;
    return false;
  }
  void succeed() {
    failures = 0;
    retry_at.reset();
  }
  /// True once, when the waiting retry's time has come (the retry is then no longer waiting).
  bool due(double now) {
    // Real time is a sum of frame steps: a retry due at exactly this frame must not slip a frame.
    constexpr double tolerance = 1e-7;
    if (!retry_at || now + tolerance < *retry_at) return false;
    retry_at.reset();
    return true;
  }
};

}  // namespace game
