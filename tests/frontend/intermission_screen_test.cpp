// intermission_screen_test.cpp -- the statistics page: its nine lines, Enter
// without a latch, and the frame.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/intermission_screen.h"
#include "game/player/player.h"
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

TEST_F(Intermission, FrameLaysTheOverlayOverTheBackdrop) {
  if (!frontend_has_data()) GTEST_SKIP() << "data files not built";
  draw_intermission_frame(buffer);
  BITMAP* overlay = system_picture(7);
  ASSERT_NE(overlay, nullptr);
  // Away from the text lines (which lie in the middle of the page).
  EXPECT_TRUE(sprite_drawn_at(buffer, overlay, 0, 0, 0, 100));
}

}  // namespace
