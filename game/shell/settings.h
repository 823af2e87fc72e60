// settings.h -- volumes and screen mode, kept in data/settings.txt.
#pragma once

#include <string>

extern int sound_vol;            // 0..255, volume of every sample played
extern int midi_vol;             // 0..255, MIDI music volume
extern int current_screen_mode;  // 0 full screen, 1 in a window
extern int sound_vol_incren;     // step of the sound volume on the options screen
extern int midi_vol_incren;      // step of the music volume on the options screen
extern char settings_location[256];

// Reads up to three whitespace-separated numbers: sound volume, music volume,
// screen mode. A missing file or one that is not a regular file (said on
// stderr), or a value that cannot be read (not a number, or too large for an
// int), leaves that value and those after it as they were. Volumes are kept
// within 0..255; a screen mode other than 0 is 1.
void read_settings(const char* path);
// Writes the three values, a line feed after the first two only, through the
// atomic writer: the old file stays whole when writing fails. False then,
// with the reason in `error`.
bool write_settings(const char* path, std::string& error);
// The same, saying the reason on stderr.
bool write_settings(const char* path);
