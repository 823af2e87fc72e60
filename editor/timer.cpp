// timer.cpp -- the tick counter shared with the timer thread.
#include "editor/timer.h"

#include "game/shell/frame_pacing.h"

std::atomic<int> speed_counter{0};

void increment_speed_counter() {
  speed_counter++;
  tick_arrived();
}
