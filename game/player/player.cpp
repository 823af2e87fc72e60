// player.cpp -- the hero's state that every map load resets.
#include "game/player/player.h"

player the_player;

void player::flush() {
  falling = 0;
  ducking = 0;
  looking_up = 0;
  walking = 0;
  crumbling = 0;
}

// The appearing animation is not drawn yet: the hero is simply there.
void player::init_in_teleport_anim() {}
