#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace engine {

namespace {

constexpr float time_epsilon = 1e-6f;

Vec3 end_values(const TweenRequest& r, Vec3 start) {
  if (r.position) return *r.position;
  return {r.x.value_or(start.x), r.y.value_or(start.y), r.z.value_or(start.z)};
}

/// One correction of an end angle against its start angle (start in [0, 360)).
float correct_angle(float start, float end) {
  if (end < start - 180.0f) return end + 360.0f;
  if (end > start + 180.0f) return end - 360.0f;
  return end;
}

Vec3 read_values(const SceneObject& o, TweenKind kind, bool local) {
  switch (kind) {
    case TweenKind::move:
    case TweenKind::punchPosition:
      return local ? o.local_position() : o.world_position();
    case TweenKind::rotate:
      return local ? o.local_euler() : o.world_euler();
    case TweenKind::scale:
      return o.local_scale();
  }
  return {};
}

}  // namespace

void TweenSystem::issue(ObjectHandle target, TweenKind kind, TweenRequest request,
                        std::int64_t frame) {
  Tween t;
  t.serial = next_serial_++;
  t.issued_frame = frame;
  t.target = target;
  t.kind = kind;
  t.request = std::move(request);
  incoming_.push_back(std::move(t));
}

TweenSystem::Tween* TweenSystem::find_running(ObjectHandle target, TweenKind kind,
                                              std::uint64_t except_serial) {
  for (auto& t : tweens_) {
    if (t.serial != except_serial && t.target == target && t.kind == kind &&
        (t.state == Tween::State::running || t.state == Tween::State::cycle_delay)) {
      return &t;
    }
  }
  return nullptr;
}

bool TweenSystem::start(Engine& engine, Tween& t) {
  SceneObject* o = engine.get(t.target);
  if (!o) {
    t.state = Tween::State::dead;
    return false;
  }
  if (Tween* other = find_running(t.target, t.kind, t.serial)) {
    if (other->request == t.request) {
      t.state = Tween::State::dead;  // identical to the running one: dropped
      return false;
    }
    other->state = Tween::State::dead;  // differing: the running one ends, without completion
  }
  const TweenRequest& r = t.request;
  t.from = read_values(*o, t.kind, r.local);
  if (t.kind == TweenKind::punchPosition) {
    t.to = {r.x.value_or(0.0f), r.y.value_or(0.0f), r.z.value_or(0.0f)};
    if (r.position) t.to = *r.position;
  } else {
    t.to = end_values(r, t.from);
  }
  if (t.kind == TweenKind::rotate) {
    t.to = {correct_angle(t.from.x, t.to.x), correct_angle(t.from.y, t.to.y),
            correct_angle(t.from.z, t.to.z)};
  }
  if (r.speed && *r.speed > 0.0f && t.kind != TweenKind::punchPosition) {
    t.duration = length(t.to - t.from) / *r.speed;
  } else if (r.speed && *r.speed > 0.0f) {
    t.duration = length(t.to) / *r.speed;
  } else {
    t.duration = r.time.value_or(1.0f);
  }
  if (t.duration < 0.0f) t.duration = 0.0f;
  t.elapsed = 0.0f;
  t.forward = true;
  t.state = Tween::State::running;
  return true;
}

void TweenSystem::apply(Engine& engine, Tween& t, float fraction) {
  SceneObject* o = engine.get(t.target);
  if (!o) {
    t.state = Tween::State::dead;
    return;
  }
  const bool local = t.request.local;
  if (t.kind == TweenKind::punchPosition) {
    const float k = punch_value(fraction);
    const Vec3 displacement = t.to * k;
    o->translate_self(displacement - t.punch_applied);
    t.punch_applied = displacement;
    return;
  }
  const float e = ease_value(t.request.ease, fraction);
  const Vec3 v = t.from + (t.to - t.from) * e;
  switch (t.kind) {
    case TweenKind::move:
      local ? o->set_local_position(v) : o->set_world_position(v);
      break;
    case TweenKind::rotate:
      local ? o->set_local_euler(v) : o->set_world_euler(v);
      break;
    case TweenKind::scale:
      o->set_local_scale(v);
      break;
    case TweenKind::punchPosition:
      break;
  }
}

void TweenSystem::complete(Engine& engine, const Tween& t) {
  if (t.request.onComplete.empty()) return;
  const ObjectHandle target =
      t.request.onCompleteTarget.is_none() ? t.target : t.request.onCompleteTarget;
  engine.call_step(target, t.request.onComplete);
}

