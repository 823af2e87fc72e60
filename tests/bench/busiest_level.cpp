// busiest_level.cpp -- the busiest level that can be built.
#include "tests/bench/busiest_level.h"

#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

// Resets the_map and refills it by fixed formulas, with nothing random, so that repeated benchmark
// runs draw the same level.
void build_busiest_level() {
  the_map.initialize();
  the_map.flush();
  initialize_building_blocks();
  int tiles = datafile_count(d_tiles);
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      the_map.trans_layer[x][y] = (x * 7 + y) % tiles;
      // Where x + y divides by 3 the code lies between -2 and -11: cell (1, 2) gets -2 - 3 = -5.
      the_map.block_layer[x][y] = (x + y) % 3 == 0 ? -2 - (x + y) % 10 : (x * 3 + y * 5) % tiles;
    }
  the_map.background = 1;
  the_map.x_velocity = 1;
  the_map.bg_scroll = 123;
  the_map.teleports.clear();
  for (int i = 0; i < 10; i++) the_map.teleports.push_back({i, 2, 19 - i, 12});
  the_map.teleport_count = 10;
  the_map.exit_x = 19 * 32;
  the_map.exit_y = 14 * 32;
  // Animations left by an earlier call go first, so they do not pile up when several benchmarks
  // build the level.
  the_build_block_anim.clear();
  const int strips[5] = {up_create_strip, still_create_strip, crouch_destroy_strip, break_strip, up_destroy_strip};
  for (int i = 0; i < 5; i++)
    start_build_block_anim(datafile_bitmap(d_build_tiles, strips[i]), 1000, 8, 2 + 3 * i, 5 + i);
  for (build_block_anim& a : the_build_block_anim) a.frame = 3;
}
