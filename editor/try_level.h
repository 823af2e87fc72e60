// try_level.h -- the level maker's loop without leaving the editor: Play (P)
// plays the map on screen in the game, Check (C) proves it with the level
// checker's search, Watch (W) plays the solution the proof found. Each works
// on a scratch copy of the map as it is on screen (never the maker's file),
// written below the working directory, and runs the game's own program
// (`lunewick --play`, `lunewick-check`) beside the editor while the editor's
// loop goes on, showing the time taken; Escape ends it. The map on screen is
// never changed.
#pragma once

#include <string>
#include <vector>

// Where the scratch copy, the checker's solution and its recording go.
constexpr const char* scratch_folder = "data/editor_scratch/";
constexpr const char* scratch_map = "data/editor_scratch/level.map";
constexpr const char* scratch_recording = "data/editor_scratch/level.lwm";

enum class level_job { none, play, check, watch };

// The job running, none when the editor edits.
level_job running_job();

// The three actions: each starts its job, or says on the status line why it cannot.
void play_level();
void check_level();
void watch_solution();

// Once a tick while a job runs, in place of editing: the program's end
// brings its result to the status line; Escape (or `cancel`) ends it first.
void job_tick(bool cancel = false);

// Ends a running job at once (the editor is quitting).
void stop_job();

// What the checker's output says about one level.
struct check_verdict {
  enum kind { none, solvable, unsolvable, unknown, refused } outcome = none;
  int moves = 0;
  std::string reason;                 // an unsolvable or unknown level's word, or why it was refused
  std::vector<std::string> warnings;  // the reader's repairs
};
check_verdict read_check_output(const std::string& out, const std::string& err);

// The status line's words for a verdict, the chain's faults after it.
std::string verdict_text(const check_verdict& v, const std::vector<std::string>& chain);

// The checker's limit of states per level passed on (--max-states); 0 keeps
// the checker's own. Tests make it small.
extern long check_max_states;
