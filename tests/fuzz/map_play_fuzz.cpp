// map_play_fuzz.cpp -- the game's map load on any bytes, then a few hundred
// ticks of play on a fixed key script with a frame drawn now and then: a
// damaged level may play oddly, but nothing reads or writes out of bounds.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "build_settings.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "game/world/stars.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_world.h"
#include "tests/support/base.h"

namespace {

BITMAP* frame = nullptr;

// Keys held and for how many ticks: walking both ways, building and breaking
// every kind of block, standing still, and one restart.
struct script_step {
  int keys[2];
  int ticks;
};
const script_step key_script[] = {
    {{KEY_RIGHT, 0}, 40}, {{KEY_SPACE, 0}, 2},  {{0, 0}, 20},          {{KEY_UP, KEY_SPACE}, 30},
    {{KEY_LEFT, 0}, 60},  {{KEY_DOWN, 0}, 10},  {{KEY_DOWN, KEY_SPACE}, 20}, {{KEY_RIGHT, 0}, 50},
    {{KEY_R, 0}, 2},      {{0, 0}, 50},         {{KEY_LEFT, 0}, 40},   {{KEY_UP, 0}, 10},
    {{KEY_SPACE, 0}, 20}, {{KEY_RIGHT, 0}, 40},
};

// The hero's tick with the map's animations, as the game runs them, and the
// restart key as the global keys handle it.
void play_tick() {
  if (key[KEY_R] && !the_player.teleport_anim_in_progress()) the_map.restart();
  the_player.do_logic();
  the_map.animate();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_fuzz_world();
  build_bg_stars();
  frame = create_bitmap(640, 480);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", fuzz_dir().c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = fuzz_file("fuzz.map", data, size);
  // The game ends with "Could Not load map!" on a file it refuses; that end is tested elsewhere.
  level_file::level probe;
  if (level_file::read_level_file(path.c_str(), probe) != level_file::read_status::read) return 0;
  the_map.load_map("fuzz.map");
  int tick = 0;
  for (const script_step& step : key_script) {
    release_all_keys();
    for (int k : step.keys)
      if (k) key[k] = 1;
    for (int t = 0; t < step.ticks; t++, tick++) {
      play_tick();
      // The exit leads to the next level the file names, which is not there.
      if (the_player.exiting) break;
      if (tick % 64 == 0) {
        clear_bitmap(frame);
        the_map.draw(frame);
        the_player.draw(frame);
      }
    }
    if (the_player.exiting) break;
  }
  release_all_keys();
  return 0;
}
