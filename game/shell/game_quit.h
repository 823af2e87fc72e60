// game_quit.h -- the program's one orderly exit, and the way every fatal error ends.
#pragma once

// Releases every picture, song, list and data file, for an end of the process.
void release_game();

// Releases everything and ends the process with exit status 1. Never returns.
[[noreturn]] void game_quit();

// Switches to text mode, shows the formatted message and quits through game_quit.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
