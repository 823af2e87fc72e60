// settings.h -- data/ed_settings.txt: the screen mode, the editor's only stored setting.
#pragma once

extern const char* const editor_settings_path;  // "data/ed_settings.txt"

// The stored screen mode: the file must hold a whole 0 (autodetect), 1 (full
// screen) or 2 (windowed), white space around it allowed. 2 when there is no
// file; 2 with a note on stderr when it cannot be read or holds anything else.
int read_editor_settings(const char* path);
// Writes GAME_SCREEN_MODE as "%d", no line end, through the atomic writer:
// the old file stays whole when writing fails, and the reason goes to stderr
// (the editor is closing when it writes). False then.
bool write_editor_settings(const char* path);
