// slot_arrows.cpp -- the bobbing arrows of the slot lists.
#include "game/levelsets/slot_arrows.h"

#include "game/shell/datafiles.h"

// Moves two arrows through one shared bob cycle. init and deactivate only set positions and shown
// flags, calculate advances the cycle by a tick, and draw paints whatever is shown. The same
// downward picture serves both, flipped for the up arrow, and the cycle stands still while both
// are hidden.
slot_arrow slot_arrows;

namespace {

constexpr int pic_arrow = 27;  // of d_system, pointing down
constexpr int screen_w = 640, screen_h = 480;
constexpr int down_rest_y = screen_h - 25, up_rest_y = 100;

BITMAP* arrow_picture() { return datafile_bitmap(d_system, pic_arrow); }

}  // namespace

void slot_arrow::init(int which) {
  BITMAP* a = arrow_picture();
  arrow_x = screen_w / 2 - (a ? a->w : 0) / 2;
  if (which == 0) {
    down_y = down_rest_y;
    down_active = -1;
  } else {
    up_y = up_rest_y;
    up_active = -1;
  }
}

void slot_arrow::deactivate(int which) {
  if (which == 0)
    down_active = 0;
  else
    up_active = 0;
}

void slot_arrow::calculate() {
  if (!up_active && !down_active) return;
  if (++bob_timer < bob_delay) return;
  bob_timer = 0;
  int away = bob_returning ? -1 : 1;
  if (down_active) down_y += away;
  if (up_active) up_y -= away;
  // With a delay of 10 and 5 steps, a direction lasts 50 ticks and covers 5 pixels.
  if (++bob_count >= bob_steps) {
    bob_count = 0;
    bob_returning = !bob_returning ? -1 : 0;
  }
}

void slot_arrow::draw(BITMAP* bmp) const {
  BITMAP* a = arrow_picture();
  if (!a) return;
  if (down_active) draw_sprite(bmp, a, arrow_x, down_y);
  if (up_active) draw_sprite_v_flip(bmp, a, arrow_x, up_y);
}
