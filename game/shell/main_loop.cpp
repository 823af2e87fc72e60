// main_loop.cpp -- all due ticks run before the next frame is drawn.
#include "game/shell/main_loop.h"

#include "game/shell/do_drawing.h"
#include "game/shell/do_logic.h"
#include "game/shell/timer.h"

void main_loop_pass() {
  while (speed_counter > 0) {
    do_logic();
    speed_counter--;
  }
  do_drawing();
  rest_until_tick_due();
}
