// The .map level file: exact layout written, lenient reading, and repair of
// every value a damaged or hand-edited file could carry.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "game/world/level_file.h"
#include "tests/support/headless.h"

namespace {

using level_file::level;

// A small level with something in every field.
level sample_level() {
  level lv;
  lv.map_name = "Two Doors";
  lv.file_name = "two.map";
  lv.next_map = "end";
  lv.start_x = 1;
  lv.start_y = 2;
  lv.exit_x = 18;
  lv.exit_y = 3;
  lv.background = 2;
  lv.x_velocity = 0;
  lv.y_velocity = -1;
  lv.block_layer[0][14] = 3;
  lv.block_layer[5][7] = level_file::crumbling_block;
  lv.trans_layer[19][0] = 4;
  lv.teleports.push_back({1, 1, 2, 2});
  lv.teleports.push_back({3, 4, 5, 6});
  return lv;
}

std::string written(const level& lv) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  level_file::write(f, lv);
  // open_memstream settles data and size when the stream is closed, so the text is copied only
  // after this; the buffer is the caller's to free.
  std::fclose(f);
  std::string text(data, size);
  std::free(data);
  return text;
}

level read_text(const std::string& text, std::vector<std::string>* notes = nullptr) {
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  level lv;
  auto n = level_file::read(f, lv);
  std::fclose(f);
  if (notes) *notes = n;
  return lv;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The names are compared one by one; everything else goes through the writer, so cells, positions
// and teleports count as equal when they give the same text.
void expect_same(const level& a, const level& b) {
  EXPECT_EQ(a.map_name, b.map_name);
  EXPECT_EQ(a.file_name, b.file_name);
  EXPECT_EQ(a.next_map, b.next_map);
  EXPECT_EQ(written(a), written(b));
}

// Three names, seven numbers, two lines for each of 20 x 15 cells and the teleport count: 3 + 7 +
// 600 + 1 = 611. The cells therefore start at index 10 and the count sits at index 610.
TEST(LevelFileWrite, EmptyLevelIs611LinesEachEndedByALineFeed) {
  level lv;
  std::string text = written(lv);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 611);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  auto lines = lines_of(text);
  EXPECT_EQ(lines[3], "0");    // start x
  EXPECT_EQ(lines[5], "19");   // exit x
  EXPECT_EQ(lines[6], "14");   // exit y
  EXPECT_EQ(lines[610], "0");  // no teleports
}

TEST(LevelFileWrite, CellsGoColumnByColumnAndTeleportsFollowTheirCount) {
  auto lines = lines_of(written(sample_level()));
  ASSERT_EQ(lines.size(), 611u + 8u);
  // cell (x, y) is at line 11 + 2 * (x * 15 + y), counting from 1
  EXPECT_EQ(lines[10 + 2 * (0 * 15 + 14)], "3");
  // Cell (5, 7) is number 5 * 15 + 7 = 82, so its block code is at index 10 + 164 = 174; the back
  // layer's code follows one line later, hence the + 1 below.
  EXPECT_EQ(lines[10 + 2 * (5 * 15 + 7)], "-9");
  EXPECT_EQ(lines[10 + 2 * (19 * 15 + 0) + 1], "4");
  EXPECT_EQ(lines[610], "2");
  EXPECT_EQ(lines[611], "1");
  EXPECT_EQ(lines[618], "6");
}

TEST(LevelFileRead, WhatWasWrittenReadsBackTheSame) {
  level lv = sample_level();
  expect_same(read_text(written(lv)), lv);
}

TEST(LevelFileRead, NumbersBrokenOverLinesDifferentlyReadTheSame) {
  std::string text = written(sample_level());
  auto lines = lines_of(text);
  std::string spaced = lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n";
  for (size_t i = 3; i < lines.size(); i++) spaced += lines[i] + (i % 7 == 0 ? "\n" : (i % 3 ? " " : "\t  "));
  expect_same(read_text(spaced), sample_level());
}

