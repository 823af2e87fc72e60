// screen_effect.cpp -- the block wipe.
#include "game/world/screen_effect.h"

#include "game/shell/datafiles.h"
#include "game/shell/randomize.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/timer.h"

// Standing, Up and Down Block.
static const int wipe_pictures[3] = {6, 9, 2};

void block_wipe_tick(block_wipe& w, BITMAP* bmp) {
  if (w.row > 15) w.over = -1;
  w.row++;
  BITMAP* pic = datafile_bitmap(d_build_tiles, wipe_pictures[randomize(0, 3)]);
  // Each tick covers its own row, so that no row is skipped when several
  // ticks fall due before a frame.
  if (!pic) return;
  for (int x = 0; x < 640; x += 32) draw_sprite(bmp, pic, x, w.row * 32);
}

void screen_blocks(BITMAP* bmp) {
  block_wipe w;
  while (!w.over) {
    while (speed_counter > 0) {
      block_wipe_tick(w, bmp);
      note_tick_run(speed_counter);
    }
    if (take_frame_due() && screen) blit(bmp, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    rest_until_tick_due();
  }
  speed_counter = 0;
}
