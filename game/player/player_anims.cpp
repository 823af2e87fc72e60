// player_anims.cpp -- starting the block animations of the hero's building.
#include "game/player/player_anims.h"

// The animation list is not in the game yet: the map changes without them.
void start_block_anim(block_anim_kind, int, int, bool) {}

void drop_block_anims() {}
