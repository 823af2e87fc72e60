// datafiles.h -- the five password-protected data files the editor draws with.
#pragma once

#include <allegro.h>

#include <string>

extern DATAFILE* d_tiles;        // 0 .. count-2: 32 x 32 tile pictures; the last object is never shown
extern DATAFILE* d_build_tiles;  // pictures of the special tiles (the game's file)
extern DATAFILE* d_data;         // the editor's own: backdrop, button pictures, markers
extern DATAFILE* d_backgrounds;  // 1 .. count-2: 640 x 480 level backgrounds
extern DATAFILE* d_system;       // the confirmation window's buttons, font and frame

// Highest background number the user may choose: objects in d_backgrounds minus 2.
extern int bg_dat_end;

// Indices of the editor's own d_data.dat.
enum d_data_index {
  DD_BACKDROP = 0,      // 800 x 600
  DD_START_MARKER = 25,
  DD_TELEPORT_MARKER = 26,
  DD_EXIT_MARKER = 27,
  DD_PLAY = 28,     // idle; the lit picture follows each of these four
  DD_CHECK = 30,
  DD_WATCH = 32,
  DD_NEW_SET = 34,
  DD_COUNT = 36
};

// Loads the five files in order under the password; the first that fails to
// load, or lacks an object the editor uses, ends the program with its message.
void load_datafiles();
// Unloads whichever are loaded.
void unload_datafiles();

// Entries of a data file before its end marker (the hidden last object counted).
int count_datafile_objects(const DATAFILE* d);
// Object i as a bitmap, or nullptr when it does not exist or is something else.
BITMAP* datafile_bitmap(const DATAFILE* d, int i);
// Empty when every object the editor takes from the file is there with the
// right type and size, else the message to show ("Failed to load tile
// data.", then the file and the object at fault).
std::string check_datafile(int file, const DATAFILE* d);
// The load order, for check_datafile.
enum datafile_id { DF_TILES, DF_BUILD_TILES, DF_DATA, DF_BACKGROUNDS, DF_SYSTEM };

// Sets bg_dat_end from d_backgrounds.
void find_end_of_bg_dat();
