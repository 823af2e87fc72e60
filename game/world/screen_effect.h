// screen_effect.h -- the block wipe that covers the screen, row by row, before
// a level is reloaded.
#pragma once

#include <allegro.h>

// Runs the wipe on bmp (the back buffer, holding the last frame) in a loop of
// its own on speed_counter, showing each frame, and returns after 18 ticks
// with no tick left due.
void screen_blocks(BITMAP* bmp);

// The wipe's state, one step per tick (screen_blocks runs them; tests drive them).
struct block_wipe {
  int row = -1;  // the row last covered
  int over = 0;  // -1 once the last tick has run
};
// One tick: the next row, covered with one block picture chosen at random.
void block_wipe_tick(block_wipe& w, BITMAP* bmp);
