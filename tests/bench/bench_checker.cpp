// The level checker's search on the hardest shipped level (the one whose
// proof explores the most states; see the table in assets/levels/tools/README.md),
// reported in states a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game/solver/level_search.h"
#include "game/player/player.h"
#include "game/world/building_block.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

namespace {

const char hardest_level[] = "data/levels/original levels/level9.map";

void BM_SearchHardestLevel(benchmark::State& state) {
  headless_datafiles();
  the_player.init_sprites();
  initialize_building_blocks();
  the_map.initialize();
  level_file::level lv;
  if (!level_file::read_file(hardest_level, lv)) {
    state.SkipWithError("the hardest level is not staged");
    return;
  }
  level_file::repair(lv, loaded_picture_counts());
  long states = 0;
  for (auto _ : state) {
    search_result r = search_level(lv);
    if (r.outcome != verdict::solvable) state.SkipWithError("the hardest level is not solvable");
    states += r.states;
  }
  state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kAvgIterations);
  state.counters["states_per_s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchHardestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
