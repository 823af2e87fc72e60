// timer.h -- the editor's fixed-rate clock: 60 logic ticks a second.
#pragma once

#include <atomic>

// Logic ticks due: +1 from the timer thread 60 times a second, -1 per tick run.
// The teleport-destination wait holds it at 0.
extern std::atomic<int> speed_counter;

// Timer callback, installed at BPS_TO_TIMER(60); runs on the library's timer thread.
void increment_speed_counter();
