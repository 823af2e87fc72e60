// timer.cpp -- the tick counter shared with the timer thread.
#include "game/shell/timer.h"

#include <allegro.h>

std::atomic<int> speed_counter{0};

void increment_speed_counter() { speed_counter++; }

void rest_until_tick_due() {
  if (speed_counter <= 0) rest(1);
}