void TweenSystem::run(Engine& engine, Tween& t, float step) {
  if (t.state == Tween::State::cycle_delay) {
    t.delay_elapsed += step;
    if (t.delay_elapsed + time_epsilon < t.request.delay) return;
    step = t.delay_elapsed - t.request.delay;
    t.state = Tween::State::running;
    t.elapsed = 0.0f;
  }
  t.elapsed += step;
  const bool ended = t.elapsed + time_epsilon >= t.duration;
  const float along = ended || t.duration <= 0.0f ? 1.0f : t.elapsed / t.duration;
  apply(engine, t, t.forward ? along : 1.0f - along);
  if (t.state == Tween::State::dead || !ended) return;

  if (t.request.loop == LoopMode::none) {
    t.state = Tween::State::dead;
    complete(engine, t);
    return;
  }
  // A cycle ended: wait the delay again, then run from the start (loop) or back (pingPong). At most
  // one cycle ends per frame, so a zero-length loop cannot spin forever inside one frame.
  const float overshoot = std::clamp(t.elapsed - t.duration, 0.0f, t.duration);
  if (t.request.loop == LoopMode::pingPong) t.forward = !t.forward;
  t.punch_applied = {};
  if (t.request.delay > 0.0f) {
    t.state = Tween::State::cycle_delay;
    t.delay_elapsed = overshoot;
    t.elapsed = 0.0f;
  } else {
    t.elapsed = overshoot;
  }
  complete(engine, t);
}

void TweenSystem::advance(Engine& engine, float dt, std::int64_t frame) {
  // Requests issued before this frame join now, behind the older ones (issue order is kept).
  auto ready = std::stable_partition(incoming_.begin(), incoming_.end(),
                                     [frame](const Tween& t) { return t.issued_frame < frame; });
  for (auto it = incoming_.begin(); it != ready; ++it) tweens_.push_back(std::move(*it));
  incoming_.erase(incoming_.begin(), ready);

  advancing_ = true;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = tweens_[i];
    if (t.state == Tween::State::dead || t.paused) continue;
    if (t.state == Tween::State::waiting) {
      t.delay_elapsed += dt;
      if (t.delay_elapsed + time_epsilon < t.request.delay) continue;
      const float carry = std::max(0.0f, t.delay_elapsed - t.request.delay);
      if (!start(engine, t)) continue;
      run(engine, t, carry);
      continue;
    }
    run(engine, t, dt);
  }
  advancing_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const Tween& t) { return t.state == Tween::State::dead; }),
                tweens_.end());
}

void TweenSystem::pause(ObjectHandle target) {
  for (auto& t : tweens_) {
    if (t.target == target) t.paused = true;
  }
  for (auto& t : incoming_) {
    if (t.target == target) t.paused = true;
  }
}

void TweenSystem::resume(ObjectHandle target) {
  for (auto& t : tweens_) {
    if (t.target == target) t.paused = false;
  }
  for (auto& t : incoming_) {
    if (t.target == target) t.paused = false;
  }
}

void TweenSystem::stop(ObjectHandle target) {
  for (auto& t : tweens_) {
    if (t.target == target) t.state = Tween::State::dead;
  }
  std::erase_if(incoming_, [&](const Tween& t) { return t.target == target; });
}

void TweenSystem::stop_all() {
  for (auto& t : tweens_) t.state = Tween::State::dead;
  incoming_.clear();
}

std::size_t TweenSystem::live_count() const {
  return incoming_.size() + static_cast<std::size_t>(std::count_if(
                                tweens_.begin(), tweens_.end(),
                                [](const Tween& t) { return t.state != Tween::State::dead; }));
}

bool TweenSystem::is_running(ObjectHandle target, TweenKind kind) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
    return t.target == target && t.kind == kind &&
           (t.state == Tween::State::running || t.state == Tween::State::cycle_delay);
  });
}

namespace tween {
namespace {
void issue(SceneObject& o, TweenKind kind, TweenRequest r) {
  Engine& e = o.engine();
  e.tweens().issue(o.handle(), kind, std::move(r), e.clock().frame());
}
}  // namespace
void move(SceneObject& o, TweenRequest r) { issue(o, TweenKind::move, std::move(r)); }
void rotate(SceneObject& o, TweenRequest r) { issue(o, TweenKind::rotate, std::move(r)); }
void scale(SceneObject& o, TweenRequest r) { issue(o, TweenKind::scale, std::move(r)); }
void punch_position(SceneObject& o, TweenRequest r) {
  issue(o, TweenKind::punchPosition, std::move(r));
}
void pause(SceneObject& o) { o.engine().tweens().pause(o.handle()); }
void resume(SceneObject& o) { o.engine().tweens().resume(o.handle()); }
void stop(SceneObject& o) { o.engine().tweens().stop(o.handle()); }
}  // namespace tween

}  // namespace engine
