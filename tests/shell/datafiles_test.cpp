// Loading the data files: all seven open with the build's password, and a
// missing or damaged one ends the game with its own message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/shell/datafiles.h"
#include "tests/support/headless.h"

namespace {

TEST(Datafiles, AllSevenLoadAndHoldTheirObjects) {
  headless_datafiles();
  DATAFILE* files[] = {d_player, d_tiles, d_build_tiles, d_sounds, d_backgrounds, d_system, d_portraits};
  for (DATAFILE* d : files) ASSERT_NE(d, nullptr);
  EXPECT_EQ(datafile_count(d_player), 22);
  EXPECT_GE(datafile_count(d_build_tiles), 19);
  EXPECT_EQ(datafile_count(d_sounds), 7);
  EXPECT_GE(datafile_count(d_system), 43);
}

TEST(Datafiles, ObjectLookupRefusesBadIndicesAndWrongTypes) {
  headless_datafiles();
  int n = datafile_count(d_tiles);
  EXPECT_NE(datafile_bitmap(d_tiles, 0), nullptr);
  EXPECT_NE(datafile_bitmap(d_tiles, n - 1), nullptr);
  EXPECT_EQ(datafile_bitmap(d_tiles, n), nullptr);  // the hidden info object, or the end
  EXPECT_EQ(datafile_bitmap(d_tiles, -1), nullptr);
  EXPECT_EQ(datafile_bitmap(d_sounds, 0), nullptr);  // a sample is no bitmap
  EXPECT_NE(datafile_sample(d_sounds, 0), nullptr);
  EXPECT_EQ(datafile_count(nullptr), 0);
}

// Copies the staged data files into a scratch tree, breaks one, and expects
// the game to stop with that file's message and exit status 1.
struct broken_file_case {
  const char* file;
  const char* message;
};

const broken_file_case broken_files[] = {
    {"d_player.dat", "Failed to load player data."},
    {"d_tiles.dat", "Failed to load tile data."},
    {"d_build_tiles.dat", "Failed to load build tile data."},
    {"d_sounds.dat", "Failed to load sound data."},
    {"d_backgrounds.dat", "Failed to load background data."},
    {"d_system.dat", "Failed to load system data."},
    {"d_portraits.dat", "Failed to load portrait data."},
};

class BrokenDatafile : public ::testing::TestWithParam<broken_file_case> {};

TEST_P(BrokenDatafile, EndsTheGameWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless_allegro();
  std::string tree = make_temp_dir("datafiles");
  std::string copy = "mkdir -p '" + tree + "/data' && cp " LUNEWICK_STAGE_DIR "/data/d_*.dat '" + tree + "/data/'";
  ASSERT_EQ(std::system(copy.c_str()), 0);
  write_text_file(tree + "/data/" + GetParam().file, "not a data file");
  ASSERT_EQ(chdir(tree.c_str()), 0);
  EXPECT_EXIT(
      {
        dup2(2, 1);  // without a display the message goes to standard output
        load_datafiles();
      },
      ::testing::ExitedWithCode(1), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(EachFile, BrokenDatafile, ::testing::ValuesIn(broken_files),
                         [](const auto& p) { return std::to_string(p.index); });

}  // namespace
