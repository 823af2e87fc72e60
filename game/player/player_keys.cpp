// player_keys.cpp -- the hero's bound keys: turning, stepping, ducking,
// looking up and the build key.
#include <allegro.h>

#include "game/player/player.h"
#include "game/shell/keys.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"

int build_key_down = 0;

// One side of the direction chain. `dir` is +1 for right, -1 for left. Turning
// is immediate; a step needs the key held past the turn delay, a standing
// pose, a free way and the hero off the level exit and off the grid's edge.
static void direction_key(player& p, int dir) {
  int toward_left = dir < 0 ? 1 : 0;
  if (p.facing_left == toward_left && p.turn_counter == 0) p.turn_counter = p.turn_delay + 1;
  bool on_exit = p.x == the_map.exit_x && p.y == the_map.exit_y;
  bool inside = dir > 0 ? p.x <= 607 : p.x >= 1;
  if (!p.ducking && !p.looking_up && !p.falling && !p.rising && !on_exit && inside &&
      p.turn_counter > p.turn_delay && p.check_blocked() == 0) {
    p.walking = -1;
    int c = p.x / 32, r = p.y / 32;
    if (hero_cell(c, r + 1) != -1 && hero_cell(c + dir, r) == -1) p.steps_taken++;
  }
  p.facing_left = toward_left;
  if (p.turn_counter <= p.turn_delay) p.turn_counter++;
}

void player::process_keys() {
  if (scancode_down(key_right) && step_pixels == 0) {
    direction_key(*this, +1);
  } else if (scancode_down(key_left) && step_pixels == 0) {
    direction_key(*this, -1);
  } else if (scancode_down(key_up) && !walking) {
    looking_up = -1;
    ducking = 0;
    turn_counter = 0;
  } else if (scancode_down(key_down) && !walking) {
    ducking = -1;
    looking_up = 0;
    turn_counter = 0;
  } else {
    ducking = 0;
    looking_up = 0;
  }
  if (!scancode_down(key_left) && !scancode_down(key_right)) turn_counter = 0;

  // Lesson 1 teaches walking only: there the build key does nothing.
  if (scancode_down(key_build) && !build_key_down && !walking && !falling && tutorial_number != 1) {
    build_key_down = -1;
    build();
  } else if (!scancode_down(key_build)) {
    build_key_down = 0;
  }
}
