// keys.h -- reading the keyboard through a key binding.
#pragma once

// True while the key of `scancode` is held. A binding can hold any number
// (a save file may be damaged), and only real scancodes are read.
bool scancode_down(int scancode);

// Where scancode_down reads: null for the keyboard (the library's key[]),
// or, while a search plays the hero, a table of KEY_MAX entries of its own,
// so that it never writes key[] under the library's input thread.
extern const volatile char* scancode_source;

// True on the tick the key goes down: holding it fires once. The latch,
// kept by the caller, is cleared only when the key is seen up. A press that
// began and ended between two ticks (a busy machine) still fires once, on
// the next tick, when catch_short_presses has been called.
bool scancode_pressed(int scancode, int& latch);

// Whether Control (or Shift) was held when the key's last new press came, as
// the input thread noted it: a tap of Ctrl+Z shorter than a tick has both keys
// up again by the time a tick reads them. False before any press was noted.
bool ctrl_held_at_press(int scancode);
bool shift_held_at_press(int scancode);

// Forgets every press noted and not yet taken: a screen that read the keys
// its own way (a dialog typing a path) leaves none for the next reader.
void forget_taps();

// After install_keyboard: the library's input thread notes every press, so
// that scancode_pressed sees taps shorter than a stall of the game. A press
// still held at the end of a tick is no tap for a later reader.
void catch_short_presses();
