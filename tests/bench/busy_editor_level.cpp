// busy_editor_level.cpp -- a busy level in the editor.
#include "tests/bench/busy_editor_level.h"

#include "editor/datafiles.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/tile_picker.h"

// Overwrites the cells, teleports and background of the_map and sets two view switches; its other
// fields keep their values.
void busy_level() {
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      the_map.trans_layer[x][y] = (x + y) % last_tile_position;
      the_map.block_layer[x][y] = (x * y) % 3 == 0 ? -2 - (x + y) % 10 : (x * 7 + y) % last_tile_position;
    }
  the_map.teleports.clear();
  // The modulo keeps rows within 0 to 14: i = 19 gives (19, 4) and (0, 1).
  for (int i = 0; i < 20; i++) the_map.teleports.push_back({i, i % 15, 19 - i, (i * 4) % 15});
  the_map.teleport_count = 20;
  the_map.background = bg_dat_end > 0 ? 1 : 0;
  draw_blocked_indicator = -1;
  draw_grid = -1;
}
