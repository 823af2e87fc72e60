// timer.cpp -- the tick counter shared with the timer thread.
#include "game/shell/timer.h"

#include "game/shell/frame_pacing.h"

std::atomic<int> speed_counter{0};

void increment_speed_counter() {
  speed_counter++;
  tick_arrived();
}

void rest_until_tick_due() { wait_for_tick(speed_counter); }
