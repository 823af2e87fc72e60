// main_loop.cpp -- all due ticks run before the next frame is drawn.
#include "game/shell/main_loop.h"

#include "game/shell/do_drawing.h"
#include "game/shell/do_logic.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/timer.h"

void main_loop_pass() {
  while (speed_counter > 0) {
    do_logic();
    note_tick_run(speed_counter);
  }
  if (take_frame_due()) do_drawing();
  rest_until_tick_due();
}
