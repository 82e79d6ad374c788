#pragma once
// The game's random numbers: one seeded generator, so a run under --seed repeats exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void reseed(std::uint64_t seed) { gen_.seed(seed); }

  /// Uniform in [0, 1], both ends possible.
  float value01() { return static_cast<float>(gen_() % 16777217u) / 16777216.0f; }
  /// Uniform in [lo, hi).
  float range(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(gen_() % 16777216u) / 16777216.0f;
  }
  std::uint64_t next() { return gen_(); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
