// level_file.h -- the .map level file: reading, repairing and writing, as pure
// functions over plain data. Shared by the game's map and the editor's map.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace level_file {

constexpr int columns = 20;
constexpr int rows = 15;
constexpr int name_max = 255;      // lines 2 and 3, and any whole line read
constexpr int map_name_max = 31;   // line 1, the level's display name
constexpr int teleport_max = 300;  // more teleports than cells make no sense
constexpr int velocity_max = 639;  // a faster scroll than one screen a tick is noise

// Special tile codes of the block layer.
enum tile_code {
  empty = -1,
  up_block = -2,
  standing_block = -3,
  down_block = -4,
  all_restriction = -5,
  standing_restriction = -6,
  down_restriction = -7,
  up_restriction = -8,
  crumbling_block = -9,
  horizontal_tunnel = -10,
  vertical_tunnel = -11,
  lowest_code = -11
};

struct teleport_record {
  int in_x = 0, in_y = 0, out_x = 0, out_y = 0;
};

// One level as the file holds it; start and exit are in tiles.
struct level {
  std::string map_name, file_name, next_map;
  int start_x = 0, start_y = 0, exit_x = 19, exit_y = 14;
  int background = 1, x_velocity = 1, y_velocity = 0;
  int block_layer[columns][rows];
  int trans_layer[columns][rows];
  std::vector<teleport_record> teleports;

  level();  // an empty level: both layers -1, as a flushed map
};

// How many pictures the data files hold; codes past them are repaired.
struct picture_counts {
  int tiles = 0;        // pictures in d_tiles
  int backgrounds = 0;  // pictures in d_backgrounds (index 0 unused by maps)
};

// Reads a level from an open file into `out`, which should hold the values
// wanted for whatever the file does not give (normally a fresh `level`).
// Reading stops quietly at the end of the file or at anything that is not a
// number; the fields not reached keep their values. Teleport records that are
// announced but not read stay 0,0,0,0. Never fails once the file is open.
// Returns one line per thing cut short on the way (an over-long line, a
// teleport count past `teleport_max`).
std::vector<std::string> read(std::FILE* f, level& out);

// What opening and reading a level file came to.
enum class read_status {
  read,         // a regular file, read as far as it goes, at least one cell with it
  no_cells,     // a regular file that ends, or stops making sense, before the first cell
  not_a_file,   // a directory, a device, a pipe: never opened, since reading one may never end
  cannot_open,  // missing or not readable
};

// Opens the file at `path` and reads it as `read` does, adding its notes to
// `notes` when given. Only a regular file is opened.
read_status read_level_file(const char* path, level& out, std::vector<std::string>* notes = nullptr);

// As read_level_file, for readers that need no more than the names of lines 1
// to 3: true when a regular file was opened and read.
bool read_file(const char* path, level& out, std::vector<std::string>* notes = nullptr);

// Why a level file could not be played, in a few words ("not a regular file"),
// or nullptr for a file that was read.
const char* read_status_text(read_status status);

// Why the level file at `path` cannot be played, in a few words ("No such
// file or directory", "not a regular file", "no cell of the level could be
// read"), or "" when it was read into `out`, as read_level_file reads it.
std::string read_problem(const char* path, level& out);

// Brings every value into the range the game can use safely and returns one
// line per repair made (empty when the level was sound).
std::vector<std::string> repair(level& lv, const picture_counts& counts);

// Reads one line up to its line feed, keeping at most `keep` characters and a
// trailing carriage return stripped; `cut` tells whether more was dropped.
// False when the file was already at its end (`out` is then left as it was).
// The other text formats of the game read their lines with it too.
bool read_line(std::FILE* f, std::string& out, std::size_t keep, bool& cut);

// Reads one whitespace-separated decimal integer. False at the end of the
// file, at anything that is not a number, and at a number too big for an int.
bool read_int(std::FILE* f, int& out);

// The level in the exact layout the game reads: 611 lines plus four a teleport.
std::string text(const level& lv);
// Writes text(lv) to an open file.
void write(std::FILE* f, const level& lv);

// Copies a level into a map of either program (both keep the file's fields
// under the same names); the names are cut to the map's fields.
template <class level_map>
void copy_into(const level& lv, level_map& m) {
  std::snprintf(m.map_name, sizeof m.map_name, "%s", lv.map_name.c_str());
  std::snprintf(m.file_name, sizeof m.file_name, "%s", lv.file_name.c_str());
  std::snprintf(m.next_map, sizeof m.next_map, "%s", lv.next_map.c_str());
  m.start_x = lv.start_x;
  m.start_y = lv.start_y;
  m.exit_x = lv.exit_x;
  m.exit_y = lv.exit_y;
  m.background = lv.background;
  m.x_velocity = lv.x_velocity;
  m.y_velocity = lv.y_velocity;
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      m.block_layer[x][y] = lv.block_layer[x][y];
      m.trans_layer[x][y] = lv.trans_layer[x][y];
    }
  m.teleports = lv.teleports;
  m.teleport_count = static_cast<int>(m.teleports.size());
}

// True when a cell lies on the 20 x 15 grid.
inline bool on_grid(int x, int y) { return x >= 0 && x < columns && y >= 0 && y < rows; }

}  // namespace level_file
