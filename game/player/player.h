// player.h -- the hero, Nollo: his place on the grid, pose, motion, pictures,
// key bindings and the statistics of the level in play.
#pragma once

#include <allegro.h>

class player {
 public:
  // Position and walking (pixels; multiples of 32 whenever he stands still).
  int x = 0;
  int y = 0;
  int turn_counter = 0;
  int turn_delay = 6;
  int step_pixels = 0;
  int rising = 0;
  int facing_left = 0;  // 1 = facing left, 0 = facing right
  int ducking = 0;
  int looking_up = 0;
  int walking = 0;
  int falling = 0;
  int walk_frame_timer = 0;
  int walk_frame = 0;
  int walk_frame_delay = 6;

  // Teleport animation (appearing and vanishing).
  int teleport_anim_timer = 0;
  int teleport_anim_frame = 0;
  int teleport_anim_delay = 7;
  int teleport_anim_frames = 6;
  int out_anim_running = 0;
  int in_anim_running = 0;
  int teleport_anim_running = 0;

  // Blinking.
  int blink_timer = 0;
  int blink_length = 10;
  int blink_wait = 300;
  int blinking = 0;

  // Bounding box, refreshed once a tick.
  int bbox_left = 0;
  int bbox_right = 0;
  int bbox_top = 0;
  int bbox_bottom = 0;
  int speed = 2;  // pixels per tick for walking, rising and falling

  // Pictures from d_player.
  BITMAP* duck_sprite = nullptr;
  BITMAP* look_up_sprite = nullptr;
  BITMAP* rise_sprite = nullptr;
  BITMAP* stand_sprite = nullptr;
  BITMAP* walk_sprites[7] = {};
  BITMAP* fall_sprite = nullptr;
  BITMAP* teleport_sprites[7] = {};

  // Teleport carry, exit and Crumbling Blocks.
  int teleporting = 0;
  int teleport_dest_x = 0;
  int teleport_dest_y = 0;
  int alpha = 255;
  int alpha_step = 6;
  int teleport_out_started = 0;
  int exiting = 0;
  int level_complete = 0;
  int crumbling = 0;
  int crumble_x = 0;
  int crumble_y = 0;

  // Key bindings (indices into key[]).
  int key_up = KEY_UP;
  int key_right = KEY_RIGHT;
  int key_left = KEY_LEFT;
  int key_down = KEY_DOWN;
  int key_build = KEY_SPACE;
  int key_restart = KEY_R;
  int key_music = KEY_M;
  int key_save = KEY_S;

  // Statistics of the level in play.
  int blocks_created = 0;
  int blocks_destroyed = 0;
  int time_ticks = 0;
  int time_seconds = 0;
  int time_minutes = 0;
  int time_hours = 0;
  int steps_taken = 0;
  int restarts = 0;
  int controls_enabled = -1;

  // Called by map::flush whenever a map is loaded: drops the transient poses.
  void flush();
  // Starts the appearing animation (every level begins with it, controls off).
  void init_in_teleport_anim();
};

// The one hero.
extern player the_player;
