// randomize.h -- the game's random numbers.
#pragma once

// A value from a to a+b-1: b is a count, not an upper bound.
int randomize(int a, int b);
