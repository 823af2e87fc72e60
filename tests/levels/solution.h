// solution.h -- the recorded solutions of the levels: a small text format of
// held keys and tick counts, and a player that feeds them to the hero's real
// tick, headless, watching for the exit.
#pragma once

#include <string>
#include <vector>

// One line of a solution: these keys held down (none for a wait) for `ticks` ticks.
struct solution_step {
  std::vector<std::string> keys;  // "left", "right", "up", "down", "space"
  int ticks = 0;
  int line = 0;  // line of the file, for messages
};

struct solution {
  std::vector<solution_step> steps;
};

// Reads the text of a solution. On a line it does not understand it returns
// false and says why in `error` ("line 3: ...").
bool parse_solution(const std::string& text, solution& out, std::string& error);

// What happened while a solution was played.
struct play_result {
  int exits = 0;                     // levels ended on their exit (statistics page reached)
  std::vector<std::string> completed;  // file names of those levels, in order
  int deaths = 0;                    // falls out of the grid
  int titles = 0;                    // title menu reached
  int endings = 0;                   // the ending reached (after the last level of a set)
  bool credits = false;              // the credits level started after it (stopped again at once)
  int ticks = 0;                     // ticks played
  int steps_played = 0;              // lines of the solution played, whole or in part
};

// Called, when set, on the tick the hero takes an exit, in place of the
// statistics page and before the next level is loaded.
extern void (*solution_exit_hook)();

// One tick of play as the game runs it for the hero and the map.
void play_tick();

// Plays `s` from the current state of the hero and the map, one line after
// another, until the hero has taken the exit (it stops on that tick) or the
// solution runs out. With `trace`, writes the hero's state after each line.
play_result play_solution(const solution& s, std::string* trace = nullptr);

// The hero's state in a few words, e.g. "x 96 y 320 (3,10) facing right standing".
std::string hero_state();

// For the level tools: the game headless with its data files, the map and the
// hero set up, and `map_file` of the directory `dir` (an absolute path) loaded.
// False, saying so on stderr after `tool`, when the directory's path is too long.
bool load_level_at(const std::string& dir, const char* map_file, const char* tool);
