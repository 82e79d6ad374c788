#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace engine {

namespace {

/// Seconds within which a tween counts as having reached the end of its delay or its duration: far
/// below a frame, far above the rounding of summed frame times.
constexpr double time_epsilon = 1e-5;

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

/// The value at eased fraction e, exactly `from` at 0 and exactly `to` at 1.
Vec3 blend(Vec3 from, Vec3 to, float e) {
  return from * (1.0f - e) + to * e;
}

/// A displacement along the object's own axes, as a change of its local position.
Vec3 own_axes_offset(const SceneObject& o, Vec3 d) {
  Vec3 offset = rotate_z(d, o.local_euler().z);
  if (const SceneObject* p = o.parent()) offset = safe_div(offset, p->world_scale());
  return offset;
}

}  // namespace

void TweenSystem::issue(ObjectHandle target, TweenKind kind, TweenRequest request,
                        std::int64_t frame) {
  Tween& t = incoming_.emplace_back();
  t.serial = next_serial_++;
  t.issued_frame = frame;
  t.target = target;
  t.kind = kind;
  t.request = std::move(request);
}

TweenSystem::RunningEntry* TweenSystem::running_entry(ObjectHandle target, TweenKind kind) {
  if (target.index >= running_.size()) return nullptr;
  RunningEntry& e = running_[target.index][static_cast<std::size_t>(kind)];
  return e.serial != 0 && e.generation == target.generation ? &e : nullptr;
}

const TweenSystem::RunningEntry* TweenSystem::running_entry(ObjectHandle target,
                                                            TweenKind kind) const {
  return const_cast<TweenSystem*>(this)->running_entry(target, kind);
}

TweenSystem::Tween* TweenSystem::find_serial(std::uint64_t serial) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), serial,
                             [](const Tween& t, std::uint64_t s) { return t.serial < s; });
  return it != tweens_.end() && it->serial == serial ? &*it : nullptr;
}

void TweenSystem::kill(Tween& t) {
  if (t.state == Tween::State::dead) return;
  if (t.state != Tween::State::waiting) {
    if (RunningEntry* e = running_entry(t.target, t.kind); e && e->serial == t.serial) *e = {};
  }
  t.state = Tween::State::dead;
}

bool TweenSystem::start(Engine& engine, Tween& t) {
  SceneObject* o = engine.get(t.target);
  if (!o) {
    kill(t);
    return false;
  }
  if (RunningEntry* e = running_entry(t.target, t.kind)) {
    if (Tween* other = find_serial(e->serial)) {
      if (other->request == t.request) {
        kill(t);  // identical to the running one: dropped, the running one goes on
        return false;
      }
      kill(*other);  // differing: the running one ends, without completion
    }
  }
  const TweenRequest& r = t.request;
  t.from = read_values(*o, t.kind, r.local);
  if (t.kind == TweenKind::punchPosition) {
    t.to =
        r.position ? *r.position : Vec3{r.x.value_or(0.0f), r.y.value_or(0.0f), r.z.value_or(0.0f)};
    t.punch_rest = t.punch_written = o->local_position();
  } else {
    t.to = end_values(r, t.from);
  }
  if (t.kind == TweenKind::rotate) {
    t.to = {correct_angle(t.from.x, t.to.x), correct_angle(t.from.y, t.to.y),
            correct_angle(t.from.z, t.to.z)};
  }
  if (r.speed && *r.speed > 0.0f) {
    const float distance =
        t.kind == TweenKind::punchPosition ? length(t.to) : length(t.to - t.from);
    t.duration = static_cast<double>(distance) / static_cast<double>(*r.speed);
  } else {
    t.duration = static_cast<double>(r.time.value_or(1.0f));
  }
  if (t.duration < 0.0) t.duration = 0.0;
  t.elapsed = 0.0;
  t.forward = true;
  t.state = Tween::State::running;
  if (t.target.index >= running_.size()) running_.resize(t.target.index + 1);
  running_[t.target.index][static_cast<std::size_t>(t.kind)] = {t.target.generation, t.serial};
  return true;
}

