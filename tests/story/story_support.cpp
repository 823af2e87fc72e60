// story_support.cpp -- helpers of the story tests.
#include "tests/story/story_support.h"

#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/world/map.h"
#include "game/world/stars.h"
#include "tests/support/headless.h"

// Prepares the shared globals of the story tests, the costly parts once and the keys, box and map
// on every call, and reads pixels back as colours.
void story_headless() {
  headless_datafiles();
  static bool ready = false;
  if (!ready) {
    if (!buffer) buffer = create_bitmap(640, 480);
    the_message.initialize();
    if (the_bg_stars.empty()) build_bg_stars();
    ready = true;
  }
  release_all_keys();
  the_player.key_build = KEY_SPACE;
  close_message_key = 0;
  done_trigger = 0;
  the_message.deactivate();
  the_map.flush();
}

rgb colour_at(BITMAP* bmp, int x, int y) {
  // The pixel value is packed in the bitmap's own depth, so it must be unpacked with that depth.
  int c = getpixel(bmp, x, y), depth = bitmap_color_depth(bmp);
  return {getr_depth(depth, c), getg_depth(depth, c), getb_depth(depth, c)};
}

int brightness(BITMAP* bmp, int x, int y) {
  rgb c = colour_at(bmp, x, y);
  return c.r + c.g + c.b;
}
