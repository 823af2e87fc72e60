// game_quit.h -- the program's one orderly exit, and the way every fatal error ends.
#pragma once

// Exit statuses: 0 for the player's own Quit and for the orderly end asked by
// the desktop (a signal, the window's close button); 1 for a fatal error.
constexpr int exit_normal = 0;
constexpr int exit_fatal = 1;

// Releases every picture, song, list and data file, for an end of the process.
void release_game();

// Releases everything and ends the process with `status`. Never returns.
[[noreturn]] void game_quit(int status = exit_normal);

// Switches to text mode, shows the formatted message and quits through
// game_quit with exit_fatal.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
