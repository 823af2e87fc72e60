// The .lwm recording file: the exact layout read and written, and every kind
// of damage refused or repaired without a value reaching an index unchecked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/atomic_file.h"
#include "game/story/recording_file.h"
#include "tests/support/base.h"

namespace {

using recording_file::recording;

// A recording of `ticks` ticks as the game writes it, line by line, with the
// hero at (64, 96) facing left and ducking; tick t holds right when t is odd,
// build on tick 0; cell (c, r) holds (c + r) % 3 - 1.
std::vector<std::string> layout(int ticks) {
  // The nine header lines in file order: directory, map file, tick count, then the hero's facing,
  // x, y, falling, ducking and looking up. Later tests replace lines by position, so the order
  // here decides what each of their line numbers hits.
  std::vector<std::string> l = {"data/levels/tutorial/", "lesson2.map", std::to_string(ticks), "1", "64", "96",
                                "0", "-1", "0"};
  for (int t = 0; t < ticks; t++)
    for (int k = 0; k < 5; k++) l.push_back((k == 3 && t % 2) || (k == 4 && t == 0) ? "-1" : "0");
  // Tiles go column by column, 15 rows for each of 20 columns, 300 lines in all. The formula
  // yields only -1, 0 and 1, codes that a repair with four tiles leaves alone.
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) l.push_back(std::to_string((c + r) % 3 - 1));
  return l;
}

