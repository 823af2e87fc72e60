// Loading the data files: all seven open with the build's password, and a
// missing or damaged one ends the game with its own message; the list of
// checksums they are checked against first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/shell/datafile_check.h"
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

// Copies the staged data files and their list of checksums into a scratch
// tree, damages one the way a disk or a download does, and expects the game to
// stop with that file's message and the reason, exit status 1, before the
// library's loader (which crashes on such files) ever sees it.
enum class damage { truncated, bytes_changed, other_build, not_a_data_file };

struct broken_file_case {
  const char* file;
  const char* message;
  damage kind;
};

const char* const damage_names[] = {"truncated", "bytes_changed", "other_build", "not_a_data_file"};

struct datafile_message {
  const char* file;
  const char* message;
};

const datafile_message datafile_messages[] = {
    {"d_player.dat", "Failed to load player data."},
    {"d_tiles.dat", "Failed to load tile data."},
    {"d_build_tiles.dat", "Failed to load build tile data."},
    {"d_sounds.dat", "Failed to load sound data."},
    {"d_backgrounds.dat", "Failed to load background data."},
    {"d_system.dat", "Failed to load system data."},
    {"d_portraits.dat", "Failed to load portrait data."},
};

std::vector<broken_file_case> broken_files() {
  std::vector<broken_file_case> cases;
  for (const datafile_message& m : datafile_messages)
    for (damage d : {damage::truncated, damage::bytes_changed, damage::other_build, damage::not_a_data_file})
      cases.push_back({m.file, m.message, d});
  return cases;
}

// A scratch game tree with the staged data files and their list.
std::string copy_of_the_data() {
  std::string tree = make_temp_dir("datafiles");
  std::string copy = "mkdir -p '" + tree + "/data' && cp " LUNEWICK_STAGE_DIR "/data/d_*.dat " LUNEWICK_STAGE_DIR
                     "/data/checksums.txt '" + tree + "/data/'";
  if (std::system(copy.c_str()) != 0) ADD_FAILURE() << copy;
  return tree;
}

void damage_file(const std::string& path, damage kind) {
  std::string bytes = read_text_file(path);
  switch (kind) {
    case damage::truncated: bytes.resize(bytes.size() / 2); break;
    case damage::bytes_changed: {
      std::srand(15);
      for (int i = 0; i < 64; i++) bytes[bytes.size() / 3 + static_cast<std::size_t>(i)] ^= static_cast<char>(1 + std::rand() % 255);
      break;
    }
    case damage::other_build:  // a sound data file of this build: loads fine, holds the wrong things
      bytes = read_text_file(LUNEWICK_STAGE_DIR "/data/" + std::string(path.find("d_sounds") == std::string::npos ? "d_sounds.dat" : "d_tiles.dat"));
      break;
    case damage::not_a_data_file: bytes = "not a data file"; break;
  }
  write_text_file(path, bytes);
}

class BrokenDatafile : public ::testing::TestWithParam<broken_file_case> {};

TEST_P(BrokenDatafile, EndsTheGameWithItsMessageBeforeTheLoaderSeesIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless_allegro();
  std::string tree = copy_of_the_data();
  damage_file(tree + "/data/" + GetParam().file, GetParam().kind);
  ASSERT_EQ(chdir(tree.c_str()), 0);
  EXPECT_EXIT(
      {
        dup2(2, 1);  // without a display the message goes to standard output
        load_datafiles();
      },
      ::testing::ExitedWithCode(1),
      std::string(GetParam().message) + "\ndata/" + GetParam().file + " is damaged or from another build");
}

INSTANTIATE_TEST_SUITE_P(EachFile, BrokenDatafile, ::testing::ValuesIn(broken_files()), [](const auto& p) {
  std::string file = p.param.file;
  return file.substr(2, file.size() - 6) + "_" + damage_names[static_cast<int>(p.param.kind)];
});

// A data file changed together with its line of the list (another file of
// this build put in its place, the list made to match) passes the checksum
// check; the objects the game takes from it are checked before any is used,
// and the game ends with that file's message and the object at fault.
struct swapped_file_case {
  const char* file;
  const char* put_there;
  const char* message;
};

void list_as_it_is(const std::string& tree, const std::string& name) {
  std::string bytes = read_text_file(tree + "/data/" + name);
  char line[128];
  std::snprintf(line, sizeof line, "%s %zu %08x\n", name.c_str(), bytes.size(),
                static_cast<unsigned>(datafile_check::crc32(bytes.data(), bytes.size())));
  std::string list = read_text_file(tree + "/data/checksums.txt");
  std::size_t at = list.find("\n" + name + " ");
  ASSERT_NE(at, std::string::npos);
  at++;
  list.replace(at, list.find('\n', at) + 1 - at, line);
  write_text_file(tree + "/data/checksums.txt", list);
}

