// game_quit.h -- the editor's one way out.
#pragma once

// Exit statuses: 0 for the user's own Quit and for the orderly end asked by
// the desktop (a signal, the window's close button); 1 for a fatal error.
constexpr int exit_normal = 0;
constexpr int exit_fatal = 1;

// Frees the back buffers, unloads the data files, removes the map's teleports,
// writes data/ed_settings.txt and ends the process with `status`.
[[noreturn]] void game_quit(int status = exit_normal);

// Text mode, the formatted message, then game_quit with exit_fatal.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