TEST(LevelFileRead, EarlyEndKeepsWhatWasNotRead) {
  std::string text = written(sample_level());
  auto lines = lines_of(text);
  std::string cut;
  // Ten header lines and 75 cells of two lines each; 75 is five columns of 15, so columns 0 to 4
  // are read and cell (5, 7) keeps the -1 of a fresh level instead of -9.
  for (size_t i = 0; i < 10 + 2 * 75; i++) cut += lines[i] + "\n";  // stops before cell (5, 0)
  level lv = read_text(cut);
  EXPECT_EQ(lv.block_layer[0][14], 3);
  EXPECT_EQ(lv.block_layer[5][7], -1);
  EXPECT_TRUE(lv.teleports.empty());
}

TEST(LevelFileRead, AnythingButANumberStopsTheReading) {
  level lv = read_text("A\nb.map\nend\n4\n5\nsix\n7\n");
  EXPECT_EQ(lv.start_x, 4);
  EXPECT_EQ(lv.start_y, 5);
  EXPECT_EQ(lv.exit_x, 19);  // as a fresh level
  EXPECT_EQ(lv.exit_y, 14);
}

TEST(LevelFileRead, AnnouncedTeleportsNotReadStayZero) {
  std::string text = written(level());
  text.resize(text.size() - 2);  // drop the final "0\n"
  // Two teleports are announced but three numbers follow, enough for in_x, in_y and out_x of the
  // first. The list keeps its announced length, with zeros for the rest.
  text += "2\n7\n8\n9\n";
  level lv = read_text(text);
  ASSERT_EQ(lv.teleports.size(), 2u);
  EXPECT_EQ(lv.teleports[0].in_x, 7);
  EXPECT_EQ(lv.teleports[0].out_x, 9);
  EXPECT_EQ(lv.teleports[0].out_y, 0);
  EXPECT_EQ(lv.teleports[1].in_x, 0);
}

// Damaged files: each must read without harm and be cut or noted.
struct damaged_case {
  const char* name;
  std::string text;
  size_t teleports;
  size_t min_notes;
};

std::string tail_with(const std::string& teleport_part) {
  std::string text = written(level());
  text.resize(text.size() - 2);
  return text + teleport_part;
}

std::string binary_noise() {
  static const char noise[] = "\x01\x02\xff\n\x00\x7f\n\n-\n--3\n";
  // The noise holds a zero byte, at which a string built from the pointer alone would stop; the
  // length keeps all of it, and the - 1 leaves out the closing terminator.
  return std::string(noise, sizeof noise - 1);
}

TEST(LevelFileRead, DamagedInputIsCutShort) {
  // An announced count must not decide the memory used: 2000000000 comes back as 300 entries with
  // a note. A negative count, or one too big for an int, gives no teleports at all.
  const damaged_case cases[] = {
      {"huge_teleport_count", tail_with("2000000000\n1\n1\n2\n2\n"), 300, 1},
      {"negative_teleport_count", tail_with("-5\n1\n1\n2\n2\n"), 0, 0},
      {"number_too_big_for_an_int", tail_with("99999999999999999999\n"), 0, 0},
      {"empty_file", "", 0, 0},
      {"only_a_name", "Name without line feed", 0, 0},
      {"binary_noise", binary_noise(), 0, 0},
  };
  for (const damaged_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> notes;
    level lv = read_text(c.text, &notes);
    EXPECT_EQ(lv.teleports.size(), c.teleports);
    EXPECT_GE(notes.size(), c.min_notes);
  }
}

TEST(LevelFileRead, LongLinesAreCutToTheirFieldsAndTheRestStillReads) {
  std::string long_name(400, 'n');
  std::string text = written(sample_level());
  // Drops the sample's first two lines, so the long names are followed directly by "end". If the
  // tail of a cut line were left unread, it would turn up as the next name.
  text = long_name + "\n" + std::string(300, 'f') + "\n" + text.substr(text.find('\n') + 1 + std::string("two.map\n").size());
  std::vector<std::string> notes;
  level lv = read_text(text, &notes);
  EXPECT_EQ(lv.map_name, std::string(31, 'n'));
  EXPECT_EQ(lv.file_name, std::string(255, 'f'));
  EXPECT_EQ(lv.next_map, "end");
  EXPECT_EQ(lv.block_layer[5][7], -9);
  EXPECT_EQ(notes.size(), 2u);
}