// Ends the last line with a newline too, which the byte-for-byte comparisons with written files
// depend on.
std::string text_of(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

bool read_text(const std::string& text, recording& out, std::string& error, std::vector<std::string>& notes) {
  return recording_file::read(text, out, error, notes);
}

// The store holds 5000 ticks: a recording of exactly that many is read whole,
// from the file as from its text (5001 is refused, with the damages below).
TEST(RecordingFile, AFullRecordingOfTheStoresCapacityIsRead) {
  const std::string text = text_of(layout(recording_file::capacity));
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(read_text(text, rec, error, notes)) << error;
  ASSERT_EQ(rec.ticks.size(), static_cast<std::size_t>(recording_file::capacity));
  // The last tick is number 4999, which is odd, so it holds right and nothing else.
  EXPECT_EQ(rec.ticks.back(), (recording_file::key_states{0, 0, 0, -1, 0}));
  EXPECT_EQ(rec.tiles[19][14], (19 + 14) % 3 - 1);
  // The same text goes through a file as well, so a size limit in read_file below that of a full
  // recording would show here.
  std::string path = make_temp_dir("full-recording") + "/full.lwm";
  write_text_file(path, text);
  recording from_file;
  ASSERT_TRUE(recording_file::read_file(path.c_str(), from_file, error, notes)) << error;
  EXPECT_EQ(from_file.ticks.size(), static_cast<std::size_t>(recording_file::capacity));
}

TEST(RecordingFile, ReadsTheExactLayout) {
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(read_text(text_of(layout(3)), rec, error, notes)) << error;
  // An undamaged layout must produce no notes, since a note stands for something cut, ignored or
  // repaired.
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(rec.directory, "data/levels/tutorial/");
  EXPECT_EQ(rec.map_file, "lesson2.map");
  // Asserted rather than expected, because the checks below index into the ticks.
  ASSERT_EQ(rec.ticks.size(), 3u);
  EXPECT_EQ(rec.hero.facing_left, 1);
  EXPECT_EQ(rec.hero.x, 64);
  EXPECT_EQ(rec.hero.y, 96);
  EXPECT_EQ(rec.hero.falling, 0);
  EXPECT_EQ(rec.hero.ducking, -1);
  EXPECT_EQ(rec.hero.looking_up, 0);
  EXPECT_EQ(rec.ticks[0], (recording_file::key_states{0, 0, 0, 0, -1}));
  EXPECT_EQ(rec.ticks[1], (recording_file::key_states{0, 0, 0, -1, 0}));
  EXPECT_EQ(rec.tiles[0][0], -1);
  EXPECT_EQ(rec.tiles[19][14], (19 + 14) % 3 - 1);
  EXPECT_EQ(rec.tiles[1][0], 0);  // column by column: the 16th tile is column 1, row 0
}

// Reading and writing must be exact inverses for an undamaged recording. The line count is checked
// too: 9 header lines, 20 key lines for four ticks and 300 tiles make 329.
TEST(RecordingFile, WritesTheLayoutItReads) {
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  const std::string text = text_of(layout(4));
  ASSERT_TRUE(read_text(text, rec, error, notes)) << error;
  EXPECT_EQ(recording_file::write(rec), text);
  EXPECT_EQ(layout(4).size(), 9u + 4 * 5 + 300);
}

TEST(RecordingFile, ToleratesCarriageReturnsAndAnEmptyRecording) {
  for (const char* line_end : {"\r\n", "\r\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(line_end));
    std::string text = text_of(layout(0));
    // Only the first line's ending is changed, so the directory is the value that would keep a
    // stray carriage return.
    text.replace(text.find('\n'), 1, line_end);
    recording rec;
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(read_text(text, rec, error, notes)) << error;
    EXPECT_EQ(rec.directory, "data/levels/tutorial/");
    EXPECT_TRUE(rec.ticks.empty());
  }
}

// ---- Damage -----------------------------------------------------------------

struct damage {
  // Becomes the test's name suffix, so it must be unique within the table and made of letters and
  // digits.
  const char* name;
  int line;               // 1-based line of the layout to replace, 0 to cut the text
  const char* value;      // the new line, or (line 0) where to cut: the number of lines kept
  const char* expected;   // part of the refusal's reason
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const damage& d) { return os << d.name; }

class RefusedRecording : public ::testing::TestWithParam<damage> {};

TEST_P(RefusedRecording, IsRefusedWithAReasonAndLeavesThePreviousOneAlone) {
  const damage& d = GetParam();
  std::vector<std::string> lines = layout(2);
  if (d.line > 0) lines[static_cast<std::size_t>(d.line - 1)] = d.value;
  else lines.resize(static_cast<std::size_t>(std::stoi(d.value)));
  recording rec;
  // Marker values no layout here produces: a refused read must leave them as they are, so a caller
  // never sees a half-filled recording.
  rec.directory = "before";
  rec.ticks.resize(7);
  std::string error;
  std::vector<std::string> notes;
  // A cut text also loses its final newline, so its last kept line is unterminated and must still
  // count as a line. With no lines kept, size() - 1 wraps round to the largest value and substr
  // returns the empty text.
  EXPECT_FALSE(read_text(d.line > 0 ? text_of(lines) : text_of(lines).substr(0, text_of(lines).size() - 1), rec,
                         error, notes));
  EXPECT_NE(error.find(d.expected), std::string::npos) << error;
  EXPECT_EQ(rec.directory, "before");
  EXPECT_EQ(rec.ticks.size(), 7u);
}

// The cuts fall just before the value named in the reason: 4 lines stop before the hero's x, 12
// leave tick 0 with three of its five keys, and 318 lack only the last tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRecording,
    ::testing::Values(damage{"TooManyTicks", 3, "5001", "line 3: 5001 ticks; a recording holds 0 to 5000"},
                      damage{"NegativeTicks", 3, "-1", "line 3: -1 ticks"},
                      damage{"HugeNumber", 5, "99999999999", "line 5: the hero's x is too large"},
                      damage{"WordForANumber", 3, "ten", "line 3: the number of ticks is not a number"},
                      damage{"WordForAKey", 12, "x", "line 12: a recorded key is not a number"},
                      damage{"LoneMinus", 20, "-", "line 20: a tile of the block layer is not a number"},
                      damage{"Empty", 0, "0", "the file is empty"},
                      damage{"OnlyTheDirectory", 0, "1", "the file ends before the map's name"},
                      damage{"NoStart", 0, "4", "the file ends before the hero's x"},
                      damage{"ShortOfKeys", 0, "12", "the file ends before a recorded key"},
                      damage{"ShortOfTiles", 0, "318", "the file ends before a tile of the block layer"}),
    [](const ::testing::TestParamInfo<damage>& p) { return std::string(p.param.name); });

// Unlike a damage case, the line is always replaced, never cut, and the text must still be read.
struct repair_case {
  const char* name;
  int line;
  const char* value;
  const char* note;  // the repair reported
};

std::ostream& operator<<(std::ostream& os, const repair_case& r) { return os << r.name; }

// The case table keeps only the pointer from c_str(), so the string has to outlive it, which
// namespace scope ensures. At 300 characters it is 45 over the 255 that are kept.
const std::string long_line(300, 'd');

class RepairedRecording : public ::testing::TestWithParam<repair_case> {};

TEST_P(RepairedRecording, IsPlayableAndTheRepairIsReported) {
  const repair_case& rc = GetParam();
  std::vector<std::string> lines = layout(2);
  lines[static_cast<std::size_t>(rc.line - 1)] = rc.value;
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(read_text(text_of(lines), rec, error, notes)) << error;
  // Notes come from two stages: reading reports cut lines and trailing text, repair reports tile
  // codes and the start. Both are gathered so that a case need not say which stage acts.
  for (const std::string& n : recording_file::repair(rec, {4, 7})) notes.push_back(n);
  std::string all;
  for (const std::string& n : notes) all += n + "\n";
  EXPECT_NE(all.find(rc.note), std::string::npos) << all;
  EXPECT_TRUE(level_file::on_grid(rec.hero.x / 32, rec.hero.y / 32));
  // Needed beside the grid check because integer division rounds toward zero: an x of -20 gives
  // column 0 and would pass as on the grid.
  EXPECT_TRUE(rec.hero.x >= 0 && rec.hero.y >= 0);
  for (const auto& column : rec.tiles)
    for (int t : column) EXPECT_TRUE(t >= level_file::lowest_code && t < 4) << t;
}

// Starts are clamped one axis at a time: y 2000 becomes 448, the last row (14 * 32), while x stays
// 64. The trailing-text case puts a valid last tile, then a newline and more numbers, into one
// replaced line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepairedRecording,
    ::testing::Values(repair_case{"TileCodeAboveTheTiles", 20, "999", "1 unknown block tile codes emptied"},
                      repair_case{"TileCodeBelowTheSpecials", 25, "-12", "1 unknown block tile codes emptied"},
                      repair_case{"StartLeftOfTheGrid", 5, "-40", "start (-40, 96) lies off the level, moved to (0, 96)"},
                      repair_case{"StartBelowTheGrid", 6, "2000", "start (64, 2000) lies off the level, moved to (64, 448)"},
                      repair_case{"LongDirectoryLine", 1, long_line.c_str(), "line 1 cut to 255 characters"},
                      repair_case{"TextAfterTheLastTile", 319, "0\n0 1 2", "text after the last tile ignored"}),
    [](const ::testing::TestParamInfo<repair_case>& p) { return std::string(p.param.name); });

