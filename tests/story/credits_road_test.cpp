// credits_road_test.cpp -- the road after the last level of a set, through the
// game's own tick: a one-step fixture level walked to its exit, the
// statistics page, the ending, the credits level playing its recording
// beside the list, the hero's vanishing and the title menu.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/do_logic.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/story/story_support.h"

namespace {

struct road_seen {
  int intermissions = 0;
  int endings = 0;
  int titles = 0;
  int credits_active_at_ending = 0;  // the credits must not have started yet
  std::string map_at_ending;
} seen;

void stand_in_intermission() { seen.intermissions++; }
void stand_in_ending() {
  seen.endings++;
  seen.credits_active_at_ending = credits_active;
  seen.map_at_ending = the_map.file_name;
}
void stand_in_title() { seen.titles++; }
void nothing() {}

class CreditsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    story_headless();
    the_map.initialize();
    the_player = player();
    the_player.init_sprites();
    initialize_building_blocks();
    saved = the_player_screens;
    the_player_screens = {nothing, stand_in_intermission, stand_in_title, nothing, stand_in_ending, start_credits};
    seen = road_seen();
    std::snprintf(saved_directory, sizeof saved_directory, "%s", loader_directory);
    // The set's last level: the exit one step right of the start.
    std::string dir = make_temp_dir("road") + "/";
    level_file::level lv;
    lv.map_name = "The Last Step";
    lv.file_name = "last.map";
    lv.next_map = "end";
    lv.start_x = 2;
    lv.start_y = 13;
    lv.exit_x = 3;
    lv.exit_y = 13;
    for (int x = 0; x < level_file::columns; x++) lv.block_layer[x][14] = 0;
    write_level_file(dir + "last.map", lv);
    std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
    the_map.load_map("last.map");
    game_in_progress = -1;
    key_esc_down = 0;
  }
  void TearDown() override {
    release_all_keys();
    credits_active = 0;
    credits_done = 0;
    credits_y_pos = credits_start_y;
    do_play_script = 0;
    the_player_screens = saved;
    std::snprintf(loader_directory, sizeof loader_directory, "%s", saved_directory);
  }

  player_screens saved{};
  char saved_directory[256] = "";
};

TEST_F(CreditsRoad, FromTheLastExitThroughTheEndingAndTheCreditsToTheTitleMenu) {
  key[the_player.key_right] = 1;
  int ticks = 0;
  while (!seen.endings && ticks < 400) {
    do_logic();
    ticks++;
  }
  key[the_player.key_right] = 0;
  ASSERT_EQ(seen.endings, 1) << "the exit was never taken";
  EXPECT_EQ(seen.intermissions, 1);
  EXPECT_FALSE(seen.credits_active_at_ending);
  EXPECT_EQ(seen.map_at_ending, "last.map");
  EXPECT_EQ(seen.titles, 0);

  // The ending is over: the credits level plays itself beside the list.
  EXPECT_STREQ(the_map.file_name, credits_name);
  EXPECT_STREQ(loader_directory, credits_location);
  EXPECT_TRUE(credits_active);
  ASSERT_TRUE(do_play_script);
  EXPECT_EQ(credits_y_pos, 599);  // the credits' own step ran in the same tick
  EXPECT_GT(play_script_time, 2000) << "the hero should act for most of the list";

  // The playback clock stands still while a door carries the hero, so the
  // recording's end is watched for rather than computed.
  int credits_ticks = 0, rightmost = 0, recording_over_at = 0;
  while (!seen.titles && credits_ticks < 6000) {
    if (credits_ticks == 1000) key[KEY_ESC] = 1;  // Escape does nothing while the credits roll
    if (credits_ticks == 1005) key[KEY_ESC] = 0;
    do_logic();
    credits_ticks++;
    if (!do_play_script && !recording_over_at) recording_over_at = credits_ticks;
    if (credits_active) rightmost = std::max(rightmost, the_player.x + 31);
    if (credits_ticks < 2800) {
      ASSERT_EQ(credits_y_pos, 599 - credits_ticks);
    }
  }
  ASSERT_EQ(seen.titles, 1) << "the credits never ended";
  EXPECT_LT(rightmost, 320) << "the hero left the left half of the screen";
  // The list and the recording both over, then the 42 ticks of vanishing.
  ASSERT_GT(recording_over_at, 0);
  int longer = std::max(2799, recording_over_at);
  EXPECT_GE(credits_ticks, longer + 42);
  EXPECT_LE(credits_ticks, longer + 44);
  EXPECT_FALSE(game_in_progress);
  EXPECT_FALSE(credits_active);
  EXPECT_FALSE(credits_done);
  EXPECT_EQ(credits_y_pos, 600);
  EXPECT_EQ(credits_x_pos, 325);
  EXPECT_FALSE(do_play_script);
}

}  // namespace
