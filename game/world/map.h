// map.h -- the level in memory: two tile layers of 20 x 15 cells, start and
// exit, background and its scroll, the exit and teleport animation counters,
// and the teleport pairs.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "game/world/level_file.h"

// Pictures that drawing keeps between frames (composed tiles, sparkle sprites,
// scratch bitmaps); defined in map_draw.cpp.
struct map_picture_cache;

// Owns a map's cache; a copied map starts without one, so two maps never share it.
struct map_pictures_handle {
  map_picture_cache* cache = nullptr;
  map_pictures_handle() = default;
  map_pictures_handle(const map_pictures_handle&) {}
  map_pictures_handle& operator=(const map_pictures_handle&) { return *this; }
};

// One-way teleport from the entrance cell to the exit cell, in tiles.
// A teleport: its entrance and exit, in tiles as the level file holds them.
using teleport = level_file::teleport_record;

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
  char loaded_path[512] = "";  // the file the level in play came from, for reloading it
  char loaded_file_name[256] = "";  // file_name as that file gave it

  map();
  ~map();

  // Once at start-up, after the data files: frame counts of the exit and sparkle strips.
  void initialize();
  // Empties the level, the running build animations and the hero's transient state.
  void flush();
  // Loads loader_directory + name; a file that is missing, is no regular file
  // or holds no cell ends the program. The name may be one of the map's own
  // (file_name, next_map): it is used before they change.
  void load_map(const char* name);
  // Loads loader_directory + name as load_map does, or, when the file cannot
  // be used, returns false with `reason` ("cannot be opened", ...) and leaves
  // the level in play untouched.
  bool try_load_map(const char* name, std::string& reason);
  // Loads the level again from the path it was last loaded from (after a fall):
  // line 2 of the file only names the level, it never sends play elsewhere.
  // A file gone or damaged since is no end of the game: the level starts
  // again as it was read then, with a note on standard error.
  void reload();
  // Reloads as reload does, or returns false with `reason` when the file can
  // no longer be used, the level in play untouched.
  bool try_reload(std::string& reason);
  // Reloads the current level, keeping the background where it was: from the
  // file it came from, or loader_directory + file_name when a caller has put
  // another level's name there since (a recording does).
  void restart();
  // Restarts as restart does, with loader_directory + name in play instead
  // (null: the file the level came from). A recording restarts in its own
  // level this way, even when a level of the same file name from another
  // directory is in play.
  void restart_with(const char* name);
  // Takes a level read from a file (start and exit in tiles).
  void take_level(const level_file::level& lv);
  // Starts play of a level read from a file, as load_map does once it has read
  // it: the hero on the start cell, the exit in pixels, the appearing animation.
  void start_level(const level_file::level& lv);

  // One frame of the level into bmp: background, cells with their build
  // animations, the exit's glow and the teleports' sparkles.
  void draw(BITMAP* bmp);
  // The star backdrop (background 0) or the background picture at its scroll.
  void draw_background(BITMAP* bmp);
  // True when draw(bmp) sets every pixel of bmp: a background picture at
  // least as large as bmp. The stars are drawn on what is there, black as a
  // frame starts.
  bool covers(BITMAP* bmp) const;
  // The exit: the five frames after the current one, layered at rising opacity.
  void draw_win(BITMAP* bmp);
  // Sparkles rising in every entrance and falling in every exit.
  void draw_teleports(BITMAP* bmp);
  // One tick of the level's animations.
  void animate();
  void animate_win();
  void animate_teleports();
  void scroll_background();
  // Frees the pictures kept between frames; before the data files are unloaded.
  void release_pictures();

 private:
  level_file::level last_read;  // the level as the last load read it, for a reload its file cannot give
  void flush_layers();
  void load_path(const char* path);
  bool try_load_path(const char* path, std::string& reason);
  map_pictures_handle pictures;
  map_picture_cache& picture_cache();
  void draw_background_rows(BITMAP* bmp, int y, int h);
  void draw_cell(BITMAP* bmp, int x, int y);
  void draw_open_background_rows(const map_picture_cache& c, BITMAP* bmp);
  void draw_cells_from_cache(BITMAP* bmp);
};

// The level in play.
extern map the_map;

// Numbers of pictures the loaded data files hold, for repairing damaged maps.
level_file::picture_counts loaded_picture_counts();
