// load_game.cpp -- loading a saved game.
#include "game/levelsets/load_game.h"

#include <cstdio>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/save_game.h"
#include "game/player/key_bindings.h"
#include "game/player/player.h"
#include "game/shell/printable.h"
#include "game/shell/regular_file.h"
#include "game/world/map.h"

// Puts a save file in force in a fixed order: read it, check its keys, copy its names and keys
// into the game's globals, then load the level those globals name. A save that cannot be opened
// changes nothing, but once the copy is made, a level that fails to load does not undo it. The
// hero is put at rest before the map load and again after it, so the failing path is covered too.
void put_hero_at_rest() {
  player& p = the_player;
  p.walking = p.falling = p.rising = p.step_pixels = 0;
  p.ducking = p.looking_up = 0;
  p.teleporting = p.teleport_out_started = 0;
  p.exiting = p.level_complete = 0;
  p.crumbling = 0;
}

namespace {

void set_field(char (&field)[256], const std::string& text) {
  std::snprintf(field, sizeof field, "%s", text.c_str());
}

void put_in_force(const save_file::contents& c) {
  set_field(loader_directory, c.loader_directory);
  set_field(the_map.file_name, c.file_name);
  set_field(level_set_name, c.set_name);
  set_field(first_level, c.first_level);
  set_field(level_set_loader_file, c.loader_file);
  set_key_bindings(the_player, c.keys);
  the_player.clear_statistics();
  put_hero_at_rest();
}

}  // namespace

load_result load_game(const char* path) {
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(path, &opened);
  if (!f) {
    std::fprintf(stderr, "%s: %s, nothing loaded\n", path,
                 opened == regular_file::open_status::not_a_file ? "not a regular file" : "cannot be opened");
    return load_unreadable;
  }
  save_file::contents c;
  // Notes are reported and the load goes on: a save cut short among its keys still loads, with
  // defaults for the rest.
  for (const std::string& note : save_file::read(f, c)) std::fprintf(stderr, "%s: %s\n", path, note.c_str());
  std::fclose(f);
  check_key_bindings(c.keys, path);
  put_in_force(c);
  // A level gone or damaged: the save's set counts as missing, the level in play stays.
  std::string reason;
  char level[sizeof the_map.file_name];
  // Copied out first, since the_map both owns this name and is the object being loaded.
  std::snprintf(level, sizeof level, "%s", the_map.file_name);
  if (!the_map.try_load_map(level, reason)) {
    std::fprintf(stderr, "%s: its level %s: %s\n", printable(path).c_str(),
                 printable(std::string(loader_directory) + level).c_str(), reason.c_str());
    return load_set_missing;
  }
  put_hero_at_rest();
  return load_loaded;
}
