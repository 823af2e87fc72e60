// randomize.cpp -- the game's random numbers, from the C library's rand().
#include "game/shell/randomize.h"

#include <cstdlib>

int randomize(int a, int b) {
  if (b <= 0) return a;  // no choice to make; also keeps rand() % 0 away
  return a + std::rand() % b;
}
