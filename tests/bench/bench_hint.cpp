// The hint in play: the time of a hint from each resting state along the
// checker's shortest solution of a level, reported as the median and the
// worst over those states (the target: under 100 ms median, 1 s worst on the
// hardest shipped level); and over every shipped level at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/player/player.h"
#include "game/solver/hint_search.h"
#include "game/solver/state_space.h"
#include "game/world/building_block.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/checker/drawn_level.h"
#include "tests/support/headless.h"

namespace fs = std::filesystem;

namespace {

// Appends the seconds of each hint along the level's solution; false when the level is not staged or solvable.
bool hint_times(const std::string& path, std::vector<double>& seconds) {
  level_file::level lv;
  if (!level_file::read_file(path.c_str(), lv)) return false;
  level_file::repair(lv, loaded_picture_counts());
  search_result r = search_level(lv);
  if (r.outcome != verdict::solvable) return false;
  solver::search_scope scope;
  solver::start_search_level(lv);
  int ticks = 0;
  if (solver::play_until_rest(nullptr, ticks) != solver::ending::rest) return false;
  for (const solution_move& m : r.moves) {
    hint_result h = find_hint();
    if (h.outcome != hint_outcome::next_move) return false;
    seconds.push_back(h.seconds);
    tick_keys press = solver::press_of(m.kind, the_player.facing_left);
    solver::play_until_rest(&press, ticks);
  }
  return true;
}

void report(benchmark::State& state, std::vector<double> seconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  state.counters["hints"] = static_cast<double>(seconds.size());
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000;
  state.counters["worst_ms"] = seconds.back() * 1000;
}

void BM_HintAlongSolution(benchmark::State& state, const char* level) {
  checker_test_setup();
  std::vector<double> seconds;
  for (auto _ : state)
    if (!hint_times(level, seconds)) state.SkipWithError("the level is not staged or not solvable");
  report(state, seconds);
}
BENCHMARK_CAPTURE(BM_HintAlongSolution, level9, "data/levels/original levels/level9.map")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HintAlongSolution, level26, "data/levels/original levels/level26.map")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_HintAlongEveryShippedSolution(benchmark::State& state) {
  checker_test_setup();
  std::vector<std::string> maps;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator("data/levels"))
    if (e.path().extension() == ".map" && e.path().stem() != "credits") maps.push_back(e.path().string());
  std::vector<double> seconds;
  for (auto _ : state)
    for (const std::string& m : maps)
      if (!hint_times(m, seconds)) state.SkipWithError(("not staged or not solvable: " + m).c_str());
  report(state, seconds);
}
BENCHMARK(BM_HintAlongEveryShippedSolution)->Unit(benchmark::kMillisecond)->Iterations(1);

// Hints where a player who tries things might stand: after 5 to 44 moves
// chosen at random (a move that loses the hero is taken back), eight walks
// in every shipped level; some of these states are dead ends, proven so.
void BM_HintAfterRandomMoves(benchmark::State& state) {
  checker_test_setup();
  std::vector<std::string> maps;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator("data/levels"))
    if (e.path().extension() == ".map" && e.path().stem() != "credits") maps.push_back(e.path().string());
  std::sort(maps.begin(), maps.end());
  std::vector<double> seconds;
  int dead = 0, late = 0;
  unsigned seed = 1;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (auto _ : state)
    for (const std::string& m : maps) {
      level_file::level lv;
      if (!level_file::read_file(m.c_str(), lv)) continue;
      level_file::repair(lv, loaded_picture_counts());
      for (int walk = 0; walk < 8; walk++) {
        solver::search_scope scope;
        solver::start_search_level(lv);
        int ticks = 0;
        if (solver::play_until_rest(nullptr, ticks) != solver::ending::rest) break;
        for (int i = 5 + next(40); i > 0; i--) {
          player hero = the_player;
          int layer[20][15];
          std::memcpy(layer, the_map.block_layer, sizeof layer);
          tick_keys press = solver::press_of(static_cast<move_kind>(next(move_kinds)), the_player.facing_left);
          if (solver::play_until_rest(&press, ticks) == solver::ending::rest) continue;
          the_player = hero;
          std::memcpy(the_map.block_layer, layer, sizeof layer);
        }
        hint_result h = find_hint();
        seconds.push_back(h.seconds);
        dead += h.outcome == hint_outcome::no_way;
        late += h.outcome == hint_outcome::out_of_time;
      }
    }
  state.counters["no_way"] = dead;
  state.counters["not_in_time"] = late;
  report(state, seconds);
}
BENCHMARK(BM_HintAfterRandomMoves)->Unit(benchmark::kMillisecond)->Iterations(1);

// The checker's proof of every shipped level, one search each.
void BM_ProveEveryShippedLevel(benchmark::State& state) {
  checker_test_setup();
  std::vector<level_file::level> levels;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator("data/levels")) {
    if (e.path().extension() != ".map" || e.path().stem() == "credits") continue;
    level_file::level lv;
    if (!level_file::read_file(e.path().string().c_str(), lv)) continue;
    level_file::repair(lv, loaded_picture_counts());
    levels.push_back(lv);
  }
  long states = 0;
  for (auto _ : state)
    for (const level_file::level& lv : levels) states += search_level(lv).states;
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProveEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
