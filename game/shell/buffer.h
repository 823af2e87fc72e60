// buffer.h -- the back buffer every frame is composed in.
#pragma once

#include <allegro.h>

// The screen's size (640 x 480) at the depth of the data files, sent to the
// screen whole at the end of each frame.
extern BITMAP* buffer;

// Makes the back buffer for the display just opened, in place of the one
// there was: where the display keeps the screen in memory at `depth`, a view
// of that memory (screen_memory.h), which spares each frame a copy; else a
// bitmap of its own. False, with no buffer, when there is no memory for one.
bool make_buffer(int depth);

// Puts the whole buffer on the screen, the screen held for it.
void show_buffer();
