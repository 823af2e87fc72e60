// drawn_level.cpp -- small levels for the checker's tests, drawn in characters.
#include "tests/checker/drawn_level.h"

#include <stdexcept>

#include "game/player/player.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

namespace {

// Start and exit count as empty because drawn_level records their cells separately. A character
// outside the table throws, so a typing slip in a drawing stops the test instead of passing as an
// empty cell.
int code_of(char c) {
  switch (c) {
    case '.': case '@': case 'E': return level_file::empty;
    case '#': return 0;
    case 'U': return level_file::up_block;
    case 'S': return level_file::standing_block;
    case 'D': return level_file::down_block;
    case 'A': return level_file::all_restriction;
    case 's': return level_file::standing_restriction;
    case 'd': return level_file::down_restriction;
    case 'u': return level_file::up_restriction;
    case 'C': return level_file::crumbling_block;
    case '=': return level_file::horizontal_tunnel;
    case '|': return level_file::vertical_tunnel;
  }
  throw std::invalid_argument(std::string("no tile is drawn as '") + c + "'");
}

}  // namespace

level_file::level drawn_level(const std::string& name, const std::vector<std::string>& rows,
                              const std::vector<level_file::teleport_record>& teleports) {
  level_file::level lv;
  lv.map_name = name;
  lv.file_name = name + ".map";
  lv.next_map = "end";
  // Lines the drawing up with the level's floor: with 15 level rows, a two-row drawing gets top =
  // 13 and fills rows 13 and 14.
  int top = level_file::rows - static_cast<int>(rows.size());
  for (std::size_t i = 0; i < rows.size(); i++) {
    int y = top + static_cast<int>(i);
    // Characters past the last column are dropped without reaching code_of, so even an unknown one
    // there doesn't throw.
    for (std::size_t x = 0; x < rows[i].size() && x < level_file::columns; x++) {
      char c = rows[i][x];
      lv.block_layer[x][y] = code_of(c);
      // If '@' or 'E' is drawn twice, the later one in reading order wins.
      if (c == '@') {
        lv.start_x = static_cast<int>(x);
        lv.start_y = y;
      } else if (c == 'E') {
        lv.exit_x = static_cast<int>(x);
        lv.exit_y = y;
      }
    }
  }
  lv.teleports = teleports;
  return lv;
}

void checker_test_setup() {
  static bool ready = false;
  headless_datafiles();
  // headless_datafiles runs on every call, the steps below only once per process.
  if (ready) return;
  the_player.init_sprites();
  initialize_building_blocks();
  the_map.initialize();
  ready = true;
}

void fresh_hero_for_replay() {
  release_all_keys();
  build_key_down = 0;
  // Only facing and motion are cleared; his position and key bindings aren't set here.
  player& p = the_player;
  p.facing_left = 0;
  p.turn_counter = 0;
  p.exiting = p.level_complete = 0;
  p.teleporting = p.teleport_out_started = 0;
  p.walking = p.falling = p.rising = p.step_pixels = 0;
}
