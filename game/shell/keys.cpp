// keys.cpp -- reading the keyboard through a key binding.
#include "game/shell/keys.h"

#include <allegro.h>

bool scancode_down(int scancode) { return scancode > 0 && scancode < KEY_MAX && key[scancode]; }

bool scancode_pressed(int scancode, int& latch) {
  if (!scancode_down(scancode)) {
    latch = 0;
    return false;
  }
  if (latch) return false;
  latch = -1;
  return true;
}
