// keys.cpp -- reading the keyboard through a key binding.
#include "game/shell/keys.h"

#include <allegro.h>

#include <ctime>

namespace {

// When each key last went down, in milliseconds of the monotonic clock (0:
// not since it was last read). Written by the library's input thread.
volatile long long pressed_at[KEY_MAX];

long long now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void note_press(int scancode) {
  if (!(scancode & 0x80) && scancode > 0 && scancode < KEY_MAX) pressed_at[scancode] = now_ms();
}

// A press the ticks never saw down, however short, taken once; one older
// than this is forgotten, as a screen that reads the key another way has had it.
constexpr long long tap_memory_ms = 250;

bool take_tap(int scancode) {
  long long at = pressed_at[scancode];
  if (!at) return false;
  pressed_at[scancode] = 0;
  return now_ms() - at <= tap_memory_ms;
}

}  // namespace

void catch_short_presses() { keyboard_lowlevel_callback = note_press; }

bool scancode_down(int scancode) { return scancode > 0 && scancode < KEY_MAX && key[scancode]; }

bool scancode_pressed(int scancode, int& latch) {
  bool tapped = scancode > 0 && scancode < KEY_MAX && take_tap(scancode);
  bool down = scancode_down(scancode);
  if (latch && down) return false;
  if (!down && !tapped) {
    latch = 0;
    return false;
  }
  latch = down ? -1 : 0;
  return true;
}
