// level_chain.h -- the levels a checker run covers: map files, level-set files
// and directories turned into the maps to check, in play order, and the
// faults of the chains their third lines make (a loop, a missing map, a set
// that never reaches "end").
#pragma once

#include <string>
#include <vector>

// A fault of a file or a chain, said about `file` (a path as the user gave it).
struct chain_fault {
  std::string file;
  std::string message;
};

// The maps to check, each once, as paths built from what the user gave, and the faults found.
struct level_list {
  std::vector<std::string> maps;
  std::vector<chain_fault> faults;
  std::vector<std::string> notes;  // what was found where, e.g. "set.lwl: \"My Set\", 12 levels"
};

// Reads a level-set file: its first map and the set's name. False when it cannot be opened.
bool read_level_set_file(const std::string& path, std::string& first_map, std::string& set_name);

// Turns the paths of the command line into the maps to check, walking the
// chain of every level-set file, of every directory without one (from each
// map that no other names), and of every map file given (its next link only).
level_list collect_levels(const std::vector<std::string>& paths);

// The game's credits level (the credits' file name in the directory the game
// plays the credits from, wherever that tree lies): a stage, never searched.
bool is_credits_stage(const std::string& path);

// Orders file names as people count: level2.map before level10.map.
bool natural_less(const std::string& a, const std::string& b);
