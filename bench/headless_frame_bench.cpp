// One headless frame of each scene as the game runs it (device events, the engine's frame, the
// advert service's tick, sound), while the scene waits for the player: its opening has played, its
// arrows bob and its items pulse. Counts heap allocations (global operator new is replaced in this
// program): 0 a frame is the goal.
//
//   build/headless_frame_bench                 scenes 0 (menu) to 7; allocs_per_frame per scene

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/session.h"
#include "bench/support/allocation_counter.h"
#include "bench/support/quiet_output.h"

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const auto prefs = std::filesystem::temp_directory_path() / "casserole_headless_frame_bench";
  app::Options options;
  options.headless = true;
  options.scene = std::to_string(scene);
  options.prefs = prefs.string();
  app::Session session(options);
  const bench_support::QuietOutput quiet;  // the game's log lines are not the measurement
  if (session.start()) {
    state.SkipWithError("the scene did not load");
    return;
  }
  for (int i = 0; i < 600; ++i) session.frame();  // ten seconds: the opening has played
  const std::uint64_t before = bench_support::allocation_count();
  for (auto _ : state) session.frame();
  const std::uint64_t made = bench_support::allocation_count() - before;
  state.counters["allocs_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
