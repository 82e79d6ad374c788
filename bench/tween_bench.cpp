// Tween throughput: 10,000 live tweens of every kind and curve, looping so they stay live, advanced
// a frame at a time as the engine does. Also counts heap allocations (global operator new is
// replaced in this program) to show that advancing running tweens allocates nothing.
//
//   build-<name>/tween_bench                       # all benchmarks
//   build-<name>/tween_bench --benchmark_filter=Advance
//
// Figures: items_per_second is tween updates a second; allocs_per_frame is the number of heap
// allocations one frame made (0 is the goal once the tweens run).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

// GCC 12 sees the malloc inside the replaced operator new once both are inlined and reports the
// matching free as a mismatch; the pairs below are matched by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::TweenRequest;

constexpr int tween_count = 10'000;
constexpr double frame_seconds = 1.0 / 60.0;

constexpr Ease eases[] = {Ease::linear,         Ease::easeOutQuad,     Ease::easeOutSine,
                          Ease::easeOutExpo,    Ease::easeOutBounce,   Ease::easeInOutBounce,
                          Ease::easeOutElastic, Ease::easeInOutElastic};

/// A scene of `tween_count` objects, a quarter of them children of a few trays, each with one
/// looping tween: moves, rotations, scales and punches in turn, every curve, some with a delay
/// before each cycle and some naming a completion step (which nobody has, so the call finds
/// nothing, as a looping arrow's completion would).
struct TweenScene {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{}, registry};
  std::vector<engine::SceneObject*> objects;

  TweenScene() {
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
    for (int i = 0; i < tween_count; ++i) issue(i, 0);
    for (int f = 0; f < 3; ++f) engine.run_frame(frame_seconds);  // every tween has started
  }

  /// One request for object `i`; `variant` changes its end values.
  void issue(int i, int variant) {
    engine::SceneObject& o = *objects[static_cast<std::size_t>(i)];
    const float v = static_cast<float>(variant % 2);
    TweenRequest r;
    r.time = 0.5f + static_cast<float>(i % 7) * 0.25f;
    r.ease = eases[static_cast<std::size_t>(i) % std::size(eases)];
    r.loop = i % 2 == 0 ? LoopMode::loop : LoopMode::pingPong;
    if (i % 5 == 0) r.delay = 0.1f;
    if (i % 3 == 0) r.onComplete = "tick";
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

/// The tween phase alone: 10,000 updates a frame.
void BM_TweenAdvance(benchmark::State& state) {
  TweenScene scene;
  engine::TweenSystem& tweens = scene.engine.tweens();
  std::int64_t frame = scene.engine.clock().frame() + 1;
  tweens.advance(scene.engine, static_cast<float>(frame_seconds), frame++);
  const std::uint64_t before = allocations.load();
  for (auto _ : state) {
    tweens.advance(scene.engine, static_cast<float>(frame_seconds), frame++);
  }
  const std::uint64_t made = allocations.load() - before;
  if (tweens.live_count() != static_cast<std::size_t>(tween_count))
    state.SkipWithError("tweens ended");
  state.SetItemsProcessed(state.iterations() * tween_count);
  state.counters["allocs_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenAdvance)->Unit(benchmark::kMicrosecond);

/// A whole engine frame with the same tweens (starts, routines, updates, triggers, end of frame).
void BM_FrameWithTweens(benchmark::State& state) {
  TweenScene scene;
  scene.engine.run_frame(frame_seconds);
  const std::uint64_t before = allocations.load();
  for (auto _ : state) scene.engine.run_frame(frame_seconds);
  const std::uint64_t made = allocations.load() - before;
  state.SetItemsProcessed(state.iterations() * tween_count);
  state.counters["allocs_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

/// Starting tweens: every object gets a request differing from its running tween, all starting in
/// one frame, so each start finds and cancels the running one (the conflict rule).
void BM_TweenStartsCancellingRunningOnes(benchmark::State& state) {
  TweenScene scene;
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
