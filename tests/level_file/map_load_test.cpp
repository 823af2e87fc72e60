// Loading a level into the game's map: placement of the hero and the exit,
// restarting, and the fatal end for a missing file.
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Runs each test on the global the_map and the_player, with loader_directory pointed at a
// temporary directory that save() fills. These globals outlive a test, so restarts is zeroed
// before it and loader_directory restored after it.
class MapLoad : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override {
    headless_datafiles();
    // The slash matters because file names are appended to dir as they are.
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

// Tiles are 32 pixels wide and high: the fresh level's exit (19, 14) becomes 19 * 32 = 608 and 14
// * 32 = 448, and the hero at tile (2, 3) stands at 64, 96.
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
  // The argument is the map's own field, which this load replaces with "end", so the name must be
  // used or copied before that happens. Unlike a restart, a load clears the scroll and leaves the
  // restart count alone.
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
  // One past the last tile, taken from the loaded data so the case holds whatever number of tiles
  // there is.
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
  // EXPECT_EXIT matches the child's standard error only, so standard output is sent there first
  // and the message is seen on either stream.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        the_map.load_map("nowhere.map");
      },
      ::testing::ExitedWithCode(1), "Could Not load map!\n.*nowhere.map");
}

// Files the game cannot play end it like a missing one, with the reason.
struct unplayable_case {
  const char* name;
  const char* text;  // nullptr: a directory of that name
  // Becomes part of a regular expression, so characters special there would need escaping.
  const char* reason;
};

// The names_only case holds the full header of three names and seven numbers but no cell. In the
// text case three lines pass as names, and "really" stops the reading at the first number.
const unplayable_case unplayable_cases[] = {
    {"empty", "", "no cell of the level could be read"},
    {"names_only", "Name\nx.map\nend\n0\n0\n19\n14\n0\n0\n0\n", "no cell of the level could be read"},
    {"text", "this is not\na level\nat all\nreally\n", "no cell of the level could be read"},
    {"directory", nullptr, "not a regular file"},
};

class UnplayableMap : public MapLoad, public ::testing::WithParamInterface<unplayable_case> {};

TEST_P(UnplayableMap, EndsTheGameNamingThePathAndTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const unplayable_case& c = GetParam();
  if (c.text) write_text_file(dir + "bad.map", c.text);
  else mkdir((dir + "bad.map").c_str(), 0755);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        the_map.load_map("bad.map");
      },
      ::testing::ExitedWithCode(1), std::string("Could Not load map!\n.*bad.map\n\\(") + c.reason + "\\)");
}

// The case's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, UnplayableMap, ::testing::ValuesIn(unplayable_cases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MapLoad, ALevelHoldingOneCellIsPlayed) {
  // One number more than names_only: the 5 is the block code of cell (0, 0), and even without its
  // back layer code the file counts as playable.
  write_text_file(dir + "one.map", "One\none.map\nend\n0\n0\n19\n14\n0\n0\n0\n5\n");
  the_map.load_map("one.map");
  EXPECT_EQ(the_map.block_layer[0][0], 5);
  EXPECT_EQ(the_map.block_layer[0][1], -1);
}

// Line 2 names the level; a changed or damaged one must not send a restart or
// a fall to another file.
TEST_F(MapLoad, RestartAndFallReloadTheFileThatWasOpened) {
  level_file::level renamed = simple("other.map", "end");
  renamed.block_layer[5][5] = 1;
  save("a.map", renamed);
  level_file::level other = simple("other.map", "end");
  // Each file has a block the other lacks, so cells (5, 5) and (9, 9) tell which one was read.
  other.block_layer[9][9] = 2;
  save("other.map", other);
  the_map.load_map("a.map");
  EXPECT_STREQ(the_map.file_name, "other.map");  // as recorded, for saves and the screen
  // Cleared so that the 1 seen later can only come from reading the file again.
  the_map.block_layer[5][5] = -1;
  the_map.restart();
  EXPECT_EQ(the_map.block_layer[5][5], 1);
  EXPECT_EQ(the_map.block_layer[9][9], -1);
  EXPECT_STREQ(the_map.file_name, "other.map");
  the_map.block_layer[5][5] = -1;
  the_map.reload();  // what a fall out of the level does
  EXPECT_EQ(the_map.block_layer[5][5], 1);
  EXPECT_EQ(the_map.block_layer[9][9], -1);
}

TEST_F(MapLoad, AReloadUsesTheDirectoryTheLevelCameFrom) {
  save("a.map", simple("a.map", "end"));
  the_map.load_map("a.map");
  // A reload that looked in this directory would find no file and end the game, so reaching the
  // check below already shows that it did not.
  std::snprintf(loader_directory, sizeof loader_directory, "%s", "/nowhere/");
  the_map.reload();
  EXPECT_EQ(the_map.block_layer[2][4], 0);
}

TEST_F(MapLoad, FlushEmptiesTheLevelButKeepsTheNames) {
  save("a.map", simple("a.map", "end"));
  the_map.load_map("a.map");
  the_map.flush();
  EXPECT_EQ(the_map.block_layer[2][4], -1);
  // Back to a tile number, 19, not the 608 pixels a load leaves here.
  EXPECT_EQ(the_map.exit_x, 19);
  EXPECT_EQ(the_map.background, 1);
  EXPECT_EQ(the_map.x_velocity, 1);
  EXPECT_STREQ(the_map.map_name, "Simple");
}

}  // namespace