TEST(DatafileObjects, AFileListedWithItsChecksumYetHoldingOtherObjectsIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless_allegro();
  const swapped_file_case cases[] = {
      {"d_player.dat", "d_portraits.dat", "Failed to load player data.\ndata/d_player.dat: object 0 is 96 x 96, not 32 x 32."},
      {"d_tiles.dat", "d_sounds.dat", "Failed to load tile data.\ndata/d_tiles.dat: object 0 is not a bitmap."},
      {"d_build_tiles.dat", "d_system.dat", "Failed to load build tile data.\ndata/d_build_tiles.dat: object 0 is 640 x 10, not 32 x 32."},
      {"d_sounds.dat", "d_player.dat", "Failed to load sound data.\ndata/d_sounds.dat: object 0 is not a sample."},
      {"d_backgrounds.dat", "d_tiles.dat", "Failed to load background data.\ndata/d_backgrounds.dat: object 0 is 32 x 32, not 640 x 480."},
      {"d_system.dat", "d_backgrounds.dat", "Failed to load system data.\ndata/d_system.dat: object 3 is not a font."},
      {"d_portraits.dat", "d_sounds.dat", "Failed to load portrait data.\ndata/d_portraits.dat: object 0 is not a bitmap."},
  };
  for (const swapped_file_case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string tree = copy_of_the_data();
    write_text_file(tree + "/data/" + c.file, read_text_file(tree + "/data/" + c.put_there));
    list_as_it_is(tree, c.file);
    ASSERT_EQ(chdir(tree.c_str()), 0);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          load_datafiles();
        },
        ::testing::ExitedWithCode(1), c.message);
  }
}

TEST(DatafileList, AMissingOrDamagedListStopsTheGameBeforeAnyLoad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  headless_allegro();
  for (const char* list : std::vector<const char*>{"", "garbage\n", nullptr}) {
    SCOPED_TRACE(list ? list : "no list");
    std::string tree = copy_of_the_data();
    if (list) write_text_file(tree + "/data/checksums.txt", list);
    else std::remove((tree + "/data/checksums.txt").c_str());
    ASSERT_EQ(chdir(tree.c_str()), 0);
    // An empty or unreadable list lists nothing, so the first file is refused.
    EXPECT_EXIT(
        {
          dup2(2, 1);
          load_datafiles();
        },
        ::testing::ExitedWithCode(1), "Failed to load player data.\ndata/(checksums.txt is missing|d_player.dat is damaged)");
  }
}

TEST(DatafileList, ReadsEntriesAndSkipsWhatIsNotOne) {
  std::vector<datafile_check::entry> list = datafile_check::parse_list(
      "# comment\n\nd_a.dat 10 0000abcd\nd_b.dat 7 FFFFFFFF\r\nd_c.dat x 00000000\nd_d.dat 1 123\n"
      "d_e.dat 1 00000000 extra\nd_f.dat -1 00000000\n   d_g.dat   3   00000001  \n");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "d_a.dat");
  EXPECT_EQ(list[0].size, 10);
  EXPECT_EQ(list[0].crc, 0xabcdu);
  EXPECT_EQ(list[1].crc, 0xFFFFFFFFu);
  EXPECT_EQ(list[2].name, "d_g.dat");
}

TEST(DatafileList, ChecksumIsTheUsualCrc32) {
  EXPECT_EQ(datafile_check::crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(datafile_check::crc32("", 0), 0u);
  std::uint32_t part = datafile_check::crc32("12345", 5);
  EXPECT_EQ(datafile_check::crc32("6789", 4, part), 0xCBF43926u);
}

TEST(DatafileList, TheStagedFilesMatchTheirList) {
  std::vector<datafile_check::entry> list;
  ASSERT_TRUE(datafile_check::read_list(LUNEWICK_STAGE_DIR "/data/checksums.txt", list));
  // The songs and patches.dat are listed too (tests/shell/music_test.cpp).
  std::size_t data_files = 0;
  for (const datafile_check::entry& e : list) {
    if (e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".dat") != 0 || e.name == "patches.dat") continue;
    data_files++;
    EXPECT_EQ(datafile_check::check(list, (LUNEWICK_STAGE_DIR "/data/" + e.name).c_str()), "") << e.name;
  }
  EXPECT_EQ(data_files, 8u);  // the game's seven and the editor's own
  std::string dir = make_temp_dir("datafile");
  mkdir((dir + "/d_tiles.dat").c_str(), 0755);
  EXPECT_NE(datafile_check::check(list, (dir + "/d_tiles.dat").c_str()).find("not a regular file"), std::string::npos);
  EXPECT_NE(datafile_check::check(list, (dir + "/d_player.dat").c_str()).find("is missing"), std::string::npos);
  EXPECT_NE(datafile_check::check(list, (dir + "/d_other.dat").c_str()).find("not in data/checksums.txt"), std::string::npos);
}

}  // namespace
