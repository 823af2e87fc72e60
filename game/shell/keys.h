// keys.h -- reading the keyboard through a key binding.
#pragma once

// True while the key of `scancode` is held. A binding can hold any number
// (a save file may be damaged), and only real scancodes are read.
bool scancode_down(int scancode);

// True on the tick the key goes down: holding it fires once. The latch,
// kept by the caller, is cleared only when the key is seen up. A press that
// began and ended between two ticks (a busy machine) still fires once, on
// the next tick, when catch_short_presses has been called.
bool scancode_pressed(int scancode, int& latch);

// After install_keyboard: the library's input thread notes every press, so
// that scancode_pressed sees taps shorter than a stall of the game. A press
// still held at the end of a tick is no tap for a later reader.
void catch_short_presses();
