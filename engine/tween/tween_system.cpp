/*
 * Runs tweens on scene objects. Requests queue in `incoming_` and join the parallel arrays `hot_`
 * and `cold_` on a later frame, where one index means the same tween in both; start values are
 * read once the delay has passed. `running_` maps an object and a tween kind to the one started
 * tween, so a new one can replace it or be dropped as its duplicate. Each advance moves the
 * clocks, writes the values to the objects and then calls completion steps, which may queue
 * further requests. Ended tweens stay in place marked dead until a sweep closes the gaps.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/tween/curves.h"

namespace engine {

namespace {

/// Seconds within which a tween counts as having reached the end of its delay or its duration: far
/// below a frame, far above the rounding of summed frame times.
constexpr double time_epsilon = 1e-5;

// Given only x = 2, an object at (1, 5, 0) ends at (2, 5, 0).
Vec3 end_values(const TweenRequest& r, Vec3 start) {
  if (r.position) return *r.position;
  return {r.x.value_or(start.x), r.y.value_or(start.y), r.z.value_or(start.z)};
}

/// One correction of an end angle against its start angle (start in [0, 360)).
float correct_angle(float start, float end) {
  // Takes the short way round: from 350 to 10, 10 is below 170, so the end becomes 370 and the
  // object turns 20 degrees forward, not 340 back. With a single correction longer turns survive:
  // 0 to 720 becomes 360.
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
    // Scale has no world form here, so `local` makes no difference to a scale tween.
    case TweenKind::scale:
      return o.local_scale();
  }
  return {};
}

/// The value at eased fraction e, exactly `from` at 0 and exactly `to` at 1.
Vec3 blend(Vec3 from, Vec3 to, float e) {
  // The elastic curves give fractions above 1, which carry the value past `to`: from 0 to 10 at
  // 1.1 gives 11.
  return from * (1.0f - e) + to * e;
}

}  // namespace

void TweenSystem::issue(ObjectHandle target, TweenKind kind, TweenRequest request,
                        std::int64_t frame) {
  Incoming& t = incoming_.emplace_back();
  t.serial = next_serial_++;
  t.issued_frame = frame;
  t.target = target;
  t.kind = kind;
  t.request = std::move(request);
}

// Slots are found by object index, which a later object may reuse, so the generation must match
// too. Serial 0 marks an empty slot. The pointer is good until start resizes `running_`.
TweenSystem::RunningEntry* TweenSystem::running_entry(ObjectHandle target, TweenKind kind) {
  if (target.index >= running_.size()) return nullptr;
  RunningEntry& e = running_[target.index][static_cast<std::size_t>(kind)];
  return e.serial != 0 && e.generation == target.generation ? &e : nullptr;
}

const TweenSystem::RunningEntry* TweenSystem::running_entry(ObjectHandle target,
                                                            TweenKind kind) const {
  return const_cast<TweenSystem*>(this)->running_entry(target, kind);
}

// Marks the tween without erasing it, so indices held by a running advance stay valid. A waiting
// tween owns no slot in `running_`, and the serial test keeps a kill from clearing a slot that
// belongs to another tween.
void TweenSystem::kill(std::size_t i) {
  Hot& t = hot_[i];
  if (t.state == State::dead) return;
  if (t.state != State::waiting) {
    const Cold& c = cold_[i];
    if (RunningEntry* e = running_entry(c.target, t.kind); e && e->serial == c.serial) *e = {};
  }
  t.state = State::dead;
  ++dead_;
}

void TweenSystem::admit(std::int64_t frame) {
  // Requests issued before this frame join now, behind the older ones (issue order is kept); those
  // issued earlier in this very frame wait for the next.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < incoming_.size(); ++i) {
    Incoming& in = incoming_[i];
    if (in.issued_frame >= frame) {
      if (kept != i) incoming_[kept] = std::move(in);
      ++kept;
      continue;
    }
    // Both arrays grow together to keep their indices paired. The fields are copied out, and
    // onComplete tested, before the request is moved into `cold_`.
    Hot& t = hot_.emplace_back();
    t.kind = in.kind;
    t.ease = in.request.ease;
    t.loop = in.request.loop;
    t.local = in.request.local;
    t.delay = in.request.delay;
    t.completes = !in.request.onComplete.empty();
    t.paused = in.paused;
    cold_.push_back({.serial = in.serial, .target = in.target, .request = std::move(in.request)});
  }
  incoming_.erase(incoming_.begin() + static_cast<std::ptrdiff_t>(kept), incoming_.end());
}

bool TweenSystem::start(Engine& engine, std::size_t i) {
  Cold& c = cold_[i];
  // The object is looked up after the delay, as it may have been destroyed meanwhile.
  SceneObject* o = engine.get(c.target);
  if (!o) {
    kill(i);
    return false;
  }
  Hot& t = hot_[i];
  if (RunningEntry* e = running_entry(c.target, t.kind)) {
    const std::size_t other = e->index;
    if (other < cold_.size() && cold_[other].serial == e->serial) {
      // The comparison covers the whole request, so a different delay or completion step is enough
      // to replace the running tween.
      if (cold_[other].request == c.request) {
        kill(i);  // identical to the running one: dropped, the running one goes on
        return false;
      }
      kill(other);  // differing: the running one ends, without completion
    }
  }
  const TweenRequest& r = c.request;
  t.object = o;
  t.from = read_values(*o, t.kind, r.local);
  if (t.kind == TweenKind::punchPosition) {
    // For a punch `to` holds the amplitude, not an end point, so left-out axes mean no shake. It
    // always works on the local position, and `written` begins there so that the first shake sees
    // no outside movement.
    t.to =
        r.position ? *r.position : Vec3{r.x.value_or(0.0f), r.y.value_or(0.0f), r.z.value_or(0.0f)};
    t.from = o->local_position();
    c.punch = {.written = t.from};
  } else {
    t.to = end_values(r, t.from);
  }
  if (t.kind == TweenKind::rotate) {
    t.to = {correct_angle(t.from.x, t.to.x), correct_angle(t.from.y, t.to.y),
            correct_angle(t.from.z, t.to.z)};
  }
  // Must follow the angle correction, so that a rotation's speed is measured over the turn really
  // made. A distance of 5 at speed 10 lasts 0.5 s; a speed of zero or less falls back to time.
  if (r.speed && *r.speed > 0.0f) {
    const float distance =
        t.kind == TweenKind::punchPosition ? length(t.to) : length(t.to - t.from);
    t.duration = static_cast<double>(distance) / static_cast<double>(*r.speed);
  } else {
    t.duration = static_cast<double>(r.time.value_or(1.0f));
  }
  // end_cycle clamps to [0, duration], which needs a duration that is not negative.
  if (t.duration < 0.0) t.duration = 0.0;
  t.clock = 0.0;
  t.forward = true;
  t.state = State::running;
  if (c.target.index >= running_.size()) running_.resize(c.target.index + 1);
  running_[c.target.index][static_cast<std::size_t>(t.kind)] = {
      c.target.generation, static_cast<std::uint32_t>(i), c.serial};
  return true;
}

// Counts down the first delay or the one between cycles, returning true once the tween may run.
// `step` then shrinks to the time left over: delay 0.5, clock 0.49 and step 0.02 leave 0.01 to run
// this frame.
bool TweenSystem::wait(Engine& engine, std::size_t i, double& step) {
  Hot& t = hot_[i];
  const double delay = static_cast<double>(t.delay);
  t.clock += step;
  if (t.clock + time_epsilon < delay) return false;
  // The epsilon can end the delay slightly early, which would make the remainder negative.
  const double carry = std::max(0.0, t.clock - delay);
  if (t.state == State::waiting) {
    if (!start(engine, i)) return false;
  } else {
    t.state = State::running;
    t.clock = 0.0;
  }
  step = carry;
  return true;
}

void TweenSystem::complete(Engine& engine, std::size_t i) {
  if (!hot_[i].completes) return;
  const Cold& c = cold_[i];
  const ObjectHandle target =
      c.request.onCompleteTarget.is_none() ? c.target : c.request.onCompleteTarget;
  // The step may stop or issue tweens; `c` stays valid because neither resizes `cold_`.
  engine.call_step(target, c.request.onComplete);
}

// A looping tween keeps its overrun: duration 0.5 and clock 0.51 leave 0.01, which counts toward
// the next cycle or the delay before it.
void TweenSystem::end_cycle(Engine& engine, std::size_t i) {
  Hot& t = hot_[i];
  if (t.loop == LoopMode::none) {
    // Killed before its step is called, so is_running no longer reports it there.
    kill(i);
    complete(engine, i);
    return;
  }
  // A cycle ended: wait the delay again, then run from the start (loop) or back (pingPong). At most
  // one cycle ends per frame, so a zero-length loop cannot spin forever inside one frame.
  t.clock = std::clamp(t.clock - t.duration, 0.0, t.duration);
  if (t.loop == LoopMode::pingPong) t.forward = !t.forward;
  if (t.delay > 0.0f) t.state = State::cycle_delay;
  // Called last because the step may stop this very tween; setting the state afterwards would
  // revive a dead one.
  complete(engine, i);
}

void TweenSystem::shake(const Engine& engine, Hot& t, PunchState& s, float fraction) {
  SceneObject& o = *t.object;
  // Whatever else moved the object since the last frame moves the point it shakes about; with
  // nothing else moving it, the shake ends exactly where it began.
  const Vec3 now = o.local_position();
  // If the last shake wrote x = 1 and x is now 3, the centre shifts by 2.
  if (!(now == s.written)) t.from = t.from + (now - s.written);
  // The displacement runs along the object's own axes, as a change of its local position.
  const float angle = o.local_euler_as_set().z;
  // The sine and cosine are kept between frames and worked out again when the angle as set
  // changes.
  if (!s.angle_known || !(angle == s.angle_as_set)) {
    const float degrees = normalize_degrees(angle);
    const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    s = {s.written, angle, degrees == 0.0f, true, std::cos(r), std::sin(r)};
  }
  Vec3 offset = t.to * curves::punch(fraction);
  if (!s.upright) offset = rotate_z(offset, s.cos, s.sin);
  // The amplitude is in world units but is added to a local position: under a parent scaled by 2,
  // an offset of 1 becomes 0.5.
  if (const SceneObject* p = engine.get(o.parent_handle())) {
    offset = safe_div(offset, p->world_scale());
  }
  const Vec3 p = t.from + offset;
  o.set_local_position(p);
  s.written = p;
}

void TweenSystem::advance(Engine& engine, float dt, std::int64_t frame) {
  if (!incoming_.empty()) admit(frame);

  // Completions may only append to `incoming_`, never to `hot_`, so indices stay valid.
  const std::size_t count = hot_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Hot& t = hot_[i];
    // Skipped before the clock moves, so a pause holds delay and progress alike.
    if (t.paused) continue;
    double step = static_cast<double>(dt);
    if (t.state != State::running) {
      if (t.state == State::dead || !wait(engine, i, step)) continue;
    }
    t.clock += step;
    // An ended tween uses exactly 1 for its progress, so it lands on its end value despite
    // rounding in the summed clock.
    const bool ended = t.clock + time_epsilon >= t.duration;
    const float along =
        ended || t.duration <= 0.0 ? 1.0f : static_cast<float>(t.clock / t.duration);
    // On the way back a pingPong runs the same curve in reverse: a quarter of the way along gives
    // 0.75.
    const float fraction = t.forward ? along : 1.0f - along;
    // This pointer was stored by start and is not looked up again, so an object's tweens must be
    // stopped before it is freed.
    SceneObject& o = *t.object;
    switch (t.kind) {
      case TweenKind::move: {
        const Vec3 v = blend(t.from, t.to, curves::ease(t.ease, fraction));
        t.local ? o.set_local_position(v) : o.set_world_position(v);
        break;
      }
      case TweenKind::rotate: {
        const Vec3 v = blend(t.from, t.to, curves::ease(t.ease, fraction));
        t.local ? o.set_local_euler(v) : o.set_world_euler(v);
        break;
      }
      case TweenKind::scale:
        o.set_local_scale(blend(t.from, t.to, curves::ease(t.ease, fraction)));
        break;
      case TweenKind::punchPosition:
        shake(engine, t, cold_[i].punch, fraction);
        break;
    }
    // The final value is already written, so the completion step finds the object at its end.
    if (ended) end_cycle(engine, i);
  }
  // Waits until the loop is over, since sweeping shifts indices, and until a quarter are dead: 3
  // of 12 sweeps, 3 of 13 does not.
  if (dead_ > 0 && dead_ * 4 >= hot_.size()) sweep();
}

void TweenSystem::sweep() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < hot_.size(); ++i) {
    if (hot_[i].state == State::dead) continue;
    if (kept != i) {
      hot_[kept] = hot_[i];
      cold_[kept] = std::move(cold_[i]);
      // A moved tween's slot must follow it to its new index. The serial test skips waiting
      // tweens, which have no slot of their own.
      if (RunningEntry* e = running_entry(cold_[kept].target, hot_[kept].kind);
          e && e->serial == cold_[kept].serial) {
        e->index = static_cast<std::uint32_t>(kept);
      }
    }
    ++kept;
  }
  hot_.resize(kept);
  cold_.erase(cold_.begin() + static_cast<std::ptrdiff_t>(kept), cold_.end());
  dead_ = 0;
}

void TweenSystem::pause(ObjectHandle target) {
  for (std::size_t i = 0; i < cold_.size(); ++i) {
    if (cold_[i].target == target) hot_[i].paused = true;
  }
  // Queued requests are flagged too, and admit carries the flag over. Tweens issued after this
  // call are not paused.
  for (auto& t : incoming_) {
    if (t.target == target) t.paused = true;
  }
}

void TweenSystem::resume(ObjectHandle target) {
  for (std::size_t i = 0; i < cold_.size(); ++i) {
    if (cold_[i].target == target) hot_[i].paused = false;
  }
  for (auto& t : incoming_) {
    if (t.target == target) t.paused = false;
  }
}

void TweenSystem::stop(ObjectHandle target) {
  for (std::size_t i = 0; i < cold_.size(); ++i) {
    if (cold_[i].target == target) kill(i);
  }
  // Without this, requests still queued would start on a later frame.
  std::erase_if(incoming_, [&](const Incoming& t) { return t.target == target; });
}

void TweenSystem::stop_all() {
  // Kills in place instead of clearing `hot_`, so a completion step can call this while advance is
  // looping.
  for (std::size_t i = 0; i < hot_.size(); ++i) kill(i);
  incoming_.clear();
}

// True for paused tweens and those between cycles, but not for one still queued or in its first
// delay.
bool TweenSystem::is_running(ObjectHandle target, TweenKind kind) const {
  return running_entry(target, kind) != nullptr;
}

namespace tween {
namespace {
void issue(SceneObject& o, TweenKind kind, TweenRequest r) {
  Engine& e = o.engine();
  // The frame number stamped here is what makes admit hold the request until a later frame.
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
