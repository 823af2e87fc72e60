/*
 * Brings the game up in a fixed order, entering the staged tree before the data files are loaded
 * and aborting if it cannot, then points five screen hooks at one empty function.
 */
#include "tests/fuzz/fuzz_world.h"

#include <unistd.h>

#include <cstdlib>

#include "build_settings.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/support/base.h"

namespace {
void nothing() {}
}  // namespace

void start_fuzz_world() {
  install_headless_allegro(16);
  if (chdir(LUNEWICK_STAGE_DIR) != 0) std::abort();
  load_datafiles();
  the_player.init_sprites();
  initialize_building_blocks();
  the_map.initialize();
  the_player_screens.wipe = the_player_screens.intermission = the_player_screens.title = nothing;
  the_player_screens.banner = the_player_screens.ending = nothing;
}
