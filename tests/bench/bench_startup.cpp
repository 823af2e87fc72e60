// Start-up work: loading the seven data files (their checksum check
// included), the check alone, and loading one level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/shell/datafile_check.h"
#include "game/shell/datafiles.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

static void BM_LoadDatafiles(benchmark::State& state) {
  headless_datafiles();
  for (auto _ : state) {
    unload_datafiles();
    load_datafiles();
  }
}
BENCHMARK(BM_LoadDatafiles)->Unit(benchmark::kMillisecond);

// The check each data file passes before the library loads it: its size and
// CRC-32 against the build's list.
static void BM_CheckDatafiles(benchmark::State& state) {
  headless_datafiles();
  const char* names[] = {"d_player", "d_tiles", "d_build_tiles", "d_sounds", "d_backgrounds", "d_system", "d_portraits"};
  for (auto _ : state)
    for (const char* name : names) {
      std::string damage = datafile_check::check_file(datafile_check::list_path, (std::string("data/") + name + ".dat").c_str());
      if (!damage.empty()) state.SkipWithError(damage.c_str());
    }
}
BENCHMARK(BM_CheckDatafiles)->Unit(benchmark::kMillisecond);

static void BM_LoadMap(benchmark::State& state) {
  headless_datafiles();
  std::string dir = make_temp_dir("bench") + "/";
  level_file::level lv;
  lv.file_name = "busy.map";
  lv.next_map = "end";
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) lv.block_layer[x][y] = lv.trans_layer[x][y] = (x + y) % 2;
  for (int i = 0; i < 10; i++) lv.teleports.push_back({i, 0, i, 1});
  write_level_file(dir + "busy.map", lv);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  for (auto _ : state) the_map.load_map("busy.map");
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
