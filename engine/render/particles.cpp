/*
 * Emits particles at a steady rate, with optional bursts, and moves them until their life runs
 * out. play() only arms the emission state; simulate() does the work, ageing and removing old
 * particles before it calls emit() for new ones. Because that comes before the playing check,
 * particles already in flight finish after a stop.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::size_t max_particles = 600;  // a runaway rate cannot eat memory
constexpr float degrees_to_radians = 3.14159265358979f / 180.0f;
}  // namespace

void ParticleEmitter::play() {
  playing_ = true;
  burst_pending_ = settings.burst > 0;
  emitted_time_ = 0.0f;
  carry_ = 0.0f;
}

void ParticleEmitter::stop() {
  playing_ = false;
}

void ParticleEmitter::emit(Vec3 origin, Random& random) {
  if (particles_.size() >= max_particles) return;
  const auto& s = settings;
  Particle p;
  p.position = {origin.x + random.range(-0.5f, 0.5f) * s.area.x,
                origin.y + random.range(-0.5f, 0.5f) * s.area.y, origin.z};
  const float angle = (s.direction + random.range(-s.spread, s.spread)) * degrees_to_radians;
  const float speed = s.speed * (1.0f + random.range(-s.speedJitter, s.speedJitter));
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.life = std::max(0.05f, s.lifetime * (1.0f + random.range(-s.lifetimeJitter, s.lifetimeJitter)));
  p.angle = random.range(0.0f, 360.0f);
  p.spin = s.spin * (random.range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f);
  if (!s.colors.empty()) {
    auto i = static_cast<std::size_t>(random.range(0.0f, static_cast<float>(s.colors.size())));
    // The clamp keeps the index valid should the draw land on the upper end of its range.
    p.color = s.colors[std::min(i, s.colors.size() - 1)];
  }
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float seconds, Vec3 origin, Random& random) {
  for (auto& p : particles_) {
    p.age += seconds;
    // Velocity changes before position, so this step's gravity already counts in this step's move.
    p.velocity.x += settings.gravity.x * seconds;
    p.velocity.y += settings.gravity.y * seconds;
    p.position.x += p.velocity.x * seconds;
    p.position.y += p.velocity.y * seconds;
    p.angle += p.spin * seconds;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!playing_) return;
  if (burst_pending_) {
    burst_pending_ = false;
    for (int i = 0; i < settings.burst; ++i) emit(origin, random);
  }
  emitted_time_ += seconds;
  carry_ += settings.rate * seconds;
  // The fraction left over waits for the next call: at 20 a second, 0.125 s adds 2.5, which emits
  // two particles and keeps 0.5.
  while (carry_ >= 1.0f) {
    carry_ -= 1.0f;
    emit(origin, random);
  }
  if (settings.duration > 0.0f && emitted_time_ >= settings.duration) {
    if (settings.loop) {
      emitted_time_ = 0.0f;
      // The next burst goes out on the following call, as this one is past the burst check.
      burst_pending_ = settings.burst > 0;
    } else {
      playing_ = false;
    }
  }
}

}  // namespace engine
