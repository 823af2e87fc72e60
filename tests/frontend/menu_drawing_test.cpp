// menu_drawing_test.cpp -- the menus' pictures drawn from run-length copies
// and the backdrop drawn without clearing first give the very pixels the
// plain masked drawing over a cleared screen gives.
#include <allegro.h>
#include <gtest/gtest.h>

#include "game/frontend/title_screen.h"
#include "game/shell/datafiles.h"
#include "tests/frontend/frontend_support.h"

namespace {

// A bitmap of the screen's size and depth full of a pattern no picture has.
BITMAP* noisy_screen() {
  BITMAP* b = create_bitmap(640, 480);
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++) putpixel(b, x, y, makecol((x * 7) & 255, (y * 13) & 255, ((x ^ y) * 5) & 255));
  return b;
}

int differing_pixels(BITMAP* a, BITMAP* b) {
  int n = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

class MenuDrawing : public ::testing::Test {
 protected:
  void SetUp() override { frontend_headless(); }
};

// Every bitmap of d_system, whole and cut by each edge of the screen.
TEST_F(MenuDrawing, RunLengthCopiesDrawWhatTheMaskedPictureDraws) {
  ASSERT_GT(datafile_count(d_system), 0);
  const int places[][2] = {{40, 30}, {-17, -9}, {600, 450}, {-5, 470}, {630, -3}};
  int drawn = 0;
  for (int i = 0; i < datafile_count(d_system); i++) {
    BITMAP* pic = datafile_bitmap(d_system, i);
    if (!pic) continue;
    drawn++;
    for (const auto& p : places) {
      BITMAP* expected = noisy_screen();
      BITMAP* got = noisy_screen();
      draw_sprite(expected, pic, p[0], p[1]);
      draw_datafile_sprite(got, d_system, i, p[0], p[1]);
      draw_datafile_sprite(got, d_system, i, p[0], p[1]);  // the copy made once, drawn again: still the same
      EXPECT_EQ(differing_pixels(expected, got), 0) << "picture " << i << " at " << p[0] << ", " << p[1];
      destroy_bitmap(expected);
      destroy_bitmap(got);
    }
  }
  EXPECT_GT(drawn, 30);
  BITMAP* untouched = noisy_screen();
  BITMAP* same = noisy_screen();
  draw_datafile_sprite(same, d_system, -1, 0, 0);  // no such picture: nothing drawn
  EXPECT_EQ(differing_pixels(untouched, same), 0);
  destroy_bitmap(untouched);
  destroy_bitmap(same);
  free_datafile_sprites();
}

// The backdrop covers every pixel, so what lay on the screen before never shows.
TEST_F(MenuDrawing, TheBackdropLeavesNothingOfTheLastFrame) {
  BITMAP* cleared = create_bitmap(640, 480);
  clear_to_color(cleared, 0);
  BITMAP* dirty = noisy_screen();
  draw_menu_backdrop(cleared);
  draw_menu_backdrop(dirty);
  EXPECT_EQ(differing_pixels(cleared, dirty), 0);
  destroy_bitmap(cleared);
  destroy_bitmap(dirty);
}

}  // namespace
