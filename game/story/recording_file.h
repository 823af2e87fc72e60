// recording_file.h -- the .lwm recording file: reading, checking and writing
// a recorded run of the hero, as pure functions over plain data. The game's
// playback, the recording builder and the level checker share it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/world/level_file.h"

namespace recording_file {

constexpr int capacity = 5000;       // ticks the game's key store holds (83 s of play)
constexpr int action_keys = 5;       // up, down, left, right, build, in that order
constexpr int name_max = 255;        // lines 1 and 2, like every name the game reads
constexpr long size_max = 1L << 20;  // a full recording is about 60 KB; a bigger file is not one

// The hero's state when the recording starts (pixels and pose flags).
struct start_state {
  int facing_left = 0;  // 1 or 0
  int x = 0, y = 0;
  int falling = 0, ducking = 0, looking_up = 0;  // -1 or 0
};

// One tick of recorded keys: 0 up, non-zero down.
using key_states = std::array<int, action_keys>;
enum key_index { key_up, key_down, key_left, key_right, key_build };

// A recording as the file holds it.
struct recording {
  std::string directory;  // level-set directory to play in, ending in '/'
  std::string map_file;   // the level's map file in it
  start_state hero;
  std::vector<key_states> ticks;  // one record a tick, tick 0 first
  int tiles[level_file::columns][level_file::rows];  // the block layer at the start, [column][row]

  recording();  // no ticks, every tile empty
};

// Reads a recording from the text of a file. On a file that is not a whole
// recording (short, not numeric, a tick count below 0 or above `capacity`)
// it returns false, says why in `error` ("line 12: ...") and leaves `out`
// untouched. Over-long name lines are cut, with a line in `notes` each.
bool read(const std::string& text, recording& out, std::string& error, std::vector<std::string>& notes);

// Reads the file at `path` as `read` does; false with a reason when it
// cannot be opened, is larger than `size_max` or is not a recording.
bool read_file(const char* path, recording& out, std::string& error, std::vector<std::string>& notes);

// Brings the values into the range the game can use safely and returns one
// line per repair: tile codes the data files lack are emptied (as the map
// reader does), a start off the grid is moved onto it, pose flags and key
// states become the game's truth values.
std::vector<std::string> repair(recording& rec, const level_file::picture_counts& counts);

// The text of the file in the exact layout the game reads.
std::string write(const recording& rec);

// Writes the file at `path` through the game's atomic writer: the old file
// stays when anything fails, and `reason` says what did.
bool write_file(const char* path, const recording& rec, std::string& reason);

}  // namespace recording_file
