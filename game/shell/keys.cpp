// keys.cpp -- reading the keyboard through a key binding.
#include "game/shell/keys.h"

#include <allegro.h>

#include <ctime>

#include "game/shell/frame_pacing.h"

namespace {

// When each key last went down, in milliseconds of the monotonic clock (0:
// not since it was last read), and whether it has come up since. Written by
// the library's input thread.
volatile long long pressed_at[KEY_MAX];
volatile bool released_since_press[KEY_MAX];
// The modifiers held as each key's last new press came.
volatile bool ctrl_at_press[KEY_MAX];
volatile bool shift_at_press[KEY_MAX];

long long now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void note_press(int scancode) {
  int code = scancode & 0x7f;
  if (code <= 0 || code >= KEY_MAX) return;
  if (scancode & 0x80) {
    released_since_press[code] = true;
  } else if (released_since_press[code] || !key[code]) {
    // A new press: the key came up since the last one, or is not marked down
    // yet. A held key's repeat is neither.
    released_since_press[code] = false;
    ctrl_at_press[code] = key[KEY_LCONTROL] || key[KEY_RCONTROL];
    shift_at_press[code] = key[KEY_LSHIFT] || key[KEY_RSHIFT];
    pressed_at[code] = now_ms();
  }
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

// At the end of a tick: a press the tick saw held has been had by whichever
// screen ran that tick, reading it by scancode_pressed or by key[]; it is no
// tap for the next screen (the options taking the level-set chooser's last
// Down as their own).
void forget_taps_seen_held() {
  for (int code = 1; code < KEY_MAX; code++)
    if (key[code] && pressed_at[code]) pressed_at[code] = 0;
}

}  // namespace

void catch_short_presses() {
  keyboard_lowlevel_callback = note_press;
  set_tick_end_hook(forget_taps_seen_held);
}

void forget_taps() {
  for (int code = 1; code < KEY_MAX; code++) pressed_at[code] = 0;
}

bool ctrl_held_at_press(int scancode) { return scancode > 0 && scancode < KEY_MAX && ctrl_at_press[scancode]; }
bool shift_held_at_press(int scancode) { return scancode > 0 && scancode < KEY_MAX && shift_at_press[scancode]; }

const volatile char* scancode_source = nullptr;

bool scancode_down(int scancode) {
  return scancode > 0 && scancode < KEY_MAX && (scancode_source ? scancode_source : key)[scancode];
}

bool scancode_pressed(int scancode, int& latch) {
  bool tapped = scancode > 0 && scancode < KEY_MAX && take_tap(scancode);
  // The input thread notes a press a moment before it marks the key down: a
  // tick in between sees a key going down, not a tap, so that the key being
  // down on the next tick does not count as a second press.
  bool down = scancode_down(scancode) || (tapped && !released_since_press[scancode]);
  // A tap is a press made since the last one was taken: it counts even when
  // no tick saw the key up between the two (released and pressed again
  // within a tick).
  if (latch && down && !tapped) return false;
  if (!down && !tapped) {
    latch = 0;
    return false;
  }
  latch = down ? -1 : 0;
  return true;
}
