// story_support.h -- shared by the story tests: the game's data files without
// a display, the way a player closes the message box, colours of pixels.
#pragma once

#include <allegro.h>

#include "game/story/message.h"
#include "tests/support/base.h"

// Allegro without a display, the data files, the back buffer, the message
// box and the star backdrop, once per process; then the keys released, the
// box closed and the map flushed.
void story_headless();

// Closes the open text the way a player does: Enter held until the text is
// typed out, released, pressed again and released. `pass` runs one tick and
// one frame of the scene. Returns the passes it took, or -1 when the text
// never completed.
template <class pass_fn>
int close_text_like_a_player(pass_fn pass) {
  int n = 0;
  key[KEY_ENTER] = 1;
  while (!the_message.text_done) {
    pass();
    if (++n > 3000) return -1;
  }
  for (int down : {0, 1, 0}) {
    key[KEY_ENTER] = static_cast<char>(down);
    pass();
    n++;
  }
  return n;
}

// Colour of pixel (x, y) of bmp, as 8-bit red, green and blue.
struct rgb {
  int r, g, b;
};
rgb colour_at(BITMAP* bmp, int x, int y);
// Sum of the three channels: how bright a pixel is.
int brightness(BITMAP* bmp, int x, int y);
