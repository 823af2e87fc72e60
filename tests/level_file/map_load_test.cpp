// Loading a level into the game's map: placement of the hero and the exit,
// restarting, and the fatal end for a missing file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

namespace {

class MapLoad : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    headless_datafiles();
    dir = make_temp_dir("maps") + "/";
    std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
    the_player.restarts = 0;
  }
  void TearDown() override { std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy); }

  void save(const std::string& name, const level_file::level& lv) {
    write_level_file(dir + name, lv);
  }

  level_file::level simple(const char* file, const char* next) {
    level_file::level lv;
    lv.map_name = "Simple";
    lv.file_name = file;
    lv.next_map = next;
    lv.start_x = 2;
    lv.start_y = 3;
    lv.block_layer[2][4] = 0;
    return lv;
  }
};

TEST_F(MapLoad, ExitBecomesAPixelPositionWhileStartStaysInTiles) {
  save("a.map", simple("a.map", "end"));
  the_map.load_map("a.map");
  EXPECT_EQ(the_map.exit_x, 608);
  EXPECT_EQ(the_map.exit_y, 448);
  EXPECT_EQ(the_map.start_x, 2);
  EXPECT_EQ(the_map.start_y, 3);
  EXPECT_EQ(the_player.x, 64);
  EXPECT_EQ(the_player.y, 96);
  EXPECT_STREQ(the_map.next_map, "end");
  EXPECT_EQ(the_map.block_layer[2][4], 0);
  EXPECT_EQ(the_map.block_layer[2][5], -1);
}

TEST_F(MapLoad, RestartKeepsTheBackgroundScrollAndCountsOneRestart) {
  save("a.map", simple("a.map", "b.map"));
  save("b.map", simple("b.map", "end"));
  the_map.load_map("a.map");
  the_map.bg_scroll = 123;
  the_map.block_layer[0][0] = -3;  // a block the hero built
  the_map.restart();
  EXPECT_EQ(the_map.bg_scroll, 123);
  EXPECT_EQ(the_map.block_layer[0][0], -1);
  EXPECT_EQ(the_player.restarts, 1);
  the_map.load_map(the_map.next_map);
  EXPECT_EQ(the_map.bg_scroll, 0);
  EXPECT_STREQ(the_map.file_name, "b.map");
  EXPECT_EQ(the_player.restarts, 1);
}

TEST_F(MapLoad, LoadingEmptiesTheTeleportsOfThePreviousLevel) {
  level_file::level with = simple("t.map", "end");
  with.teleports = {{1, 1, 5, 5}, {6, 6, 7, 7}};
  save("t.map", with);
  save("a.map", simple("a.map", "end"));
  the_map.load_map("t.map");
  EXPECT_EQ(the_map.teleport_count, 2);
  ASSERT_EQ(the_map.teleports.size(), 2u);
  EXPECT_EQ(the_map.teleports[1].out_y, 7);
  the_map.load_map("a.map");
  EXPECT_EQ(the_map.teleport_count, 0);
  EXPECT_TRUE(the_map.teleports.empty());
}

TEST_F(MapLoad, DamagedValuesArriveRepaired) {
  level_file::level bad = simple("bad.map", "end");
  bad.block_layer[0][0] = datafile_count(d_tiles);
  bad.trans_layer[1][1] = -7;
  bad.background = datafile_count(d_backgrounds) + 5;
  bad.start_x = 40;
  bad.teleports = {{0, 0, 30, 30}};
  bad.map_name = std::string(60, 'x');
  save("bad.map", bad);
  the_map.load_map("bad.map");
  EXPECT_EQ(the_map.block_layer[0][0], -1);
  EXPECT_EQ(the_map.trans_layer[1][1], -1);
  EXPECT_EQ(the_map.background, 0);
  EXPECT_EQ(the_map.start_x, 19);
  EXPECT_EQ(the_map.teleport_count, 0);
  EXPECT_EQ(std::strlen(the_map.map_name), 31u);
}

TEST_F(MapLoad, AMissingFileEndsTheGameNamingThePath) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        the_map.load_map("nowhere.map");
      },
      ::testing::ExitedWithCode(1), "Could Not load map!\n.*nowhere.map");
}

TEST_F(MapLoad, FlushEmptiesTheLevelButKeepsTheNames) {
  save("a.map", simple("a.map", "end"));
  the_map.load_map("a.map");
  the_map.flush();
  EXPECT_EQ(the_map.block_layer[2][4], -1);
  EXPECT_EQ(the_map.exit_x, 19);
  EXPECT_EQ(the_map.background, 1);
  EXPECT_EQ(the_map.x_velocity, 1);
  EXPECT_STREQ(the_map.map_name, "Simple");
}

}  // namespace
