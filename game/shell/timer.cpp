// timer.cpp -- the tick counter shared with the timer thread.
#include "game/shell/timer.h"

#include <allegro.h>

#include "game/shell/quit_requests.h"

std::atomic<int> speed_counter{0};

void increment_speed_counter() { speed_counter++; }

void rest_until_tick_due() {
  answer_quit_signal();
  if (speed_counter <= 0) rest(1);
}
