// recording_source.h -- the text sources of the shipped recordings, and the
// builder that turns one into a .lwm by playing it through the game's own
// hero logic and playback, headless. See assets/recordings/README.md.
#pragma once

#include <string>
#include <vector>

#include "game/story/key_script.h"
#include "game/story/recording_file.h"

// Where the hero is expected to stand when the recording is over.
struct hero_place {
  int column = 0, row = 0;
  int facing_left = 0;
};

struct recording_source {
  std::string directory;  // the level-set directory, as the game names it ("data/levels/tutorial/")
  std::string map_file;   // the map in it
  std::string after;      // another source (beside this one) whose end this one starts from
  bool has_start = false;
  hero_place start;  // else the map's start cell, facing right
  bool has_expect = false;
  hero_place expect;
  std::vector<key_script::step> keys;
};

// Reads a source; false with "line N: ..." in `error` when it is not one.
bool parse_recording_source(const std::string& text, recording_source& out, std::string& error);

// What a recording left when it was played to its end and the hero came to rest.
struct played_end {
  int x = 0, y = 0, facing_left = 0;
  int ticks = 0;  // ticks played, the playback and the settling after it
  int tiles[20][15];
};

// Builds the recording of the source file at `path` (an "after" source is
// built and played first) and plays it back through the game's playback.
// The game must be set up headless with its data files, the working
// directory being the staged game tree. False with a reason when a source
// cannot be read, the hero falls out of the level or takes its exit, or he
// does not end where the source expects him.
bool build_recording(const std::string& path, recording_file::recording& out, played_end& end, std::string& error);

// Plays a recording through the game's playback until it is over and the
// hero stands still; false with a reason when he dies or leaves the level.
bool play_to_end(const recording_file::recording& rec, played_end& end, std::string& error);

// "column 9, row 6, facing right".
std::string place_text(int x, int y, int facing_left);
