// main_loop.h -- the fixed-rate loop of play.
#pragma once

// One pass of the loop: every due tick, then one frame.
void main_loop_pass();
