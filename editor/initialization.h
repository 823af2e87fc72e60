// initialization.h -- the editor's start-up.
#pragma once

// Library, input and timer; settings and "-f"; the 800 x 600 display; sound;
// back buffers; data files, buttons, tile picker and background count.
void initialization(int argc, char** argv);

// set_gfx_mode(GAME_SCREEN_MODE, 800, 600), once more at 16 bits when it fails; -1 when a mode opened.
int open_display();
