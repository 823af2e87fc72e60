// level_sets.h -- the level sets found below the working directory, the
// level-set file (.lwl) they are read from, and the walk along a set's chain
// of maps that lists the levels a loaded save has reached.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One found level set.
struct level_set_locs {
  char set_name[256];       // display name (line 2 of the level-set file)
  char set_directory[256];  // the level-set file's directory, ending in '/'
  char first_map[256];      // file name of the set's first map (line 1)
  char loader_file[256];    // the level-set file's own name, extension included
  int level_count;          // the levels of its chain, see count_set_levels
  level_set_locs();
};

// Every set found at start-up, in the order of discovery; fixed afterwards.
extern std::vector<level_set_locs> level_sets;

// One level of the start-level list.
struct level_selection_locs {
  char map_name[256];   // the level's display name (line 1 of its map)
  char file_name[256];  // the file the walk opened it from
  level_selection_locs();
};

// The levels of the loaded save's set up to the saved one, the saved level
// first and the set's first map last; rebuilt by every walk.
extern std::vector<level_selection_locs> level_selections;
// The last walk opened every map it needed (-1), or it failed (0).
extern int level_set_exists;

namespace level_set_file {

constexpr int line_max = 255;  // each of the two lines, as the 256-byte fields hold them

struct contents {
  std::string first_map;  // line 1
  std::string set_name;   // line 2
};

// Reads the two lines of an open level-set file; a missing line leaves its
// field empty, a carriage return before the line feed is dropped and a longer
// line is cut. Returns one line per thing cut short.
std::vector<std::string> read(std::FILE* f, contents& out);

// Writes the two lines, each ended by a line feed.
std::string text(const contents& c);

}  // namespace level_set_file

// Start-up: finds every .lwl file in the directories below the working
// directory (not in it), a subdirectory's sets before its parent's, names in
// ascending order. A file that cannot be read is skipped and reported.
void load_level_sets();

// The walk's callbacks, in the form for_each_file_ex calls. `param` is the
// walk's own record of the directories it has been in.
int check_directories_recursive(const char* name, int attrib, void* param);
int add_level_set(const char* name, int attrib, void* param);

// for_each_file_ex (attribute filters 0 and 0), with the entries handed to
// `callback` in ascending name order whatever order the directory keeps.
void for_each_file_sorted(const char* pattern, int (*callback)(const char*, int, void*), void* param);

// True when `directory` + `name` is a file that can be opened for reading
// (not a directory, and short enough for the game's 256-byte paths).
bool level_file_present(const char* directory, const char* name);

// Cuts `path` just after its last '/' and returns it (unchanged without one).
char* truncate_level_set_directory(char* path);

// How many levels the chain from `first_map` in `directory` holds: the maps
// read before "end", a map that cannot be opened or a map met again.
int count_set_levels(const char* directory, const char* first_map);

// Walks the chain from `first_map` in `directory` to the map that names
// `stop_map` as its next, filling `level_selections` (last map read first).
// A map that cannot be opened, a chain that comes back to one of its own maps
// or that never reaches a level make `level_set_exists` false, with
// `level_selections` empty and the reason on standard error.
void get_levels_for_selection(const char* stop_map, const char* directory, const char* first_map);
