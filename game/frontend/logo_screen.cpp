// logo_screen.cpp -- the logo's fade in, hold and fade out, on the tick.
#include "game/frontend/logo_screen.h"

#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/timer.h"
#include "game/shell/translucent.h"

namespace {

constexpr int logo_picture = 17;  // of d_system
constexpr int fade_step = 2;
constexpr int hold_ticks = 120;

}  // namespace

void logo_tick(logo_fade& f) {
  // Darkness falls from 255 to -1 in 128 ticks. That tick already counts as hold 1, which stops
  // the fall, so darkness rests at -1.
  if (!f.fading_out && f.hold <= 0)
    f.darkness -= fade_step;
  else if (f.fading_out)
    f.darkness += fade_step;
  if (f.darkness <= 0)
    f.hold++;
  else if (f.darkness > 254 && f.fading_out)
    f.done = -1;
  // Hold reaches 120 on tick 247; from the next tick darkness climbs from -1, reaching 255 and
  // done on tick 375.
  if (f.hold >= hold_ticks) f.fading_out = -1;
}

void draw_logo_frame(BITMAP* bmp, const logo_fade& f) {
  clear_to_color(bmp, 0);
  BITMAP* logo = datafile_bitmap(d_system, logo_picture);
  if (!logo) return;
  // The fade rests at -1 during the hold, so the level is clamped to 0..255 before drawing.
  int level = f.darkness < 0 ? 0 : (f.darkness > 255 ? 255 : f.darkness);
  draw_lit_sprite_towards(bmp, logo, 0, 0, level, 0, 0, 0);
}

void logo_screen() {
  logo_fade f;
  // Ticks counted before the logo appears would otherwise run at once and skip part of the fade.
  speed_counter = 0;
  while (!f.done) {
    while (speed_counter > 0 && !f.done) {
      logo_tick(f);
      note_tick_run(speed_counter);
    }
    if (take_frame_due()) {
      draw_logo_frame(buffer, f);
      show_buffer();
    }
    rest_until_tick_due();
  }
  clear_to_color(buffer, 0);
}
