// map.cpp -- the level in memory: start-up, reset, loading and restarting.
#include "game/world/map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/shell/game_quit.h"
#include "game/shell/printable.h"
#include "game/shell/timer.h"
#include "game/world/building_block.h"

map the_map;

map::map() { flush_layers(); }

map::~map() = default;

void map::flush_layers() {
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) block_layer[x][y] = trans_layer[x][y] = -1;
}

// Last frame index of a strip of d_build_tiles; 0 when the data file lacks it.
static int last_frame(int index) { return std::max(strip_frames(index) - 1, 0); }

void map::initialize() {
  win_last_frame = last_frame(12);
  teleport_last_frame = last_frame(16);
  win_frame_delay = 5;
  teleport_frame_delay = 8;
}

void map::flush() {
  flush_layers();
  start_x = start_y = 0;
  exit_x = 19;
  exit_y = 14;
  win_frame = win_frame_timer = 0;
  background = 1;
  x_velocity = 1;
  y_velocity = 0;
  bg_scroll = 0;
  restart_pending = restart_key_down = 0;
  teleports.clear();
  the_build_block_anim.clear();
  the_player.flush();
  teleport_count = 0;
}

level_file::picture_counts loaded_picture_counts() {
  level_file::picture_counts counts;
  counts.tiles = datafile_count(d_tiles);
  counts.backgrounds = datafile_count(d_backgrounds);
  return counts;
}

void map::take_level(const level_file::level& lv) { level_file::copy_into(lv, *this); }

// Reads the file at `path` into a level that starts as the flushed map (whose
// names stay when the file is too short to give them), and
// repairs what the game could not use safely, saying so on stderr.
static level_file::read_status read_level(const char* path, const map& flushed, level_file::level& lv) {
  lv.map_name = flushed.map_name;
  lv.file_name = flushed.file_name;
  lv.next_map = flushed.next_map;
  std::vector<std::string> notes;
  level_file::read_status status = level_file::read_level_file(path, lv, &notes);
  if (status != level_file::read_status::read) return status;
  for (const std::string& n : level_file::repair(lv, loaded_picture_counts())) notes.push_back(n);
  for (const std::string& n : notes) std::fprintf(stderr, "%s: %s\n", path, n.c_str());
  return status;
}

void map::load_map(const char* name) {
  char path[sizeof loaded_path];
  std::snprintf(path, sizeof path, "%s%s", loader_directory, name);
  load_path(path);
}

bool map::try_load_map(const char* name, std::string& reason) {
  char path[sizeof loaded_path];
  std::snprintf(path, sizeof path, "%s%s", loader_directory, name);
  return try_load_path(path, reason);
}

void map::reload() {
  std::string reason;
  if (try_reload(reason)) return;
  std::fprintf(stderr, "%s: %s; the level starts again as it was read before\n", printable(loaded_path).c_str(),
               reason.c_str());
  start_level(last_read);
}

bool map::try_reload(std::string& reason) {
  char path[sizeof loaded_path];
  std::snprintf(path, sizeof path, "%s", loaded_path);
  return try_load_path(path, reason);
}

void map::load_path(const char* path) {
  std::string reason;
  if (try_load_path(path, reason)) return;
  if (reason == level_file::read_status_text(level_file::read_status::cannot_open))
    fatal_error("Could Not load map!\n%s", path);
  fatal_error("Could Not load map!\n%s\n(%s)", path, reason.c_str());
}

// The file is read whole before anything of the level in play changes.
bool map::try_load_path(const char* path, std::string& reason) {
  level_file::level lv;
  level_file::read_status status = read_level(path, *this, lv);
  if (status != level_file::read_status::read) {
    reason = level_file::read_status_text(status);
    return false;
  }
  std::snprintf(loaded_path, sizeof loaded_path, "%s", path);
  start_level(lv);
  return true;
}

// Puts a level read into memory in play; the checker starts its searches here.
void map::start_level(const level_file::level& lv) {
  if (&lv != &last_read) last_read = lv;
  flush();
  take_level(lv);
  std::snprintf(loaded_file_name, sizeof loaded_file_name, "%s", file_name);
  the_player.x = start_x * 32;
  the_player.y = start_y * 32;
  the_player.rising = 0;
  the_player.controls_enabled = -1;
  exit_x *= 32;
  exit_y *= 32;
  speed_counter = 0;
  the_player.init_in_teleport_anim();
}

void map::restart() {
  // A caller that names another level in file_name gets that one; otherwise
  // the file the level came from.
  restart_with(std::strcmp(file_name, loaded_file_name) != 0 ? file_name : nullptr);
}

void map::restart_with(const char* name) {
  int scroll = bg_scroll;
  if (name) load_map(name);
  else reload();
  bg_scroll = scroll;
  speed_counter = 0;
  the_player.walking = 0;
  the_player.step_pixels = 0;
  the_player.crumbling = 0;
  the_player.teleporting = 0;
  the_player.restarts++;
}
