// play_mode.h -- the game's command line, and playing one level, a level set
// or a recording straight from it (lunewick --play FILE): no logo, no story,
// no menus; R restarts, Escape or the window's close button ends the run, and
// the exit of the last level ends it too. The run prints one line with its
// result and touches neither the player's saves nor the settings.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// What the command line asks of the game.
struct command_line {
  enum class action {
    start_game,  // no arguments: the logo and the title menu, as always
    play,        // --play FILE, the file checked and found playable
    help,        // --help: the usage, then the end
    refuse,      // an unknown option or a file that cannot be played: `reason` says why
  };
  enum class kind { level, level_set, recording };

  action what = action::start_game;
  kind file_kind = kind::level;
  std::string file;    // as given
  std::string reason;  // for refuse: the whole message, file and cause
};

// Reads the arguments after the program's name. A file to play is read here,
// before the display opens, so that a mistyped name is told on the terminal:
// a level must be a level file with at least one cell; a level set's chain
// must lead from its first level to "end" through readable levels; a
// recording must be one, and its level readable.
command_line read_command_line(const std::vector<std::string>& args);

// The usage, for --help.
extern const char play_usage[];

// Answers the command line: prints the usage (status 0) or the refusal
// (status 2), or, for play, starts the game and plays; that run ends the
// process itself with status 0.
int run_command_line(const command_line& request, std::FILE* out, std::FILE* err);

// The line a run ends with, e.g.
// "First Light" (data/levels/set/start.map): reached the exit, 1234 ticks played, 0 restarts
struct play_result {
  std::string level_name, level_file;
  std::string set_name;  // empty unless a level set is played
  int level_number = 1;  // in the set
  bool reached_exit = false;
  long ticks = 0;
  int restarts = 0;
};
std::string result_line(const play_result& r);
