// help.h -- the help overlay (H or F1): every key and mouse action of the editor.
#pragma once

#include <allegro.h>

// The overlay's lines: a key or action, and what it does.
struct help_line {
  const char* keys;
  const char* action;
};
extern const help_line help_lines[];
extern const int help_line_count;

// Draws the overlay over the frame.
void draw_help(BITMAP* target);
