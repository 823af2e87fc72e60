// settings.h -- data/ed_settings.txt: the screen mode, the editor's only stored setting.
#pragma once

extern const char* const editor_settings_path;  // "data/ed_settings.txt"

// The stored screen mode: at most four bytes of the file read as a decimal
// number. 2 (windowed) when the file cannot be read, and for any value the
// editor has no screen mode for (only 0 autodetect, 1 full screen and
// 2 windowed are taken).
int read_editor_settings(const char* path);
// Writes GAME_SCREEN_MODE as "%d", no line end; silent when the file cannot be made.
void write_editor_settings(const char* path);
