// timer.h -- the fixed-rate clock: the timer thread counts logic ticks due.
#pragma once

#include <atomic>

// Logic ticks due: +1 from the timer 60 times a second, -1 per tick run; long
// operations set it to 0 so that their stall is not caught up.
extern std::atomic<int> speed_counter;

// Timer callback, run on the library's timer thread.
void increment_speed_counter();

// Called by every loop after its frame: sleeps until the timer makes the next
// tick due (at once when one is). A loop that never rests keeps the display
// locked and starves the library's input thread, which then loses short key
// presses; one that draws between ticks only repeats its last picture.
void rest_until_tick_due();
