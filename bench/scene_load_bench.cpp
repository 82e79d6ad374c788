// Loading a scene of the game with its SVG pictures, at 1280 x 720, headless: the scene data read
// and made, and every picture it may show rasterised. Cold: nothing rasterised before (the first
// time a scene opens). Warm: the same scene loaded again, its rasters kept (a replay). Parse: the
// scene file alone read, checked and made into scene data (its components made and configured, its
// pictures and sounds looked up), as every scene change does before anything is drawn; First the
// first time a run loads it, Again a later time (the pictures' sizes known).
//
//   build/scene_load_bench                 all scenes of the build table
//   build/scene_load_bench --benchmark_filter=/1$   scene 1 only
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/session.h"
#include "engine/data/scene_data.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/frontend.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "game/register.h"

namespace {

struct Loader {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Frontend> frontend;
  std::unique_ptr<engine::Engine> engine;

  Loader() {
    game::register_components(registry);
    frontend = engine::make_headless_frontend(engine::NetworkReachability::local_area);
    std::string error;
    if (!frontend->open(engine::FrontendConfig{}, error)) throw std::runtime_error(error);
    engine =
        std::make_unique<engine::Engine>(engine::AssetPaths{app::default_assets_dir()}, registry);
    engine->camera().set_screen(1280, 720);
    engine->set_platform(frontend.get());
    engine->log().set_sink(nullptr);
  }
  /// Loads the scene and makes its pictures; false with the reason when it cannot load.
  bool load(int build_index, std::string& error) {
    if (auto e = engine->load_scene_now(build_index)) {
      error = e->describe();
      return false;
    }
    frontend->scene_changed(*engine);
    frontend->prepare_scene(*engine);
    return true;
  }
};

void BM_SceneLoadCold(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto loader = std::make_unique<Loader>();
    state.ResumeTiming();
    std::string error;
    if (!loader->load(index, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    loader.reset();
    state.ResumeTiming();
  }
}

void BM_SceneLoadWarm(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  Loader loader;
  std::string error;
  if (!loader.load(index, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!loader.load(index, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}

/// Parsing as the engine does, keeping the sizes of the pictures read: `first` makes the sizes anew
/// for every parse (the first time a run loads the scene), otherwise they are kept (a later load).
void parse_scene(benchmark::State& state, bool first) {
  engine::ComponentRegistry registry;
  game::register_components(registry);
  const engine::AssetPaths assets{app::default_assets_dir()};
  std::vector<std::string> table;
  if (const auto error = engine::read_build_table(assets.scenes() + "/build_table.json", table)) {
    state.SkipWithError(error->describe().c_str());
    return;
  }
  const std::string file =
      assets.scenes() + "/" + table.at(static_cast<std::size_t>(state.range(0)));
  engine::PictureSizes kept;
  for (auto _ : state) {
    engine::PictureSizes fresh;
    engine::SceneData data;
    if (auto e = engine::parse_scene_file(file, assets.sprites(), registry, data, assets.sounds(),
                                          first ? &fresh : &kept)) {
      state.SkipWithError(e->describe().c_str());
      break;
    }
    benchmark::DoNotOptimize(data);
  }
}
void BM_SceneParseFirst(benchmark::State& state) {
  parse_scene(state, true);
}
void BM_SceneParseAgain(benchmark::State& state) {
  parse_scene(state, false);
}

void build_indices(benchmark::internal::Benchmark* b) {
  engine::ComponentRegistry registry;
  engine::Engine probe(engine::AssetPaths{app::default_assets_dir()}, registry);
  for (int i = 0; i < probe.build_count(); ++i) b->Arg(i);
}

BENCHMARK(BM_SceneLoadCold)->Apply(build_indices)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneLoadWarm)->Apply(build_indices)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneParseFirst)->Apply(build_indices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneParseAgain)->Apply(build_indices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
