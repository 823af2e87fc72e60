// map.h -- the level being edited: the editor's own map class and the_map.
#pragma once

#include <allegro.h>

#include <vector>

#include "game/world/level_file.h"

// A teleport: its entrance cell and its exit cell, as the level file holds them.
using teleport = level_file::teleport_record;

class map {
 public:
  int block_layer[20][15];  // tile codes: -1 empty, 0.. a wall picture, -2..-11 special blocks
  int trans_layer[20][15];  // -1 or a d_tiles picture, drawn behind the block layer
  int start_x = 0, start_y = 0;
  int exit_x = 19, exit_y = 14;  // in tiles, also in memory
  int background = 0;            // 0 the star backdrop, 1.. bg_dat_end a picture of d_backgrounds
  int x_velocity = 0, y_velocity = 0;
  int teleport_count = 0;        // kept equal to teleports.size()
  char next_map[256];
  char file_name[256];
  char map_name[32];
  std::vector<teleport> teleports;

  map();
  // Empties the level for a new one; the file name and the next map stay.
  void flush();
  // Paints the level onto the 640 x 480 field.
  void draw(BITMAP* field);

  // The level as the file holds it, and back.
  level_file::level to_level() const;
  void from_level(const level_file::level& lv);
};

extern map the_map;

// Copies text into a fixed buffer of `size` bytes, cut to fit and terminated.
void copy_text(char* to, int size, const char* from);
