// waits.h -- the editor's waits outside its main loop: the dialogs, the
// compiler's "Press Any Key" and its Escape, the teleport's destination. Each
// takes one look per tick of the clock and sleeps on it in between
// (game/shell/frame_pacing.h), so a wait costs the processor next to nothing
// and a quit signal ends the program from it as from the main loop.
#pragma once

#include <allegro.h>

// Sleeps until a tick is due (at once when one is), then takes every due tick
// as run: the wait's look was that tick's work, and none is left over for the
// main loop to run at once on its return.
void wait_one_tick();

// Sleeps until a key is in the keyboard buffer, then takes it out.
void wait_for_any_key();

// Sleeps while the key is held down.
void wait_for_release(int scancode);

// The dialogs' idle object is defined here under the library's own name,
// d_yield_proc (declared in allegro.h): on the dialog manager's idle message,
// once per pass without input, it sleeps until the next tick and counts that
// pass as the tick's frame. The editor's own dialogs end with one. The
// library's dialogs (the file selector) carry one too and reach it through the
// dynamic linker, which gives the program's definition precedence over the
// library's; the library's rests 1 ms, so an open file selector would wake a
// thousand times a second.
