// frontend_support.cpp -- helpers of the front-end tests.
#include "tests/frontend/frontend_support.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "build_settings.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/story/message.h"
#include "game/world/level_file.h"
#include "tests/support/headless.h"

void frontend_headless() {
  headless_datafiles();
  // Made once and kept for later tests, so it still holds whatever an earlier test drew.
  if (!buffer) buffer = create_bitmap(640, 480);
  static bool message_ready = false;
  if (!message_ready) the_message.initialize();
  message_ready = true;
}

BITMAP* system_picture(int i) {
  BITMAP* b = datafile_bitmap(d_system, i);
  // ADD_FAILURE marks the test failed but does not stop it, so the null still reaches the caller.
  if (!b) ADD_FAILURE() << "d_system object " << i << " is not a bitmap";
  return b;
}

bool sprite_drawn_at(BITMAP* bmp, BITMAP* sprite, int x, int y, int first_col, int last_col) {
  if (!sprite) return false;
  // The default -1 becomes the last column, as does a value past the edge: 100 on a sprite 96 wide
  // gives 95.
  if (last_col < 0 || last_col >= sprite->w) last_col = sprite->w - 1;
  int mask = bitmap_mask_color(sprite), seen = 0;
  for (int sy = 0; sy < sprite->h; sy++)
    for (int sx = first_col; sx <= last_col; sx++) {
      int c = getpixel(sprite, sx, sy);
      if (c == mask) continue;
      // Raw colour values are compared, so both bitmaps need the same colour depth; getpixel gives
      // -1 outside bmp, so a sprite pixel off its edge counts as a difference.
      if (getpixel(bmp, x + sx, y + sy) != c) {
        ADD_FAILURE() << "pixel " << sx << "," << sy << " of the sprite differs at " << x + sx << "," << y + sy;
        return false;
      }
      seen++;
    }
  // Columns holding nothing but mask colour prove nothing, so they give false.
  return seen > 0;
}

void write_fixture_level(const std::string& path, const std::string& name, const std::string& file_name, int sx,
                         int sy) {
  level_file::level lv;
  lv.map_name = name;
  lv.file_name = file_name;
  lv.next_map = "end";
  lv.start_x = sx;
  lv.start_y = sy;
  lv.exit_x = 19;
  lv.exit_y = 0;
  for (int x = 0; x < level_file::columns; x++) lv.block_layer[x][14] = 0;
  write_level_file(path, lv);
}
