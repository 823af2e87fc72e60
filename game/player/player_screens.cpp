// player_screens.cpp -- the screens and effects the hero's tick starts, as the
// game has them.
#include "game/frontend/intermission_screen.h"
#include "game/frontend/title_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/story/credits_screen.h"
#include "game/story/ending_screen.h"
#include "game/world/screen_effect.h"
#include "game/world/show_map_name.h"

namespace {

void wipe_buffer() { screen_blocks(buffer); }

}  // namespace

player_screens the_player_screens = {wipe_buffer, intermission_screen, title_screen, map_name_init,
                                      ending_screen, start_credits};