TEST(LevelFileRead, CarriageReturnsBeforeLineFeedsAreDropped) {
  level lv = read_text("Name\r\nnext.map\r\nend\r\n1\r\n2\r\n");
  EXPECT_EQ(lv.map_name, "Name");
  EXPECT_EQ(lv.file_name, "next.map");
  EXPECT_EQ(lv.next_map, "end");
  EXPECT_EQ(lv.start_y, 2);
}

// Repairs: the values a hand-edited file can carry that the game would use as
// indices or positions.
struct repair_case {
  const char* name;
  void (*damage)(level&);
  void (*check)(const level&);
};

// With these counts 48 is the first tile code and 7 the first background past the end, which the
// cases below use as boundary values.
const level_file::picture_counts counts{48, 7};

// Positions and scroll speeds are clamped to the nearest limit, 25 becoming 19 and 2147483647
// becoming 639, while a bad cell code turns into -1 and a bad background into 0. A teleport with
// either end off the grid is dropped whole.
const repair_case repair_cases[] = {
    {"start_off_grid", [](level& l) { l.start_x = 25; l.start_y = -3; },
     [](const level& l) { EXPECT_EQ(l.start_x, 19); EXPECT_EQ(l.start_y, 0); }},
    {"exit_off_grid", [](level& l) { l.exit_x = -1; l.exit_y = 100000; },
     [](const level& l) { EXPECT_EQ(l.exit_x, 0); EXPECT_EQ(l.exit_y, 14); }},
    {"wall_beyond_the_pictures", [](level& l) { l.block_layer[3][3] = 48; },
     [](const level& l) { EXPECT_EQ(l.block_layer[3][3], -1); }},
    {"code_below_the_specials", [](level& l) { l.block_layer[3][3] = -12; },
     [](const level& l) { EXPECT_EQ(l.block_layer[3][3], -1); }},
    {"special_code_in_back_layer", [](level& l) { l.trans_layer[2][2] = -5; },
     [](const level& l) { EXPECT_EQ(l.trans_layer[2][2], -1); }},
    {"back_layer_beyond_the_pictures", [](level& l) { l.trans_layer[2][2] = 1000; },
     [](const level& l) { EXPECT_EQ(l.trans_layer[2][2], -1); }},
    {"background_beyond_the_pictures", [](level& l) { l.background = 7; },
     [](const level& l) { EXPECT_EQ(l.background, 0); }},
    {"negative_background", [](level& l) { l.background = -1; },
     [](const level& l) { EXPECT_EQ(l.background, 0); }},
    {"huge_scroll", [](level& l) { l.x_velocity = 2147483647; l.y_velocity = -2147483647; },
     [](const level& l) { EXPECT_EQ(l.x_velocity, 639); EXPECT_EQ(l.y_velocity, -639); }},
    {"teleport_off_grid", [](level& l) { l.teleports = {{1, 1, 20, 1}, {2, 2, 3, 3}, {-1, 0, 3, 3}}; },
     [](const level& l) { ASSERT_EQ(l.teleports.size(), 1u); EXPECT_EQ(l.teleports[0].in_x, 2); }},
};

TEST(LevelFileRepair, EveryUnsafeValueIsBroughtIntoRangeAndNoted) {
  for (const repair_case& c : repair_cases) {
    SCOPED_TRACE(c.name);
    // A fresh sample for each case keeps damages from adding up; as it needs no repair itself, a
    // note can only come from the damage.
    level lv = sample_level();
    c.damage(lv);
    auto notes = level_file::repair(lv, counts);
    c.check(lv);
    EXPECT_FALSE(notes.empty());
  }
}

TEST(LevelFileRepair, TheStarsNeedNoPicture) {
  level lv = sample_level();
  lv.background = 0;
  // Background 0 is accepted even with no background picture at all, though a count of 0 leaves no
  // valid picture index.
  EXPECT_TRUE(level_file::repair(lv, level_file::picture_counts{48, 0}).empty());
  EXPECT_EQ(lv.background, 0);
}

TEST(LevelFileRepair, ASoundLevelIsLeftAlone) {
  level lv = sample_level();
  EXPECT_TRUE(level_file::repair(lv, counts).empty());
  expect_same(lv, sample_level());
}

}  // namespace
