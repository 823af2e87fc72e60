// waits.cpp -- the waits outside the main loop, on the clock.
#include "editor/waits.h"

#include "editor/timer.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/keys.h"

void wait_one_tick() {
  wait_for_tick(speed_counter);
  while (speed_counter > 0) note_tick_run(speed_counter);
  // Keys typed into a dialog or pressed during a wait are its own, never
  // taps for the main loop when it comes back.
  forget_taps();
}

void wait_for_any_key() {
  while (!keypressed()) wait_one_tick();
  readkey();
  forget_taps();
}

void wait_for_release(int scancode) {
  while (key[scancode]) wait_one_tick();
}

int d_yield_proc(int msg, DIALOG*, int) {
  if (msg == MSG_IDLE) {
    wait_one_tick();
    take_frame_due();  // the next pass draws what its input changed
  }
  return D_O_K;
}
