// main_loop.h -- the fixed-rate loop of play.
#pragma once

// One pass of the loop: every due tick, then one frame if a tick ran, then
// a sleep until the next tick is due.
void main_loop_pass();
