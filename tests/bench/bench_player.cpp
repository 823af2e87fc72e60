// One tick of the hero on a busy level: walking to and fro past a full table
// of teleports, Crumbling Blocks and tunnels, building as he goes.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/story/credits_screen.h"
#include "game/world/building_block.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

namespace {

void nothing() {}

void load_busy_level() {
  std::string dir = make_temp_dir("bench-hero") + "/";
  level_file::level lv;
  lv.file_name = "busy.map";
  lv.next_map = "busy.map";
  for (int x = 0; x < 20; x++) {
    lv.block_layer[x][7] = (x % 5 == 2) ? -9 : (x % 5 == 4 ? -10 : 0);
    for (int y = 8; y < 15; y++) lv.block_layer[x][y] = (x + y) % 3 == 0 ? -11 : 0;
  }
  lv.start_x = 0;
  lv.start_y = 6;
  // Every teleport record is searched each tick; none of them catches him.
  for (int i = 0; i < level_file::teleport_max; i++) lv.teleports.push_back({i % 20, i % 6, 0, 0});
  write_level_file(dir + "busy.map", lv);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  the_map.load_map("busy.map");
}

void BM_PlayerTick(benchmark::State& state) {
  headless_datafiles();
  the_player.init_sprites();
  initialize_building_blocks();
  the_player_screens = {nothing, nothing, nothing, nothing, nothing, start_credits};
  load_busy_level();
  int t = 0;
  for (auto _ : state) {
    release_all_keys();
    key[(t / 400) % 2 ? KEY_LEFT : KEY_RIGHT] = 1;
    if (t % 50 == 0) key[KEY_SPACE] = 1;
    if (t % 200 < 20) key[KEY_DOWN] = 1;
    the_player.do_logic();
    if (the_build_block_anim.size() > 50) the_build_block_anim.clear();
    t++;
  }
  release_all_keys();
}
BENCHMARK(BM_PlayerTick)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
