// Tween throughput: 10,000 live tweens of every curve, looping so they stay live, advanced a frame
// at a time as the engine does, against the floor: a plain loop written by hand for exactly the
// moves of one scene, over the same curves, objects, durations, delays and completions, which
// leaves every object where the tween system leaves it (checked before it is timed). Also counts
// heap allocations (global operator new is replaced in this program).
//
//   build/tween_bench                                  # all benchmarks
//   build/tween_bench --benchmark_filter='Floor|Advance'
//
// Figures: items_per_second is tween updates a second; allocs_per_frame is the number of heap
// allocations one frame made (0 is the goal once the tweens run). The ratios that matter:
// BM_TweenAdvance_Moves against BM_Floor_HandWrittenMoves (what the system's generality costs), and
// BM_TweenAdvance_MixedKinds against BM_TweenAdvance_Moves (what rotations, scales and punches
// cost beside moves).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/tween/curves.h"
#include "engine/tween/tween.h"

namespace {

using bench_support::allocation_count;
using engine::Ease;
using engine::LoopMode;
using engine::TweenRequest;
using engine::Vec3;

constexpr int tween_count = 10'000;
constexpr double frame_seconds = 1.0 / 60.0;

constexpr Ease eases[] = {Ease::linear,         Ease::easeOutQuad,     Ease::easeOutSine,
                          Ease::easeOutExpo,    Ease::easeOutBounce,   Ease::easeInOutBounce,
                          Ease::easeOutElastic, Ease::easeInOutElastic};

enum class Kinds { moves, mixed };

/// What every tween of the scenes below has in common, whatever its kind.
struct Timing {
  float time;
  float delay;
  Ease ease;
  LoopMode loop;
  bool completes;  ///< names the step "tick", which nobody has (as a looping arrow's would)
};

Timing timing_of(int i) {
  return {0.5f + static_cast<float>(i % 7) * 0.25f, i % 5 == 0 ? 0.1f : 0.0f,
          eases[static_cast<std::size_t>(i) % std::size(eases)],
          i % 2 == 0 ? LoopMode::loop : LoopMode::pingPong, i % 3 == 0};
}

/// The end position of object `i`'s move; `variant` changes it.
Vec3 move_end(const engine::SceneObject& o, int variant) {
  return {1.0f + static_cast<float>(variant % 2), -0.5f, o.local_position().z};
}

/// A scene of `tween_count` objects, a quarter of them children of a few turned trays. With
/// `Kinds::mixed` each has one looping tween: moves, rotations, scales and punches in turn; with
/// `Kinds::moves` every one moves (the children in local coordinates). Every curve, some with a
/// delay before each cycle and some naming a completion step.
struct TweenScene {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{}, registry};
  std::vector<engine::SceneObject*> objects;
  Kinds kinds;

  explicit TweenScene(Kinds k, bool with_tweens = true) : kinds(k) {
    engine.tweens().reserve(tween_count);
    std::vector<engine::SceneObject*> trays;
    for (int i = 0; i < 16; ++i) {
      auto& tray = engine.create_object("tray" + std::to_string(i));
      tray.set_local_position(
          {static_cast<float>(i % 4) - 2.0f, static_cast<float>(i / 4) - 2.0f, 0});
      tray.set_local_euler({0, 0, static_cast<float>(i) * 7.0f});
      trays.push_back(&tray);
    }
    for (int i = 0; i < tween_count; ++i) {
      engine::SceneObject* parent =
          i % 4 == 3 ? trays[static_cast<std::size_t>(i) % trays.size()] : nullptr;
      auto& o = engine.create_object("item" + std::to_string(i), parent);
      o.set_local_position({static_cast<float>(i % 100) * 0.1f - 5.0f,
                            static_cast<float>(i / 100) * 0.07f - 3.5f, 0});
      objects.push_back(&o);
    }
    if (!with_tweens) return;
    for (int i = 0; i < tween_count; ++i) issue(i, 0);
    for (int f = 0; f < 3; ++f) engine.run_frame(frame_seconds);  // every tween has started
  }

