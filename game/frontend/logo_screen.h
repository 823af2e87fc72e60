// logo_screen.h -- the maker's logo, faded in and out once at start-up.
#pragma once

#include <allegro.h>

// Fades the logo in (128 ticks), holds it (120), fades it out (128); no key
// shortens it.
void logo_screen();

// The fade of one showing of the logo.
struct logo_fade {
  int darkness = 255;    // 255 black, 0 or less the logo at full strength
  int hold = 0;          // ticks shown at full strength
  int fading_out = 0;
  int done = 0;
};

// One tick of the fade.
void logo_tick(logo_fade& f);
// One frame: the logo darkened by the fade, into bmp.
void draw_logo_frame(BITMAP* bmp, const logo_fade& f);
