// drawing_test.cpp -- the editor's frame: field placement, grid, status texts,
// the confirmation window, and the frame shown on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/buffer.h"
#include "editor/do_drawing.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "tests/editor/editor_test_support.h"

namespace {

class EditorFrame : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }
  static int px(int x, int y) { return getpixel(buffer, x, y); }
  // Number of white pixels in a rectangle of the frame.
  static int white_in(int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; y++)
      for (int x = x0; x < x0 + w; x++) n += px(x, y) == makecol(255, 255, 255);
    return n;
  }
};

TEST_F(EditorFrame, TheFieldLiesRightOfThePalette) {
  the_map.block_layer[3][2] = 5;
  compose_frame(0);
  EXPECT_EQ(px(160 + 16, 16), data_colour(25)) << "start marker in field cell (0, 0)";
  EXPECT_EQ(px(160 + 3 * 32 + 20, 2 * 32 + 20), tile_colour(5));
  EXPECT_EQ(px(799 - 8, 479 - 8), data_colour(27)) << "exit marker in field cell (19, 14)";
  EXPECT_EQ(px(16, 16), tile_colour(0)) << "the palette";
  EXPECT_EQ(px(750, 540), data_colour(0)) << "the backdrop under the tool row";
}

// Every pixel of a frame is drawn anew: nothing of what the buffer held before shows.
TEST_F(EditorFrame, EveryPixelIsDrawnAnew) {
  BITMAP* first = create_bitmap(buffer->w, buffer->h);
  clear_to_color(buffer, 0);
  compose_frame(0);
  blit(buffer, first, 0, 0, 0, 0, buffer->w, buffer->h);
  for (int y = 0; y < buffer->h; y++)
    for (int x = 0; x < buffer->w; x++) putpixel(buffer, x, y, makecol((x * 7) & 255, (y * 13) & 255, (x ^ y) & 255));
  compose_frame(0);
  int differ = 0;
  for (int y = 0; y < buffer->h; y++)
    for (int x = 0; x < buffer->w; x++) differ += getpixel(buffer, x, y) != getpixel(first, x, y);
  EXPECT_EQ(differ, 0);
  destroy_bitmap(first);
}

// A frame in which a few cells changed draws only those cells again; the
// field must come out as a whole drawing would, whatever the cells hold and
// whatever reaches into them (labels, teleport markers, the grid).
TEST_F(EditorFrame, ChangedCellsDrawnAloneGiveTheWholeFieldsPicture) {
  struct change_case {
    const char* name;
    int cells;  // cells changed, each in a column of its own
  };
  const change_case cases[] = {{"one cell", 1}, {"a stroke of the pen", 12}, {"more than a stroke", 13}};
  BITMAP* alone = create_bitmap(field_buffer->w, field_buffer->h);
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.name);
    the_map.flush();
    the_map.background = 2;
    the_map.teleports = {{2, 2, 5, 5}, {9, 9, 12, 3}};
    for (int x = 0; x < 20; x++)
      for (int y = 0; y < 15; y++) {
        the_map.trans_layer[x][y] = (x + y) % 4 == 0 ? 3 : -1;
        the_map.block_layer[x][y] = (x * y) % 5 == 0 ? 2 : (x + y) % 7 == 0 ? -3 : -1;
      }
    draw_grid = draw_blocked_indicator = -1;
    compose_frame(0);
    for (int i = 0; i < c.cells; i++) {
      int x = 1 + (3 * i) % 19, y = (5 * i + 2) % 15;
      the_map.block_layer[x][y] = the_map.block_layer[x][y] == 5 ? -4 : 5;
      the_map.trans_layer[x][y] = i % 2 ? -1 : 1;
    }
    compose_frame(0);
    blit(field_buffer, alone, 0, 0, 0, 0, alone->w, alone->h);
    draw_grid = 0;  // two settings changes: the whole field twice
    compose_frame(0);
    draw_grid = -1;
    compose_frame(0);
    int differ = 0;
    for (int y = 0; y < alone->h; y++)
      for (int x = 0; x < alone->w; x++) differ += getpixel(alone, x, y) != getpixel(field_buffer, x, y);
    EXPECT_EQ(differ, 0);
  }
  draw_grid = draw_blocked_indicator = 0;
  destroy_bitmap(alone);
}

TEST_F(EditorFrame, TheGridIsRedEvery32Pixels) {
  draw_grid = -1;
  compose_frame(0);
  EXPECT_EQ(px(160 + 64, 100), makecol(255, 0, 0));
  EXPECT_EQ(px(300, 96), makecol(255, 0, 0));
  EXPECT_NE(px(300, 100), makecol(255, 0, 0));
}

