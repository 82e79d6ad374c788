// How much faster than real time the built-in player cooks a scene headless: game seconds played
// per wall-clock second, from the scene's first frame to the frame that leaves it (startup
// excluded).
//
//   build/autoplay_bench                       scenes 1 to 7 (the counter "speedup" is the figure)
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autoplay.h"
#include "app/session.h"
#include "bench/support/quiet_output.h"

namespace {

void BM_AutoplayScene(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const auto prefs = std::filesystem::temp_directory_path() / "casserole_autoplay_bench";
  double game_seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.scene = std::to_string(scene);
    options.prefs = prefs.string();
    app::Session session(options);
    int code = 0;
    {
      const bench_support::QuietOutput quiet;  // the game's log lines are not the measurement
      if (session.start()) {
        state.SkipWithError("the scene did not load");
        break;
      }
      state.ResumeTiming();
      code = app::run_autoplay(session, scene);
      state.PauseTiming();
    }
    if (code != 0) {
      state.SkipWithError("the player did not complete the scene");
      break;
    }
    game_seconds += session.engine().clock().time();
    state.ResumeTiming();
  }
  state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
  state.counters["speedup"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayScene)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
