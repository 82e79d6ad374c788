#pragma once
// A small particle emitter. Its look (rate, lifetime, speed, spread, gravity, colours, size,
// sprite) is data from the scene file; the effects (stars, steam, water, sparks, confetti) are only
// settings.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

struct ParticleSettings {
  std::string sprite = "p_sparkle";  ///< picture of one particle
  float rate = 20.0f;                ///< particles a second while playing
  int burst = 0;                     ///< particles emitted at once when play starts
  float duration = 1.0f;             ///< seconds of emission; 0 or less: until stopped
  bool loop = false;                 ///< emit again after `duration`, until stopped
  float lifetime = 1.0f;             ///< seconds a particle lives
  float lifetimeJitter = 0.2f;       ///< share of the lifetime drawn at random
  float speed = 2.0f;                ///< world units a second at emission
  float speedJitter = 0.3f;
  float direction = 90.0f;    ///< degrees, 0 = +x, 90 = up
  float spread = 30.0f;       ///< degrees either side of the direction
  Vec2 gravity{0.0f, -4.0f};  ///< world units a second squared
  Vec2 area;                  ///< emission box size about the object
  float startSize = 0.3f;     ///< world units
  float endSize = 0.1f;
  float spin = 0.0f;                   ///< degrees a second, random sign
  std::vector<Color> colors{Color{}};  ///< each particle takes one at random, fading out at its end
  bool fadeOut = true;
  int sortingOrder = 50;
};

struct Particle {
  Vec3 position;
  Vec2 velocity;
  float age = 0.0f;
  float life = 1.0f;
  float angle = 0.0f;
  float spin = 0.0f;
  Color color;
};

class ParticleEmitter {
 public:
  ParticleSettings settings;

  void play();
  void stop();
  /// True while emitting (not counting particles still flying after a stop).
  bool is_playing() const { return playing_; }
  /// Emits at `origin` and moves live particles by `seconds`.
  void simulate(float seconds, Vec3 origin, Random& random);
  const std::vector<Particle>& particles() const { return particles_; }
  int sortingOrder() const { return settings.sortingOrder; }
  void set_sortingOrder(int order) { settings.sortingOrder = order; }

 private:
  void emit(Vec3 origin, Random& random);
  bool playing_ = false;
  bool burst_pending_ = false;
  float emitted_time_ = 0.0f;
  float carry_ = 0.0f;
  std::vector<Particle> particles_;
};

}  // namespace engine
