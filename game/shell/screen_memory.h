// screen_memory.h -- composing frames straight into the library's own copy of
// the screen.
//
// Under X the library keeps the screen in ordinary memory at the program's
// depth, and after each drawing call on the screen it sends the rows touched
// to the window, converting them to the desktop's depth on the way. A frame
// composed in a back buffer of its own and then blitted to the screen pays
// for two copies: into that memory, then out to the window. A back buffer
// whose rows are that memory (a screen view) pays only for the second, which
// send_screen_rows makes.
//
// A view is written with the display free. The library reads the rows only
// to send them, and to redraw a window uncovered meanwhile, which then shows
// a frame in the making until the next one is sent, a tick later.
#pragma once

#include <allegro.h>

// A memory bitmap of `depth`, w x h, whose rows are the top left of the
// screen's own memory; nullptr when the display driver keeps no such memory
// (only the library's X drivers are known to), the screen has another depth
// or is smaller, or the library gives no way to send rows. Made again after
// every change of display mode, since the rows go with the screen;
// destroy_bitmap frees it.
BITMAP* create_screen_view(int depth, int w, int h);

// A view of the screen where create_screen_view gives one, else a memory
// bitmap of its own of the same shape; nullptr without memory.
BITMAP* create_view_or_bitmap(int depth, int w, int h);

// Is bmp a view of the screen open now?
bool views_screen(BITMAP* bmp);

// Sends rows [y, y + h) of the screen's memory to the window, w pixels from
// the left, clipped to the screen. The caller holds the screen (acquire_screen).
void send_screen_rows(int y, int h, int w);
