// save_game.h -- saved games: the save file (.lws), writing one, and the scan
// of data/saves/ that lists them for the slot screens.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/player/key_bindings.h"

// One found save.
struct save_game_locs {
  char save_path[256];  // the file as the scan found it, e.g. data/saves/Save_002.lws
  char map_name[256];   // the saved level's display name, or a word on why it cannot be played
  char set_name[256];   // the saved level set's display name
  int slot;             // the number in the file's name, -1 for a file named otherwise
  save_game_locs();
};

// Every save in data/saves/, by slot number; rebuilt by every load_saves.
extern std::vector<save_game_locs> game_saves;

// Level names a listed save shows when it cannot be played.
extern const char save_set_missing_text[];  // "Set Does Not Exist"
extern const char save_damaged_text[];      // the save file itself cannot be read

namespace save_file {

constexpr int line_max = 255;  // lines 1 to 5, as the 256-byte fields hold them

struct contents {
  std::string loader_directory;  // line 1, ending in '/'
  std::string file_name;         // line 2, the saved level's file
  std::string set_name;          // line 3
  std::string first_level;       // line 4
  std::string loader_file;       // line 5
  int keys[key_action_count];    // lines 6 to 13: up, down, left, right, build, restart, music, save
  bool whole = true;             // every line was there, the keys numbers (set by read)
  contents();                    // empty names, the default keys
};

// The thirteen lines, each ended by a line feed.
std::string text(const contents& c);

// Reads an open save file. Names longer than their fields are cut, a
// carriage return before a line feed is dropped, and key lines that are
// missing or not numbers keep the default keys. Returns one line per thing
// repaired; the keys are checked by the caller (check_key_bindings).
std::vector<std::string> read(std::FILE* f, contents& out);

// The save in play: the level-set state, the level in play and the hero's keys.
contents from_game();

// Empty for a save the game could have written; else why it is damaged: a
// line or a key missing (cut short), a name holding a control byte or empty,
// a directory without its closing '/' (random bytes, another file renamed).
std::string damage(const contents& c);

}  // namespace save_file

// data/saves/Save_NNN.lws for slot n (three digits at least).
std::string save_path_for(int n);

// The slot number in a save's file name ("Save_012.lws" gives 12), -1 when
// the name is not of that form.
int save_slot_of(const char* path);

// The number a new save takes: one past the highest listed, and free on disk.
int next_free_save_slot();

// Writes the save in play to `path` through the atomic writer, creating
// data/saves/ when it is missing. On failure the old file is untouched and
// `error` says why, for the player.
bool save_game_to(const std::string& path, std::string& error);
// save_game_to for slot n.
bool save_game(int n, std::string& error);

// Rebuilds game_saves from data/saves/*.lws. A save that cannot be read or is
// damaged is listed as "Damaged Save", one whose level cannot be found as
// "Set Does Not Exist", each reported on standard error (what the file holds
// escaped); none stops the game.
void load_saves();
// The scan's callback, in the form for_each_file_ex calls; returns 0.
int add_save(const char* path, int attrib, void* param);