void TweenSystem::apply(Engine& engine, Tween& t, float fraction) {
  SceneObject* o = engine.get(t.target);
  if (!o) {
    kill(t);
    return;
  }
  if (t.kind == TweenKind::punchPosition) {
    // Whatever else moved the object since the last frame moves the point it shakes about; with
    // nothing else moving it, the shake ends exactly where it began.
    const Vec3 now = o->local_position();
    if (!(now == t.punch_written)) t.punch_rest = t.punch_rest + (now - t.punch_written);
    const Vec3 p = t.punch_rest + own_axes_offset(*o, t.to * punch_value(fraction));
    o->set_local_position(p);
    t.punch_written = p;
    return;
  }
  const Vec3 v = blend(t.from, t.to, ease_value(t.request.ease, fraction));
  const bool local = t.request.local;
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

void TweenSystem::run(Engine& engine, Tween& t, double step) {
  const double delay = static_cast<double>(t.request.delay);
  if (t.state == Tween::State::cycle_delay) {
    t.delay_elapsed += step;
    if (t.delay_elapsed + time_epsilon < delay) return;
    step = std::max(0.0, t.delay_elapsed - delay);
    t.state = Tween::State::running;
    t.elapsed = 0.0;
  }
  t.elapsed += step;
  const bool ended = t.elapsed + time_epsilon >= t.duration;
  const float along =
      ended || t.duration <= 0.0 ? 1.0f : static_cast<float>(t.elapsed / t.duration);
  apply(engine, t, t.forward ? along : 1.0f - along);
  if (t.state == Tween::State::dead || !ended) return;

  if (t.request.loop == LoopMode::none) {
    kill(t);
    complete(engine, t);
    return;
  }
  // A cycle ended: wait the delay again, then run from the start (loop) or back (pingPong). At most
  // one cycle ends per frame, so a zero-length loop cannot spin forever inside one frame.
  const double overshoot = std::clamp(t.elapsed - t.duration, 0.0, t.duration);
  if (t.request.loop == LoopMode::pingPong) t.forward = !t.forward;
  if (delay > 0.0) {
    t.state = Tween::State::cycle_delay;
    t.delay_elapsed = overshoot;
    t.elapsed = 0.0;
  } else {
    t.elapsed = overshoot;
  }
  complete(engine, t);
}

void TweenSystem::advance(Engine& engine, float dt, std::int64_t frame) {
  // Requests issued before this frame join now, behind the older ones (issue order is kept); those
  // issued earlier in this very frame wait for the next.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < incoming_.size(); ++i) {
    if (incoming_[i].issued_frame < frame) {
      tweens_.push_back(std::move(incoming_[i]));
    } else {
      if (kept != i) incoming_[kept] = std::move(incoming_[i]);
      ++kept;
    }
  }
  incoming_.erase(incoming_.begin() + static_cast<std::ptrdiff_t>(kept), incoming_.end());

  // Completions may only append to `incoming_`, never to `tweens_`, so indices stay valid.
  const double step = static_cast<double>(dt);
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = tweens_[i];
    if (t.state == Tween::State::dead || t.paused) continue;
    if (t.state == Tween::State::waiting) {
      const double delay = static_cast<double>(t.request.delay);
      t.delay_elapsed += step;
      if (t.delay_elapsed + time_epsilon < delay) continue;
      const double carry = std::max(0.0, t.delay_elapsed - delay);
      if (!start(engine, t)) continue;
      run(engine, t, carry);
      continue;
    }
    run(engine, t, step);
  }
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
    if (t.target == target) kill(t);
  }
  std::erase_if(incoming_, [&](const Tween& t) { return t.target == target; });
}

void TweenSystem::stop_all() {
  for (auto& t : tweens_) kill(t);
  incoming_.clear();
}

std::size_t TweenSystem::live_count() const {
  return incoming_.size() +
         static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) {
           return t.state != Tween::State::dead;
         }));
}

bool TweenSystem::is_running(ObjectHandle target, TweenKind kind) const {
  return running_entry(target, kind) != nullptr;
}

namespace tween {
namespace {
void issue(SceneObject& o, TweenKind kind, TweenRequest r) {
  Engine& e = o.engine();
  e.tweens().issue(o.handle(), kind, std::move(r), e.clock().frame());
}
}  // namespace
void move(SceneObject& o, TweenRequest r) {
  issue(o, TweenKind::move, std::move(r));
}
void rotate(SceneObject& o, TweenRequest r) {
  issue(o, TweenKind::rotate, std::move(r));
}
void scale(SceneObject& o, TweenRequest r) {
  issue(o, TweenKind::scale, std::move(r));
}
void punch_position(SceneObject& o, TweenRequest r) {
  issue(o, TweenKind::punchPosition, std::move(r));
}
void pause(SceneObject& o) {
  o.engine().tweens().pause(o.handle());
}
void resume(SceneObject& o) {
  o.engine().tweens().resume(o.handle());
}
void stop(SceneObject& o) {
  o.engine().tweens().stop(o.handle());
}
}  // namespace tween

}  // namespace engine
