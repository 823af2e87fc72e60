// window_frame.h -- the frame of the game's windows (the level-name banner,
// the confirmation window), from the eight frame pieces of d_system.
#pragma once

#include <allegro.h>

// Frames the rectangle (x, y, w, h) from outside: the edges stretched along
// it, the corners beyond them. Missing pieces are left out; an empty
// rectangle gets no edges.
void draw_window_frame(BITMAP* bmp, int x, int y, int w, int h);
