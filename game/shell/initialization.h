// initialization.h -- bringing the library, the display and the game's objects up.
#pragma once

#include <string>

#include "game/shell/datafile_check.h"

// The start-up sequence, from installing the library to scanning the level sets.
void initialization();

// Sets a 640 x 480 mode of the card at the colour depth; 0 when it opened.
using display_mode_setter = int (*)(int card, int depth);
int set_display_mode(int card, int depth);

// Opens the 640 x 480 display full screen (screen mode 0) or in a window (1),
// at 15 then 16 bits. True when it opened.
bool open_screen_mode(int screen_mode, display_mode_setter set_mode = set_display_mode);

// Opens the 640 x 480 display in the mode the settings ask for, at 15 then 16
// bits, and falls back to the other mode (a window when full screen cannot be
// had, and the other way round) before giving up. True when a mode opened;
// current_screen_mode then says which one, so the options show it and the
// settings record a mode that works.
bool open_display(display_mode_setter set_mode = set_display_mode);

// The patch set the library's software synthesizer reads: patches.dat beside
// the program.
std::string patches_beside_program();

// The synthesizer trusts its patch set, and a damaged one crashes or hangs it
// as a song plays. True when `patches` is missing (the library then looks for
// one as it always has) or matches its line in `list_file`, in which case the
// library is set to read that very file; false, with a note on stderr naming
// the file, when it differs or the list cannot be read.
bool midi_patches_sound(const std::string& patches, const char* list_file);

// Makes the library's synthesizer read `patches`. The setting lives in memory
// only: no config file is written for it, beside the program or anywhere.
void use_patches(const std::string& patches);

// Installs digital sound and MIDI; where MIDI alone cannot be had (patches
// found but no digital voices, or `patches` refused by midi_patches_sound),
// goes on with digital sound only. False when nothing could be installed.
bool install_game_sound(const std::string& patches = patches_beside_program(),
                        const char* list_file = datafile_check::list_path);
