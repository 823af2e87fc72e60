// check_levels.h -- the level checker's run: the command line, the report of
// every map, the files it writes and its exit status.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Exit statuses, the most serious finding of the run winning.
enum checker_status {
  status_solvable = 0,    // every map checked is proven solvable
  status_unsolvable = 1,  // a map is proven unsolvable, or solvable without a mechanic it needs (and no file fault)
  status_unknown = 2,     // a search hit its state limit (and nothing worse)
  status_file_error = 3,  // a file could not be read, a chain is broken, a start cell is unusable, or a bad command line
};

// Runs the checker with the arguments after the program name, writing its
// report to `out` and its faults and warnings to `err`. Needs Allegro and
// the game's data files loaded (for the hero's logic and the repairs of the
// level reader). Returns the exit status.
int check_levels(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
