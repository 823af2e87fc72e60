// map.h -- the level in memory: two tile layers of 20 x 15 cells, start and
// exit, background and its scroll, the exit and teleport animation counters,
// and the teleport pairs.
#pragma once

#include <vector>

#include "game/world/level_file.h"

// One-way teleport from the entrance cell to the exit cell, in tiles.
struct teleport {
  int in_x = 0, in_y = 0, out_x = 0, out_y = 0;
};

class map {
 public:
  int block_layer[20][15];  // -1 empty, 0+ wall picture in d_tiles, -2..-11 special tiles
  int trans_layer[20][15];  // -1 empty or a d_tiles picture drawn behind; never solid
  char file_name[256] = "";  // this map's file, without directory
  char next_map[256] = "";   // the next map's file, or "end"
  char map_name[32] = "";    // the level's display name
  int start_x = 0, start_y = 0;  // tiles
  int exit_x = 19 * 32, exit_y = 14 * 32;  // pixels once loaded (tiles in the file)
  int win_last_frame = 0;
  int win_frame = 0;
  int win_frame_timer = 0;
  int win_frame_delay = 5;
  int background = 1;  // 0 the star backdrop, n picture n of d_backgrounds
  int x_velocity = 1;  // background scroll, pixels per tick
  int y_velocity = 0;  // used only while x_velocity is 0
  int bg_scroll = 0;
  int teleport_frame_delay = 8;
  int teleport_frame_timer = 0;
  int teleport_frame = 0;
  int teleport_last_frame = 0;
  int restart_pending = 0;
  int restart_key_down = 0;
  int teleport_count = 0;
  std::vector<teleport> teleports;

  map();
  ~map();

  // Once at start-up, after the data files: frame counts of the exit and sparkle strips.
  void initialize();
  // Empties the level, the running build animations and the hero's transient state.
  void flush();
  // Loads loader_directory + name; a missing file ends the program.
  void load_map(const char* name);
  // Reloads the current level, keeping the background where it was.
  void restart();
  // Takes a level read from a file (start and exit in tiles).
  void take_level(const level_file::level& lv);

 private:
  void flush_layers();
};

// The level in play.
extern map the_map;

// Numbers of pictures the loaded data files hold, for repairing damaged maps.
level_file::picture_counts loaded_picture_counts();
