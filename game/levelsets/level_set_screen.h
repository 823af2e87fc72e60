// level_set_screen.h -- the level set in play (where its maps are loaded
// from, its first map, its name and its level-set file) and the level-set
// chooser, opened from the options menu.
#pragma once

#include <string>

#include <allegro.h>

#include "game/levelsets/slot_list.h"

extern char loader_directory[256];       // directory of the set in play, ending in '/'
extern char first_level[256];            // file name of the set's first map
extern char level_set_name[256];         // display name, recorded in saves
extern char level_set_loader_file[256];  // the set's level-set file name, recorded in saves
extern const char loader_directory_hardcopy[256];       // the built-in set's directory
extern const char first_level_hardcopy[256];            // the built-in set's first map
extern const char level_set_name_hardcopy[256];         // "Original Levels"
extern const char level_set_loader_file_hardcopy[256];  // "original"
extern const char saves_directory[256];                 // where save files live

// The built-in set, all four values, becomes the set in play.
void select_builtin_level_set();

// The chooser: the sets found at start-up and "Original Levels" last. Enter
// puts the chosen set in play for the next new game (a found set's first map
// is loaded to show behind the menus) and ends any game in progress; Escape
// leaves everything as it was. Always returns 0, so the options menu stays open.
int level_set_screen();

// One visit, for its tick and its frame.
struct level_set_chooser {
  slot_list list;
  int leave = 0;
  int notice_open = 0;  // the chosen set's first map cannot be opened
  std::string builtin_levels;  // "30 levels": the second line of the built-in set's row
};
level_set_chooser level_set_chooser_start();
void level_set_chooser_tick(level_set_chooser& s);
void draw_level_set_chooser(BITMAP* bmp, const level_set_chooser& s);
