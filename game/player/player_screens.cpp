// player_screens.cpp -- the screens and effects the hero's tick starts, as the
// game has them.
#include "game/player/player.h"

namespace {

// Not in the game yet: the block wipe, the statistics page, the title menu
// and the level-name banner.
void no_wipe() {}
void no_intermission() {}
void no_title() {}
void no_banner() {}

}  // namespace

player_screens the_player_screens = {no_wipe, no_intermission, no_title, no_banner};