  /// One request for object `i`; `variant` changes its end values.
  void issue(int i, int variant) {
    engine::SceneObject& o = *objects[static_cast<std::size_t>(i)];
    const Timing timing = timing_of(i);
    const float v = static_cast<float>(variant % 2);
    TweenRequest r;
    r.time = timing.time;
    r.ease = timing.ease;
    r.loop = timing.loop;
    r.delay = timing.delay;
    if (timing.completes) r.onComplete = "tick";
    if (kinds == Kinds::moves) {
      const Vec3 end = move_end(o, variant);
      r.x = end.x;
      r.y = end.y;
      r.local = i % 4 == 3;
      engine::tween::move(o, r);
      return;
    }
    switch (i % 4) {
      case 0:
        r.x = 1.0f + v;
        r.y = -0.5f;
        engine::tween::move(o, r);
        break;
      case 1:
        r.z = -1080.0f + v;
        engine::tween::rotate(o, r);
        break;
      case 2:
        r.x = 1.2f + v;
        r.y = 1.2f;
        engine::tween::scale(o, r);
        break;
      default:
        r.x = 0.3f + v;
        r.local = true;
        engine::tween::punch_position(o, r);
        break;
    }
  }
};

/// The floor: the moves of a `Kinds::moves` scene written out by hand for exactly these tweens -
/// each knows its object, its curve, its timing and that it loops, and writes the local position
/// (world and local are one for a root object). Same time keeping and end rule as the engine's
/// tweens, so it leaves every object exactly where they do.
class HandWrittenMoves {
 public:
  explicit HandWrittenMoves(TweenScene& scene) : engine_(scene.engine) {
    moves_.reserve(scene.objects.size());
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
      engine::SceneObject* o = scene.objects[i];
      const Timing timing = timing_of(static_cast<int>(i));
      Move m;
      m.object = o;
      m.from = o->local_position();
      m.to = move_end(*o, 0);
      m.duration = static_cast<double>(timing.time);
      m.delay = static_cast<double>(timing.delay);
      m.ease = timing.ease;
      m.ping_pong = timing.loop == LoopMode::pingPong;
      m.completes = timing.completes;
      moves_.push_back(m);
    }
  }

  void frame(float dt) {
    constexpr double epsilon = 1e-5;
    for (Move& m : moves_) {
      double step = static_cast<double>(dt);
      if (m.in_delay) {
        m.clock += step;
        if (m.clock + epsilon < m.delay) continue;
        step = std::max(0.0, m.clock - m.delay);
        m.clock = 0.0;
        m.in_delay = false;
      }
      m.clock += step;
      const bool ended = m.clock + epsilon >= m.duration;
      const float along = ended ? 1.0f : static_cast<float>(m.clock / m.duration);
      const float e = engine::curves::ease(m.ease, m.forward ? along : 1.0f - along);
      m.object->set_local_position(m.from * (1.0f - e) + m.to * e);
      if (!ended) continue;
      const double overshoot = std::clamp(m.clock - m.duration, 0.0, m.duration);
      if (m.ping_pong) m.forward = !m.forward;
      m.in_delay = m.delay > 0.0;
      m.clock = overshoot;
      if (m.completes) engine_.call_step(m.object->handle(), "tick");
    }
  }

 private:
  struct Move {
    engine::SceneObject* object = nullptr;
    Vec3 from;
    Vec3 to;
    double clock = 0.0;
    double duration = 1.0;
    double delay = 0.0;
    Ease ease = Ease::linear;
    bool ping_pong = false;
    bool forward = true;
    bool in_delay = true;  ///< the first delay (none for most) counts as a cycle's delay
    bool completes = false;
  };
  engine::Engine& engine_;
  std::vector<Move> moves_;
};

