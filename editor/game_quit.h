// game_quit.h -- the editor's one way out.
#pragma once

// Frees the back buffers, unloads the data files, removes the map's teleports,
// writes data/ed_settings.txt and ends the process with exit status 1.
[[noreturn]] void game_quit();

// Text mode, the formatted message, then game_quit.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
