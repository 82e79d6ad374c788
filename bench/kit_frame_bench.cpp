// One frame of the kit demo scene: everything the engine does in a frame but drawing (input,
// pointer notifications, routines, every component's update, tweens, end of frame). Three moments
// of the scene: the tomato pulsing while nothing happens, the tomato being dragged, and the arrow
// button armed and bobbing after the drop.
//
//   build-kit/kit_frame_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/register.h"

namespace {

constexpr double frame_seconds = 1.0 / 60.0;

struct KitScene {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{CASSEROLE_ASSETS_DIR}, registry};

  KitScene() {
    game::register_kit(registry);
    if (auto error = engine.load_scene_now("kit")) {
      std::fprintf(stderr, "kit_frame_bench: %s\n", error->describe().c_str());
      std::exit(3);
    }
    frames(30);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame(frame_seconds);
  }
  void pointer(engine::InputEvent::Kind kind, float x, float y) {
    engine.input().queue({kind, 0, engine.camera().world_to_screen({x, y, 0.0f})});
  }
};

void BM_KitFrame_TomatoPulsing(benchmark::State& state) {
  KitScene s;
  for (auto _ : state) s.engine.run_frame(frame_seconds);
}
BENCHMARK(BM_KitFrame_TomatoPulsing);

void BM_KitFrame_Dragging(benchmark::State& state) {
  KitScene s;
  s.pointer(engine::InputEvent::Kind::mouse_down, -3.6f, -1.35f);
  s.frames(1);
  bool left = true;
  for (auto _ : state) {
    // Back and forth above the counter, never into the basket.
    s.pointer(engine::InputEvent::Kind::mouse_move, left ? -2.0f : -1.0f, 1.0f);
    left = !left;
    s.engine.run_frame(frame_seconds);
  }
}
BENCHMARK(BM_KitFrame_Dragging);

void BM_KitFrame_ArrowArmed(benchmark::State& state) {
  KitScene s;
  s.pointer(engine::InputEvent::Kind::mouse_down, -3.6f, -1.35f);
  s.frames(1);
  s.pointer(engine::InputEvent::Kind::mouse_move, 2.6f, -1.35f);
  s.frames(1);
  s.pointer(engine::InputEvent::Kind::mouse_up, 2.6f, -1.35f);
  s.frames(60);
  for (auto _ : state) s.engine.run_frame(frame_seconds);
}
BENCHMARK(BM_KitFrame_ArrowArmed);

}  // namespace

BENCHMARK_MAIN();
