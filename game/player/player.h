// player.h -- the hero, Nollo: his place on the grid, pose, motion, pictures,
// key bindings and the statistics of the level in play; his controls, block
// building, Crumbling Blocks, teleports, death and the level exit.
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

  // --- player.cpp: model, movement, falling, drawing ---
  // Once at start-up, after the data files: the pictures from d_player.
  void init_sprites();
  // Called by map::flush whenever a map is loaded: drops the transient poses.
  void flush();
  // One tick of the hero, called by the game's tick.
  void do_logic();
  // Draws the hero onto bmp; called once a frame after the map.
  void draw(BITMAP* bmp);
  void update_bbox();
  // Decides `falling` and moves a falling hero.
  void check_fall();
  // -1 when the hero cannot walk on the way he faces, 0 when he can.
  int check_blocked();
  // Advances a walk step or a rise.
  void do_move();
  // Advances the walk frame while walking.
  void animate();
  void do_blink();
  void update_time_played();
  // The level's statistics (blocks, steps, play time, restarts) back to zero.
  void clear_statistics();

  // --- player_keys.cpp: the bound keys ---
  void process_keys();

  // --- player_build.cpp: building, destroying and Crumbling Blocks ---
  // The build key's action, once per accepted press.
  void build();
  void check_break_block();

  // --- player_teleport.cpp: teleports, death and the level exit ---
  void init_out_teleport_anim();
  // Starts the appearing animation (every level begins with it, controls off).
  void init_in_teleport_anim();
  void process_teleport_anim();
  void process_out_teleport_anim();
  void process_in_teleport_anim();
  int teleport_anim_in_progress();
  void check_teleport();
  // -1 while the hero stands on a teleport entrance and no carry is under way.
  int on_teleport();
  void process_teleport();
  // After a fall out of the grid: the block wipe and the level loaded again.
  void check_die();
  // Detects the exit, and ends the level once the hero has vanished on it.
  void check_win();
};

// The one hero.
extern player the_player;

// The build key has been accepted and not yet released (lives for the whole run).
extern int build_key_down;

// Block code of cell (c, r) as the hero's tests see it: rows below the grid
// are empty, anything else off the grid is `off_grid_cell`, which matches no
// code, so a hero placed or falling outside the grid never reads outside it.
constexpr int off_grid_cell = -100;
int hero_cell(int c, int r);

// What the hero's tick starts outside the play field: the block wipe before a
// reload, the statistics page, the title menu, the level-name banner and the
// ending after the last level of a set. The
// real ones run loops of their own on the timer and draw to the screen, so a
// headless runner (the tests, the level solutions) puts stand-ins here; the
// game keeps the defaults. The restart key uses `wipe` too.
struct player_screens {
  void (*wipe)();
  void (*intermission)();
  void (*title)();
  void (*banner)();
  void (*ending)();
  void (*credits)();  // the credits level and its recording, after the ending
};
extern player_screens the_player_screens;

// Plays sample i of d_sounds for the hero and counts it; the counts let a
// headless run see which sounds the hero made.
void hero_sound(int i);
extern int hero_sounds_played[7];
// Non-zero while a search plays the hero: his sounds are neither played nor counted.
extern int hero_sounds_muted;
