// initialization.h -- bringing the library, the display and the game's objects up.
#pragma once

// The start-up sequence, from installing the library to scanning the level sets.
void initialization();

// Opens the 640 x 480 display in the mode the settings ask for, at 15 then 16
// bits, and falls back to the other mode before giving up. True when a mode opened.
bool open_display();

// Installs digital sound and MIDI; where MIDI alone cannot be had (patches
// found but no digital voices), goes on with digital sound only. False when
// nothing could be installed.
bool install_game_sound();
