// One frame of a scene with 200 running decorative effects (stars twinkling, buttons rocking,
// suns spinning, clouds drifting, one backdrop scrolling its shared material), everything the
// engine does in a frame but drawing; and the same 200 sprites standing still, for comparison.
//
//   build/effects_frame_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/register.h"

namespace {

constexpr double frame_seconds = 1.0 / 60.0;

/// How many of each effect the scene carries: 200 in all.
struct Mix {
  const char* component;
  int count;
};
constexpr Mix effect_mix[] = {
    {R"({"class": "BlinkEffect"})", 60},
    {R"({"class": "ButtonEffect"})", 40},
    {R"({"class": "LoopRotate"})", 40},
    {R"({"class": "Rotation"})", 20},
    {R"({"class": "ScrollScript", "speed": [0.05, 0]})", 39},
    {R"({"class": "bgScrollling", "speed": 0.05})", 1},
};

std::string scene_text(bool with_effects) {
  std::string objects;
  int n = 0;
  for (const Mix& m : effect_mix) {
    for (int i = 0; i < m.count; ++i, ++n) {
      if (!objects.empty()) objects += ",";
      const float x = static_cast<float>(n % 20) * 0.6f - 6.0f;
      const float y = static_cast<float>(n / 20) * 0.7f - 3.2f;
      objects += R"({"name": "deco)" + std::to_string(n) + R"(", "position": [)" +
                 std::to_string(x) + ", " + std::to_string(y) +
                 R"(, 0], "sprite": {"picture": "p_star", "material": "pattern"})";
      if (with_effects) objects += std::string(R"(, "components": [)") + m.component + "]";
      objects += "}";
    }
  }
  return R"({"name": "effects", "materials": {"pattern": {}}, "objects": [)" + objects + "]}";
}

struct EffectsScene {
  engine::ComponentRegistry registry;
  engine::Engine engine{engine::AssetPaths{CASSEROLE_ASSETS_DIR}, registry};

  explicit EffectsScene(bool with_effects) {
    game::register_components(registry);
    engine::SceneData data;
    if (auto error = engine::parse_scene_text(scene_text(with_effects), "effects.json",
                                              engine.assets().sprites(), registry, data)) {
      std::fprintf(stderr, "effects_frame_bench: %s\n", error->describe().c_str());
      std::exit(3);
    }
    engine.instantiate(std::move(data));
    // Past the starts, with every twinkle, rock and spin under way.
    for (int i = 0; i < 120; ++i) engine.run_frame(frame_seconds);
  }
};

void BM_EffectsFrame_200Running(benchmark::State& state) {
  EffectsScene s(true);
  for (auto _ : state) s.engine.run_frame(frame_seconds);
}
BENCHMARK(BM_EffectsFrame_200Running);

void BM_EffectsFrame_200StandingStill(benchmark::State& state) {
  EffectsScene s(false);
  for (auto _ : state) s.engine.run_frame(frame_seconds);
}
BENCHMARK(BM_EffectsFrame_200StandingStill);

}  // namespace

BENCHMARK_MAIN();
