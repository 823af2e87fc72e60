// player_teleport.cpp -- the hero's vanishing and appearing animation, the
// one-way teleport carry, death by falling out of the grid, and the level exit.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/player/player.h"
#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player_anims.h"
#include "game/story/credits_screen.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"

void player::init_out_teleport_anim() {
  teleport_anim_timer = 0;
  teleport_anim_frame = 0;
  out_anim_running = -1;
  teleport_anim_running = -1;
  controls_enabled = 0;
  hero_sound(4);
}

// In a lesson the appearing half is silent.
void player::init_in_teleport_anim() {
  teleport_anim_timer = 0;
  teleport_anim_frame = teleport_anim_frames;
  in_anim_running = -1;
  teleport_anim_running = -1;
  controls_enabled = 0;
  if (!lesson_in_play()) hero_sound(3);
}

void player::process_teleport_anim() {
  if (in_anim_running)
    process_in_teleport_anim();
  else if (out_anim_running)
    process_out_teleport_anim();
}

// Seven ticks a frame, frames 0 to 5, fading by alpha_step a tick.
void player::process_out_teleport_anim() {
  teleport_anim_timer++;
  alpha -= alpha_step;
  if (alpha < 0) alpha = 0;
  if (teleport_anim_timer < teleport_anim_delay) return;
  teleport_anim_frame++;
  if (teleport_anim_frame >= teleport_anim_frames) {
    out_anim_running = 0;
    teleport_anim_running = 0;
    controls_enabled = -1;
  }
  teleport_anim_timer = 0;
}

// Frames 6 down to 1, growing opaque.
void player::process_in_teleport_anim() {
  teleport_anim_timer++;
  alpha += alpha_step;
  if (alpha > 255) alpha = 255;
  if (teleport_anim_timer < teleport_anim_delay) return;
  teleport_anim_frame--;
  if (teleport_anim_frame <= 0) {
    in_anim_running = 0;
    teleport_anim_running = 0;
    controls_enabled = -1;
  }
  teleport_anim_timer = 0;
}

int player::teleport_anim_in_progress() { return teleport_anim_running; }

// The first record, in file order, whose entrance is exactly the hero's
// pixel position starts a carry. Falls and rises pass every even y, so a
// falling hero is caught on the tick his y equals the entrance row.
void player::check_teleport() {
  if (teleporting) return;
  for (const teleport& t : the_map.teleports) {
    if (t.in_x * 32 != x || t.in_y * 32 != y) continue;
    teleport_dest_x = t.out_x * 32;
    teleport_dest_y = t.out_y * 32;
    walking = 0;
    step_pixels = 0;
    teleporting = -1;
    return;
  }
}

int player::on_teleport() {
  if (teleporting) return 0;
  for (const teleport& t : the_map.teleports)
    if (t.in_x == x / 32 && t.in_y == y / 32) return -1;
  return 0;
}

// Vanish, move, appear: 42 + 42 ticks after the tick the hero was caught.
void player::process_teleport() {
  if (!teleporting) return;
  if (!teleport_out_started && !teleport_anim_in_progress()) {
    init_out_teleport_anim();
    teleport_out_started = -1;
  } else if (teleport_out_started && !teleport_anim_in_progress()) {
    x = teleport_dest_x;
    y = teleport_dest_y;
    init_in_teleport_anim();
    teleport_out_started = 0;
    teleporting = 0;
  }
}

// A fall out of the grid reloads the level as a new load: no restart counted.
void player::check_die() {
  if (y <= 480) return;
  the_player_screens.wipe();
  the_map.reload();
}

// The next level of the set, or, when it cannot be loaded (a player's set
// with a map renamed), a notice over the title menu, the level just won
// ready to be played again with Continue.
static void next_level_or_title() {
  std::string reason;
  char next[sizeof the_map.next_map];
  std::snprintf(next, sizeof next, "%s", the_map.next_map);
  if (the_map.try_load_map(next, reason)) return;
  title_notice = level_not_found_notice(loader_directory, next, reason);
  the_map.reload();
  the_player_screens.title();
}

// The hero has vanished on the exit: the statistics page, then the next
// level; after the last level of a set the ending and the credits, and after
// the credits level itself the title menu. A lesson goes straight back to the
// title menu, its statistics untouched.
static void leave_level(player& p) {
  if (lesson_in_play()) {
    the_player_screens.title();
    return;
  }
  the_player_screens.intermission();
  p.clear_statistics();  // the next level starts from zero
  drop_block_anims();
  p.crumbling = 0;
  // A carry that caught him on the exit cell must not follow him into the next level.
  p.teleporting = 0;
  p.teleport_out_started = 0;
  if (std::strcmp(the_map.file_name, credits_name) == 0) {
    game_in_progress = 0;
    the_player_screens.title();
  } else if (std::strcmp(the_map.next_map, "end") == 0) {
    the_player_screens.ending();
    the_player_screens.credits();
  } else {
    next_level_or_title();
  }
  p.falling = 0;
  p.ducking = 0;
  p.looking_up = 0;
  p.walking = 0;
}

// A step counts once it has ended on the exit; a fall takes it in passing.
void player::check_win() {
  if (exiting) {
    if (!teleport_anim_in_progress()) {
      level_complete = -1;
      exiting = 0;
    }
  } else if (step_pixels == 0 && x == the_map.exit_x && y == the_map.exit_y) {
    walking = 0;
    falling = 0;
    exiting = -1;
    controls_enabled = 0;
    init_out_teleport_anim();
  }
  if (!level_complete) return;
  leave_level(*this);
  level_complete = 0;
  controls_enabled = -1;
  the_player_screens.banner();
}