/// Whether the floor and the tween system leave every object of two like scenes at the same place
/// over a few seconds of frames.
bool floor_matches_tweens() {
  TweenScene by_tweens(Kinds::moves, false);
  TweenScene by_hand(Kinds::moves, false);
  for (int i = 0; i < tween_count; ++i) by_tweens.issue(i, 0);
  HandWrittenMoves floor(by_hand);
  for (int f = 1; f <= 300; ++f) {
    by_tweens.engine.tweens().advance(by_tweens.engine, static_cast<float>(frame_seconds), f);
    floor.frame(static_cast<float>(frame_seconds));
    for (std::size_t i = 0; i < by_tweens.objects.size(); ++i) {
      if (!(by_tweens.objects[i]->local_position() == by_hand.objects[i]->local_position())) {
        return false;
      }
    }
  }
  return true;
}

void report(benchmark::State& state, std::uint64_t allocations_made) {
  state.SetItemsProcessed(state.iterations() * tween_count);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations_made) / static_cast<double>(state.iterations());
}

void BM_Floor_HandWrittenMoves(benchmark::State& state) {
  if (!floor_matches_tweens()) {
    state.SkipWithError("the hand-written loop and the tweens disagree");
    return;
  }
  TweenScene scene(Kinds::moves, false);
  HandWrittenMoves floor(scene);
  for (int f = 0; f < 3; ++f) floor.frame(static_cast<float>(frame_seconds));
  const std::uint64_t before = allocation_count();
  for (auto _ : state) floor.frame(static_cast<float>(frame_seconds));
  report(state, allocation_count() - before);
}
BENCHMARK(BM_Floor_HandWrittenMoves)->Unit(benchmark::kMicrosecond);

/// The tween phase alone: 10,000 updates a frame.
void advance_tweens(benchmark::State& state, Kinds kinds) {
  TweenScene scene(kinds);
  engine::TweenSystem& tweens = scene.engine.tweens();
  std::int64_t frame = scene.engine.clock().frame() + 1;
  tweens.advance(scene.engine, static_cast<float>(frame_seconds), frame++);
  const std::uint64_t before = allocation_count();
  for (auto _ : state) {
    tweens.advance(scene.engine, static_cast<float>(frame_seconds), frame++);
  }
  const std::uint64_t made = allocation_count() - before;
  if (tweens.live_count() != static_cast<std::size_t>(tween_count))
    state.SkipWithError("tweens ended");
  report(state, made);
}
void BM_TweenAdvance_Moves(benchmark::State& state) {
  advance_tweens(state, Kinds::moves);
}
BENCHMARK(BM_TweenAdvance_Moves)->Unit(benchmark::kMicrosecond);
void BM_TweenAdvance_MixedKinds(benchmark::State& state) {
  advance_tweens(state, Kinds::mixed);
}
BENCHMARK(BM_TweenAdvance_MixedKinds)->Unit(benchmark::kMicrosecond);

/// A whole engine frame with the mixed tweens (starts, routines, updates, triggers, end of frame).
void BM_FrameWithTweens(benchmark::State& state) {
  TweenScene scene(Kinds::mixed);
  scene.engine.run_frame(frame_seconds);
  const std::uint64_t before = allocation_count();
  for (auto _ : state) scene.engine.run_frame(frame_seconds);
  report(state, allocation_count() - before);
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

/// Starting tweens: every object gets a request differing from its running tween, all starting in
/// one frame, so each start finds and cancels the running one (the conflict rule).
void BM_TweenStartsCancellingRunningOnes(benchmark::State& state) {
  TweenScene scene(Kinds::mixed);
  int variant = 1;
  for (auto _ : state) {
    for (int i = 0; i < tween_count; ++i) scene.issue(i, variant);
    scene.engine.run_frame(frame_seconds);
    ++variant;
  }
  state.SetItemsProcessed(state.iterations() * tween_count);
}
BENCHMARK(BM_TweenStartsCancellingRunningOnes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