// Facing left becomes 1, while falling and the keys become -1. The 256 has a zero low byte, so
// narrowing it to a byte before testing it would lose the key press.
TEST(RecordingFile, RepairMakesFlagsAndKeysTheGamesTruthValues) {
  std::vector<std::string> lines = layout(1);
  lines[3] = "7";   // facing
  lines[6] = "3";   // falling
  lines[9] = "256";  // the up key of tick 0
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(read_text(text_of(lines), rec, error, notes)) << error;
  recording_file::repair(rec, {4, 7});
  EXPECT_EQ(rec.hero.facing_left, 1);
  EXPECT_EQ(rec.hero.falling, -1);
  EXPECT_EQ(rec.ticks[0][recording_file::key_up], -1);
}

// ---- Files ------------------------------------------------------------------

TEST(RecordingFile, ReadFileRefusesMissingAndOversizedFiles) {
  std::string dir = make_temp_dir("recording");
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  EXPECT_FALSE(recording_file::read_file((dir + "/none.lwm").c_str(), rec, error, notes));
  EXPECT_EQ(error, "cannot be opened");
  // A readable recording padded with size_max spaces, so the file exceeds the limit by the length
  // of the recording itself and only its size can be the reason for refusal.
  write_text_file(dir + "/big.lwm", text_of(layout(1)) + std::string(recording_file::size_max, ' '));
  EXPECT_FALSE(recording_file::read_file((dir + "/big.lwm").c_str(), rec, error, notes));
  EXPECT_NE(error.find("larger than any recording"), std::string::npos) << error;
  write_text_file(dir + "/good.lwm", text_of(layout(5)));
  EXPECT_TRUE(recording_file::read_file((dir + "/good.lwm").c_str(), rec, error, notes)) << error;
  EXPECT_EQ(rec.ticks.size(), 5u);
}

TEST(RecordingFile, WriteFileGoesThroughTheAtomicWriter) {
  std::string dir = make_temp_dir("recording");
  std::string path = dir + "/a.lwm";
  recording rec;
  std::string error;
  std::vector<std::string> notes;
  ASSERT_TRUE(read_text(text_of(layout(2)), rec, error, notes));
  ASSERT_TRUE(recording_file::write_file(path.c_str(), rec, error)) << error;
  EXPECT_EQ(read_text_file(path), text_of(layout(2)));

  // Nine ticks instead of two give a different text, so any part of the failed write reaching the
  // old file would show in the comparison.
  recording longer = rec;
  longer.ticks.resize(9);
  atomic_file::fail_next_writes_at(atomic_file::fail_step::write);
  EXPECT_FALSE(recording_file::write_file(path.c_str(), longer, error));
  // Switched off before the next write, so that the refusal below can only come from the tick
  // count.
  atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(read_text_file(path), text_of(layout(2))) << "the old file stays";

  // One tick over the capacity, 5001, is refused when writing just as it is when reading.
  longer.ticks.resize(recording_file::capacity + 1);
  EXPECT_FALSE(recording_file::write_file(path.c_str(), longer, error));
  EXPECT_NE(error.find("5001 ticks"), std::string::npos) << error;
}

}  // namespace
