// initialization.h -- the editor's start-up.
#pragma once

// Library, input and timer; settings and "-f"; the 800 x 600 display; sound;
// back buffers; data files, buttons, tile picker and background count.
void initialization(int argc, char** argv);
