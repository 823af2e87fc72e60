// intermission_screen_test.cpp -- the statistics page: its nine lines, Enter
// without a latch, and the frame.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/intermission_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/map.h"
#include "game/shell/buffer.h"
#include "tests/frontend/frontend_support.h"
#include "tests/support/headless.h"

namespace {

class Intermission : public ::testing::Test {
 protected:
  void SetUp() override {
    frontend_headless();
    release_all_keys();
  }
  void TearDown() override { release_all_keys(); }
};

TEST_F(Intermission, NineLinesWithTheStatistics) {
  player p;
  p.time_hours = 1;
  p.time_minutes = 2;
  p.time_seconds = 3;
  p.blocks_created = 12;
  p.blocks_destroyed = 4;
  p.steps_taken = 345;
  p.restarts = 0;
  std::vector<intermission_line> lines = intermission_lines(p);
  const intermission_line expected[] = {
      {0, "Congratulations!"},
      {40, "You Have Completed The Level!"},
      {190, "Stats"},
      {230, "Time Spent: 01:02:03"},
      {270, "Blocks Created: 12"},
      {310, "Blocks Destroyed: 4"},
      {350, "Steps Taken: 345"},
      {390, "Restarts: 0"},
      {440, "Hit Enter To Proceed"},
  };
  ASSERT_EQ(lines.size(), 9u);
  for (size_t i = 0; i < lines.size(); i++) {
    EXPECT_EQ(lines[i].y, expected[i].y);
    EXPECT_EQ(lines[i].text, expected[i].text);
  }
}

TEST_F(Intermission, HoursAreNotCutToTwoDigits) {
  player p;
  p.time_hours = 100;
  p.time_minutes = 0;
  p.time_seconds = 59;
  EXPECT_EQ(intermission_lines(p)[3].text, "Time Spent: 100:00:59");
}

TEST_F(Intermission, EnterHeldEndsThePageWithoutALatch) {
  EXPECT_FALSE(intermission_tick());
  key[KEY_SPACE] = 1;  // only Enter goes on
  EXPECT_FALSE(intermission_tick());
  key[KEY_ENTER] = 1;  // already held when the page opens: counts at once
  EXPECT_TRUE(intermission_tick());
}

// Every line shows in white in its own band, centred on the screen: the text
// is what differs from the page composed without it.
TEST_F(Intermission, FrameWritesEachLineCentredInWhite) {
  the_player.restarts = 3;
  draw_intermission_frame(buffer);
  BITMAP* page = create_bitmap(640, 480);
  clear_to_color(page, 0);
  the_map.draw_background(page);
  BITMAP* overlay = datafile_bitmap(d_system, 7);
  if (overlay) masked_blit(overlay, page, 0, 0, 0, 0, 640, 480);
  FONT* f = datafile_font(d_system, 8);
  if (!f) f = font;
  int white = makecol(255, 255, 255);
  for (const intermission_line& line : intermission_lines(the_player)) {
    SCOPED_TRACE(line.text);
    int left = 640, right = -1;
    for (int y = line.y; y < line.y + text_height(f); y++)
      for (int x = 0; x < 640; x++)
        if (getpixel(buffer, x, y) != getpixel(page, x, y)) {
          EXPECT_EQ(getpixel(buffer, x, y), white);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_LE(left, right) << "nothing written in the band";
    EXPECT_NEAR((left + right) / 2, 320, 4);
    EXPECT_LE(right - left, text_length(f, line.text.c_str()));
  }
  destroy_bitmap(page);
}

TEST_F(Intermission, FrameLaysTheOverlayOverTheBackdrop) {
  draw_intermission_frame(buffer);
  BITMAP* overlay = system_picture(7);
  ASSERT_NE(overlay, nullptr);
  // Away from the text lines (which lie in the middle of the page).
  EXPECT_TRUE(sprite_drawn_at(buffer, overlay, 0, 0, 0, 100));
}

}  // namespace
