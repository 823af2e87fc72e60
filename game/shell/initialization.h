// initialization.h -- bringing the library, the display and the game's objects up.
#pragma once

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

// Installs digital sound and MIDI; where MIDI alone cannot be had (patches
// found but no digital voices), goes on with digital sound only. False when
// nothing could be installed.
bool install_game_sound();