TEST_F(EditorFrame, StatusTexts) {
  compose_frame(0);
  EXPECT_GT(white_in(0, 558, 160, 8), 0) << "Map Name";
  EXPECT_GT(white_in(384, 580, 160, 8), 0) << "Current Map";
  EXPECT_GT(white_in(384, 590, 160, 8), 0) << "Next Map";
  EXPECT_EQ(white_in(160, 470, 460, 8), 0) << "no hint, nothing hidden";
  compose_frame(1);
  EXPECT_GT(white_in(400, 470, 200, 8), 0) << "the destination hint";
}

TEST_F(EditorFrame, TheHiddenLayerLineWritesOverTheHint) {
  draw_block_layer = 0;
  draw_trans_layer = 0;
  compose_frame(0);
  int both = white_in(160, 470, 8 * 18, 8);
  EXPECT_GT(both, 0);
  EXPECT_EQ(white_in(160 + 8 * 18, 470, 100, 8), 0) << "\"Hidden Layer: BOTH\" is 18 characters";
  compose_frame(1);
  EXPECT_GT(white_in(160 + 8 * 18, 470, 200, 8), 0) << "the rest of the hint shows after it";
}

TEST_F(EditorFrame, TheConfirmationWindow) {
  confirm = -1;
  confirm_selection = 0;
  compose_frame(0);
  EXPECT_EQ(px(260, 260), makecol(141, 147, 197));
  EXPECT_EQ(px(540, 340), makecol(141, 147, 197));
  EXPECT_EQ(px(245, 300), makecol(0, 0, 10 * 21)) << "left frame edge";
  EXPECT_EQ(px(553, 245), makecol(0, 0, 10 * 25)) << "top-right corner";
  EXPECT_EQ(px(269 + 2, 340), makecol(10, 10, 10)) << "Yes, not highlighted";
  EXPECT_EQ(px(419 + 2, 340), makecol(20, 10, 10)) << "No, highlighted";
  confirm_selection = 1;
  compose_frame(0);
  EXPECT_EQ(px(269 + 2, 340), makecol(20, 10, 10));
  EXPECT_EQ(px(419 + 2, 340), makecol(10, 10, 10));
}

// The white text pixels of a label, as a string of 0 and 1, to tell labels apart.
std::string text_pattern(int x, int y, int w) {
  std::string bits;
  for (int j = y; j < y + 8; j++)
    for (int i = x; i < x + w; i++) bits += getpixel(buffer, i, j) == makecol(255, 255, 255) ? '1' : '0';
  return bits;
}

TEST_F(EditorFrame, ButtonLabelsFollowTheMap) {
  compose_frame(0);
  std::string norm = text_pattern(225, 485, 32), bg0 = text_pattern(349, 485, 64);
  std::string x0 = text_pattern(499 + 8 * 11, 487, 16);
  EXPECT_GT(white_in(349, 495, 40, 8), 0) << "\"Stars\" under background 0";
  trans_layer_active = -1;
  the_map.background = 2;
  the_map.x_velocity = -3;
  compose_frame(0);
  EXPECT_NE(text_pattern(225, 485, 32), norm) << "\"Tran\" in place of \"Norm\"";
  EXPECT_NE(text_pattern(349, 485, 64), bg0);
  EXPECT_EQ(white_in(349, 495, 40, 8), 0) << "no \"Stars\" under a picture";
  EXPECT_NE(text_pattern(499 + 8 * 11, 487, 16), x0) << "X-Velocity:-3";
}

TEST_F(EditorFrame, DoDrawingCopiesTheFrameToTheScreen) {
  clear_bitmap(screen);
  forget_shown_frame();
  do_drawing(0);
  EXPECT_EQ(getpixel(screen, 160 + 16, 16), data_colour(25));
}

bool screen_shows_the_frame() {
  for (int y = 0; y < buffer->h; y++)
    if (std::memcmp(screen->line[y], buffer->line[y], static_cast<std::size_t>(buffer->w) * 2) != 0) return false;
  return true;
}

// Only changed rows are copied to the screen, yet the screen always comes back
// to the frame: at once after a change in the field or after whoever drew on
// the screen said so, and within half a second of frames when nobody did.
TEST_F(EditorFrame, TheScreenComesBackToTheFrame) {
  forget_shown_frame();
  do_drawing(0);
  ASSERT_TRUE(screen_shows_the_frame());

  the_map.block_layer[7][9] = 4;
  do_drawing(0);
  EXPECT_TRUE(screen_shows_the_frame()) << "a changed cell";

  rectfill(screen, 300, 200, 340, 260, makecol(1, 2, 3));
  forget_shown_frame();
  do_drawing(0);
  EXPECT_TRUE(screen_shows_the_frame()) << "a dialog drew on the screen and said so";

  rectfill(screen, 300, 200, 340, 260, makecol(1, 2, 3));
  do_drawing(0);
  EXPECT_FALSE(screen_shows_the_frame()) << "an unchanged frame is not copied again";
  int frames = 1;
  while (!screen_shows_the_frame() && frames < 60) {
    do_drawing(0);
    frames++;
  }
  EXPECT_LE(frames, 30) << "a whole frame is copied at least every half second";
}

}  // namespace
