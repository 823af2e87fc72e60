// do_drawing.h -- the editor's frame.
#pragma once

#include <allegro.h>

// Composes one frame into buffer and copies to the screen the rows that differ
// from what it shows; a frame to be copied whole is composed straight into
// the screen's rows where the library keeps them in memory. hint 1 adds the
// line asking for a teleport's destination.
void do_drawing(int hint);
// Whoever draws on the screen itself (a dialog, a new screen mode) calls this:
// the next frame is copied whole.
void forget_shown_frame();
// Composes the frame into target (buffer, for compose_frame) only: backdrop,
// buttons, field, palette, status texts and, when open, the confirmation
// window and the help.
void compose_frame_into(BITMAP* target, int hint);
void compose_frame(int hint);
void draw_status_texts(BITMAP* target, int hint);
void draw_confirmation_window(BITMAP* target);
// The editor's texts: white in the library's font on a background of colour 1.
void white_text(BITMAP* target, const char* text, int x, int y);
