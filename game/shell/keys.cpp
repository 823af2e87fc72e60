// keys.cpp -- reading the keyboard through a key binding.
#include "game/shell/keys.h"

#include <allegro.h>

bool scancode_down(int scancode) { return scancode > 0 && scancode < KEY_MAX && key[scancode]; }
