// save_load_map_test.cpp -- the level file the editor writes and reads, the
// next map, and the level-set compiler.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "editor/datafiles.h"
#include "editor/history.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"
#include "editor/tile_picker.h"
#include "game/shell/atomic_file.h"
#include "tests/editor/editor_test_support.h"

namespace {

// Each test runs in a temporary folder, so the relative paths below land there, and dir is its
// full path. Tests write into data/ without creating it, so enter_temp_dir has to provide that
// folder.
class EditorFiles : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    install_fake_datafiles();
    dir = enter_temp_dir("files");
  }
};

// getline drops the line ends, and a final newline adds no empty last line: "a\nb\n" gives two
// lines. The line counts in the tests rely on this.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(EditorFiles, TheStartUpMapIs611Lines) {
  ASSERT_TRUE(write_map_file("data/first.map"));
  std::string text = read_text_file("data/first.map");
  // The ten header lines: map name, file name, next map, start x and y, exit x and y, background,
  // x velocity and y velocity.
  std::string expected = "Enter Map Name\nfirst.map\nend\n0\n0\n19\n14\n0\n0\n0\n";
  // 20 x 15 cells with two layers each make 600 lines. With the ten header lines and the teleport
  // count that is 611.
  for (int i = 0; i < 600; i++) expected += "-1\n";
  expected += "0\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(lines_of(text).size(), 611u);
  // Writing also sets the map's own file name, without the folder it was written to.
  EXPECT_STREQ(the_map.file_name, "first.map");
}

TEST_F(EditorFiles, CellsAreWrittenColumnByColumnAndTeleportsLast) {
  the_map.block_layer[0][1] = -4;
  the_map.trans_layer[1][0] = 12;
  the_map.teleports = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  the_map.teleport_count = 2;
  write_map_file("two.map");
  std::vector<std::string> lines = lines_of(read_text_file("two.map"));
  // The 611 lines of a map without teleports, plus four lines for each of the two teleports.
  ASSERT_EQ(lines.size(), 619u);
  // Cell (x, y) starts at index 10 + 2 * (15 * x + y), block layer first and trans layer next.
  // Cell (0, 1) is therefore at 12, and the trans layer of cell (1, 0) at 10 + 30 + 1 = 41.
  EXPECT_EQ(lines[12], "-4") << "cell (0, 1), block layer";
  EXPECT_EQ(lines[10 + 2 * 15 + 1], "12") << "cell (1, 0), trans layer";
  EXPECT_EQ(lines[610], "2");
  // Index 610 holds the count, and the records follow from 611 as in_x, in_y, out_x, out_y. The
  // last out_y is at 611 + 7 = 618.
  EXPECT_EQ(lines[611], "1");
  EXPECT_EQ(lines[618], "8");
}

void expect_same_map(const map& a, const map& b) {
  EXPECT_EQ(std::memcmp(a.block_layer, b.block_layer, sizeof a.block_layer), 0);
  EXPECT_EQ(std::memcmp(a.trans_layer, b.trans_layer, sizeof a.trans_layer), 0);
  EXPECT_STREQ(a.map_name, b.map_name);
  EXPECT_STREQ(a.file_name, b.file_name);
  EXPECT_STREQ(a.next_map, b.next_map);
  // Both arrays list the fields in the same order, so the index in a failure message names the
  // field: 4 is the background, 7 the teleport count.
  const int fields_a[] = {a.start_x, a.start_y, a.exit_x, a.exit_y, a.background, a.x_velocity, a.y_velocity,
                          a.teleport_count};
  const int fields_b[] = {b.start_x, b.start_y, b.exit_x, b.exit_y, b.background, b.x_velocity, b.y_velocity,
                          b.teleport_count};
  for (int i = 0; i < 8; i++) EXPECT_EQ(fields_a[i], fields_b[i]) << "field " << i;
  // This must be an ASSERT, because the loop below indexes b.teleports with the size of
  // a.teleports.
  ASSERT_EQ(a.teleports.size(), b.teleports.size());
  for (std::size_t i = 0; i < a.teleports.size(); i++) {
    const teleport &s = a.teleports[i], &t = b.teleports[i];
    EXPECT_TRUE(s.in_x == t.in_x && s.in_y == t.in_y && s.out_x == t.out_x && s.out_y == t.out_y) << "teleport " << i;
  }
}

TEST_F(EditorFiles, SavedAndLoadedMapsAreTheSame) {
  the_map.block_layer[3][4] = 7;
  the_map.block_layer[10][2] = -11;
  the_map.trans_layer[19][13] = 20;
  the_map.start_x = 4;
  the_map.start_y = 9;
  the_map.exit_x = 15;
  the_map.exit_y = 1;
  the_map.background = 3;
  the_map.x_velocity = -6;
  the_map.y_velocity = 0;
  the_map.teleports = {{1, 1, 18, 13}, {2, 7, 0, 0}};
  the_map.teleport_count = 2;
  copy_text(the_map.map_name, 32, "The Crossing");
  copy_text(the_map.next_map, 256, "after.map");
  ASSERT_TRUE(write_map_file((dir + "/data/crossing.map").c_str()));
  // Copied after the write, because the write changes file_name. A copy taken earlier would differ
  // from the loaded map in that field.
  map saved = the_map;
  EXPECT_STREQ(saved.file_name, "crossing.map") << "shown as the current map";
  // Replaced by a fresh map, so that the values compared below can only have come from the file.
  the_map = map();
  ASSERT_TRUE(read_map_file((dir + "/data/crossing.map").c_str()));
  expect_same_map(the_map, saved);
}

TEST_F(EditorFiles, ACopiedMapLoadsWithItsOldNameAndSavesWithTheNew) {
  write_map_file("old.map");
  write_text_file("copy.map", read_text_file("old.map"));
  read_map_file("copy.map");
  // Loading takes the name from the file's second line, not from the path. Only the next save puts
  // the new name there.
  EXPECT_STREQ(the_map.file_name, "old.map");
  write_map_file("copy.map");
  EXPECT_EQ(lines_of(read_text_file("copy.map"))[1], "copy.map");
}

TEST_F(EditorFiles, AFailedLoadKeepsTheMapAndSaysWhy) {
  struct refused_case {
    const char* name;
    const char* path;
    const char* reason;  // a part of the message
  };
  mkdir("folder.map", 0755);
  write_text_file("empty.map", "");
  const refused_case cases[] = {
      {"a missing file", "none.map", "No such file"},
      {"a folder", "folder.map", "folder"},
      {"an empty file", "empty.map", "empty"},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is set again for each case, so that one failed load cannot hide or cause a failure
    // in the next.
    the_map.block_layer[1][1] = 3;
    copy_text(the_map.file_name, 256, "kept.map");
    copy_text(the_map.map_name, 32, "Kept");
    copy_text(last_filename, 256, "data/kept.map");
    // Cleared first, so that the text checked below must come from this load and not from the case
    // before.
    clear_message();
    EXPECT_FALSE(load_map_from(c.path));
    EXPECT_EQ(the_map.block_layer[1][1], 3);
    EXPECT_STREQ(the_map.file_name, "kept.map");
    EXPECT_STREQ(the_map.map_name, "Kept");
    EXPECT_STREQ(last_filename, "data/kept.map");
    std::string shown = current_message();
    EXPECT_NE(shown.find(c.path), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
  }
}

// Names of the files in a directory.
std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list. readdir promises no order, which does not
  // matter to the callers here, as they expect one name or none.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

TEST_F(EditorFiles, AFailedSaveChangesNothingAndLeavesNoPartialFile) {
  the_map.background = 2;
  // This save sets file_name and last_filename and leaves the good file on disk that the failing
  // saves must not touch.
  ASSERT_TRUE(save_map_to("data/kept.map"));
  std::string kept = read_text_file("data/kept.map");
  // An unsaved change: the map now differs from the file, and map_changed() must stay true after
  // each failed save.
  the_map.background = 3;
  struct failing_case {
    const char* name;
    const char* path;
    atomic_file::fail_step step;
  };
  const failing_case cases[] = {
      {"a folder that does not exist", "gone/new.map", atomic_file::fail_step::none},
      {"a write that fails half-way", "data/kept.map", atomic_file::fail_step::write},
      {"a rename that fails", "data/kept.map", atomic_file::fail_step::rename},
  };
  for (const failing_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_message();
    atomic_file::fail_next_writes_at(c.step);
    EXPECT_FALSE(save_map_to(c.path));
    // Switched off straight after the save, so that the injected failure does not reach beyond
    // this case.
    atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
    EXPECT_STREQ(the_map.file_name, "kept.map");
    EXPECT_STREQ(last_filename, "data/kept.map");
    EXPECT_TRUE(map_changed());
    EXPECT_EQ(read_text_file("data/kept.map"), kept);
    // The folder must hold kept.map alone. A partial file left behind under another visible name
    // would appear as a second entry.
    EXPECT_EQ(files_in(dir + "/data"), std::vector<std::string>{"kept.map"});
    EXPECT_EQ(std::string(current_message()).find("Not saved"), 0u) << current_message();
  }
}

// A folder without write permission, and a "folder" that is a file, which no
// user can write into (root included, as in CI).
TEST_F(EditorFiles, AFolderThatCannotBeWrittenIsReported) {
  mkdir("locked", 0555);
  write_text_file("plain", "a file, not a folder");
  std::vector<std::string> places = {"plain/new.map"};
  // Mode 0555 does not stop root, for whom access() succeeds, so the locked folder is tried only
  // when this user really cannot write to it. The path through the plain file fails for everyone.
  if (access("locked", W_OK) != 0) places.push_back("locked/new.map");
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    clear_message();
    EXPECT_FALSE(save_map_to(place.c_str()));
    EXPECT_STREQ(the_map.file_name, "");
    EXPECT_NE(std::string(current_message()).find(place), std::string::npos) << current_message();
  }
  EXPECT_TRUE(files_in(dir + "/locked").empty());
  EXPECT_EQ(read_text_file("plain"), "a file, not a folder");
}

// A file that ends before its first cell holds no level (random bytes among
// them) and is refused, as the checker refuses it; one cut after some cells
// loads with the rest empty, and says so.
TEST_F(EditorFiles, AFileWithNoCellIsRefusedAndOneCutShortSaysWhereItEnds) {
  the_map.block_layer[6][6] = 4;
  std::string bytes;
  // The bytes are scrambled but the same on every run. Since 7919 is odd, 256 steps in a row give
  // every byte value once, so the 400 bytes include zeros and newlines.
  for (int i = 0; i < 400; i++) bytes += static_cast<char>((i * 7919 + 13) % 256);
  for (const std::string& text : {std::string("Short\nshort.map\n"), bytes}) {
    write_text_file("short.map", text);
    std::string error;
    EXPECT_FALSE(read_map_file("short.map", &error));
    EXPECT_NE(error.find("holds no level"), std::string::npos) << error;
    EXPECT_EQ(the_map.block_layer[6][6], 4) << "the map on screen stays";
  }
  // Ten header lines, then five cell values: two full cells and the block layer of a third. The
  // third cell counts as read, hence "3 of its 300 cells" below.
  write_text_file("cut.map", "Cut\ncut.map\nend\n0\n0\n19\n14\n0\n0\n0\n-3\n-1\n-3\n-1\n-3\n");
  std::vector<std::string> notes;
  ASSERT_TRUE(read_map_file("cut.map", nullptr, &notes));
  EXPECT_EQ(the_map.block_layer[0][2], -3) << "the third cell, its back layer cut off";
  EXPECT_EQ(the_map.block_layer[0][3], -1);
  EXPECT_EQ(the_map.block_layer[6][6], -1);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0], "ends after 3 of its 300 cells; the rest are empty");
  // The same file again through load_map_from, which passes the first note on to the status line.
  ASSERT_TRUE(load_map_from("cut.map"));
  EXPECT_NE(std::string(current_message()).find("damaged: ends after 3 of its 300 cells"), std::string::npos)
      << current_message();
}

TEST_F(EditorFiles, ADamagedMapIsBroughtIntoRange) {
  // The header puts the start at (-4, 99) and the exit at (400, 14), and gives background 77 and x
  // velocity 9999.
  std::string text = "Bad\nbad.map\nend\n-4\n99\n400\n14\n77\n9999\n0\n";
  // Cell (0, 0) gets 5000 and -77. Cell (0, 1) gets -12, one below the lowest special block, and
  // trans tile 70. All four must load as -1.
  for (int i = 0; i < 300; i++) text += i == 0 ? "5000\n-77\n" : (i == 1 ? "-12\n70\n" : "-1\n-1\n");
  // The count promises three teleports but only eight numbers follow: (1, 1) to (40, 2), whose
  // exit is off the grid, and (5, 5) to (6, 6).
  text += "3\n1\n1\n40\n2\n5\n5\n6\n6\n";  // the last record is cut short
  write_text_file("bad.map", text);
  read_map_file("bad.map");
  // Start, exit and background are checked for their range only, so the loader is free to choose
  // which valid value replaces a bad one.
  EXPECT_TRUE(level_file::on_grid(the_map.start_x, the_map.start_y));
  EXPECT_TRUE(level_file::on_grid(the_map.exit_x, the_map.exit_y));
  EXPECT_GE(the_map.background, 0);
  EXPECT_LE(the_map.background, bg_dat_end);
  EXPECT_EQ(the_map.block_layer[0][0], -1);
  EXPECT_EQ(the_map.trans_layer[0][0], -1);
  EXPECT_EQ(the_map.block_layer[0][1], -1);
  EXPECT_EQ(the_map.trans_layer[0][1], -1) << "no tile 70 in a file of 61";
  // The count must match the teleports really kept, not the 3 written in the file.
  EXPECT_EQ(the_map.teleport_count, static_cast<int>(the_map.teleports.size()));
  for (const teleport& t : the_map.teleports) {
    EXPECT_TRUE(level_file::on_grid(t.in_x, t.in_y));
    EXPECT_TRUE(level_file::on_grid(t.out_x, t.out_y));
  }
}

TEST_F(EditorFiles, NextMapReadsLineTwoOfTheChosenMap) {
  write_text_file("on_disk.map", "Lake\nlake.map\nend\n");
  write_text_file("one_line.map", "Lake\n");
  EXPECT_TRUE(read_next_map_file("on_disk.map"));
  EXPECT_STREQ(the_map.next_map, "lake.map");
  std::string error;
  for (const char* bad : {"none.map", "one_line.map", "."}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(read_next_map_file(bad, &error));
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    // Still the name from the successful read above, so a refused file leaves next_map alone.
    EXPECT_STREQ(the_map.next_map, "lake.map");
  }
}

TEST_F(EditorFiles, TheLevelSetFileHasTwoLines) {
  ASSERT_TRUE(write_level_set_file("set.lwl", "one.map", "My Levels"));
  EXPECT_EQ(read_text_file("set.lwl"), "one.map\nMy Levels\n");
  std::string error;
  EXPECT_FALSE(write_level_set_file("gone/set.lwl", "one.map", "My Levels", &error));
  EXPECT_NE(error.find("gone/set.lwl"), std::string::npos) << error;
}

// The slash itself is kept, so a file name can be appended directly. Without a slash the result is
// empty, which leaves an appended name relative to the current folder.
TEST(TruncateLevelSetDirectory, CutsAfterTheLastSlash) {
  char a[64] = "data/levels/my set/myset.lwl";
  EXPECT_STREQ(truncate_level_set_directory(a), "data/levels/my set/");
  char b[64] = "/x.map";
  EXPECT_STREQ(truncate_level_set_directory(b), "/");
  char c[64] = "plain.map";
  EXPECT_STREQ(truncate_level_set_directory(c), "");
}

// The compiler's screen and keys, recorded.
std::vector<std::pair<int, std::string>> shown;
int keys_waited = 0, escape_checks = 0, escape_after = -1;
// The pair is stored with y first, so in the tests below first is the screen row and second the
// text.
void record_show(const char* text, int y) { shown.emplace_back(y, text); }
void record_key() { keys_waited++; }
// Returns -1 on call number escape_after and 0 otherwise. The count starts at 1, so the default of
// -1 never matches and the walk is not interrupted.
int scripted_escape() { return ++escape_checks == escape_after ? -1 : 0; }
const chain_walk_io test_io = {record_show, record_key, scripted_escape};

// The base SetUp runs first because it fills in dir, under which the set folder is made. The
// recordings are globals that outlive a test, so they are reset here.
class LevelSetCompiler : public EditorFiles {
 protected:
  void SetUp() override {
    EditorFiles::SetUp();
    shown.clear();
    keys_waited = escape_checks = 0;
    escape_after = -1;
    mkdir((dir + "/set").c_str(), 0755);
  }
  // Builds the file from level_file directly instead of saving through the editor, so its second
  // line can differ from the name on disk when calls_itself is given.
  void map_file(const std::string& name, const std::string& next, const std::string& calls_itself = "") {
    level_file::level lv;
    lv.map_name = "Level " + name;
    lv.file_name = calls_itself.empty() ? name : calls_itself;
    lv.next_map = next;
    write_text_file(dir + "/set/" + name, level_file::text(lv));
  }
  // The failure screen's lines after the title, joined: every fault told.
  std::string faults_told() const {
    std::string told;
    bool after_title = false;
    for (const auto& line : shown) {
      // The flag is updated only after this test, which keeps the title itself out of the result.
      // Joining the lines with spaces lets a test search for a sentence that was split over
      // several lines.
      if (after_title && line.second != "Press Any Key") told += line.second + " ";
      after_title = after_title || line.second == "Level Set Did Not Compile! Aborting!";
    }
    return told;
  }
  std::string set_dir() const { return dir + "/set/"; }
};

TEST_F(LevelSetCompiler, AChainOfThreeMaps) {
  map_file("a.map", "b.map");
  map_file("b.map", "c.map");
  map_file("c.map", "end");
  EXPECT_TRUE(walk_level_chain(set_dir().c_str(), "a.map", test_io));
  ASSERT_EQ(shown.size(), 3u);
  const char* names[] = {"a.map", "b.map", "c.map"};
  for (int i = 0; i < 3; i++) {
    // Every progress line is drawn at the same y, 10, and the blanks after the name are part of
    // the text expected.
    EXPECT_EQ(shown[i].first, 10);
    EXPECT_EQ(shown[i].second, "Processing: " + set_dir() + names[i] + "               ");
  }
  // A chain that compiles returns without waiting for a key; only the failure screen waits.
  EXPECT_EQ(keys_waited, 0);
}

// Each broken link is named with what to do about it.
TEST_F(LevelSetCompiler, AMissingMapIsNamedWithWhatToDo) {
  map_file("a.map", "b.map");
  map_file("b.map", "gone.map");
  EXPECT_FALSE(walk_level_chain(set_dir().c_str(), "a.map", test_io));
  // Three progress lines, the title, at least one line of fault and the key prompt make six. The
  // missing map gets a progress line too, so the title is at index 3.
  ASSERT_GE(shown.size(), 6u);
  EXPECT_EQ(shown[3], std::make_pair(20, std::string("Level Set Did Not Compile! Aborting!")));
  EXPECT_EQ(shown.back().second, "Press Any Key");
  std::string told = faults_told();
  EXPECT_NE(told.find("b.map names gone.map as its next map, but it is not in " + set_dir() + ": save a level there as gone.map"), std::string::npos)
      << told;
  EXPECT_NE(told.find("load b.map and choose its Next map (or press Last)"), std::string::npos) << told;
  EXPECT_EQ(keys_waited, 1);
}

TEST_F(LevelSetCompiler, AChainThatComesBackToAMapStopsThereAndSaysSo) {
  struct loop_case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> maps;  // file, its next map
    std::size_t processed;  // "Processing" lines before the loop is seen
    const char* told;
  };
  const loop_case cases[] = {
      {"a map naming itself", {{"a.map", "a.map"}}, 1, "The chain comes back to a.map: a.map names it"},
      {"two maps naming each other", {{"a.map", "b.map"}, {"b.map", "a.map"}}, 2,
       "The chain comes back to a.map: b.map names it, so the set never ends. Load b.map and press Last"},
      {"a tail into a loop", {{"a.map", "b.map"}, {"b.map", "c.map"}, {"c.map", "b.map"}}, 3,
       "The chain comes back to b.map: c.map names it"},
  };
  for (const loop_case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    keys_waited = 0;
    // Each case writes again all the maps its chain reaches, so files left by an earlier case do
    // not matter.
    for (const auto& m : c.maps) map_file(m.first, m.second);
    EXPECT_FALSE(walk_level_chain(set_dir().c_str(), "a.map", test_io));
    // After the progress lines there must be at least the title, one line of fault and the key
    // prompt. The title's index equals the number of progress lines.
    ASSERT_GT(shown.size(), c.processed + 2);
    EXPECT_EQ(shown[c.processed], std::make_pair(20, std::string("Level Set Did Not Compile! Aborting!")));
    EXPECT_NE(faults_told().find(c.told), std::string::npos) << faults_told();
    EXPECT_EQ(keys_waited, 1);
  }
}

// A map calling itself by another name on its second line is a fault (a
// restart would load that file) and the walk goes on past it to name the rest.
TEST_F(LevelSetCompiler, EveryFaultOfTheChainIsNamed) {
  // a.map carries the wrong name and c.map does not exist, so a walk that stopped at the first
  // fault would miss the second.
  map_file("a.map", "b.map", "old_a.map");
  map_file("b.map", "c.map");
  EXPECT_FALSE(walk_level_chain(set_dir().c_str(), "a.map", test_io));
  std::string told = faults_told();
  EXPECT_NE(told.find("a.map calls itself old_a.map on its second line"), std::string::npos) << told;
  EXPECT_NE(told.find("load a.map and save it again"), std::string::npos) << told;
  EXPECT_NE(told.find("b.map names c.map as its next map"), std::string::npos) << told;
  // Starting from b.map leaves a.map's wrong name out, so the missing c.map is the only fault.
  EXPECT_EQ(chain_faults(set_dir().c_str(), "b.map", "").size(), 1u) << "without the screen";
  // Now that c.map exists the link from b.map holds, and the one fault moves to c.map, which names
  // nothing after it.
  map_file("c.map", "");
  std::vector<std::string> faults = chain_faults(set_dir().c_str(), "b.map", "");
  ASSERT_EQ(faults.size(), 1u);
  // rfind with position 0 looks only at the start of the text, so this checks that the message
  // begins with these words.
  EXPECT_EQ(faults[0].rfind("c.map names no next map: load it and press Last", 0), 0u) << faults[0];
}

TEST_F(LevelSetCompiler, BrokenLinksAreRefusedLikeMissingMaps) {
  struct broken_case {
    const char* name;
    std::string next;  // what a.map names as its next map
  };
  // Folder and name together always come to 300 characters, however long the temporary path is, as
  // long as set_dir() itself is shorter than that. The editor's own file names are copied with a
  // limit of 256.
  std::string too_long(300 - set_dir().size(), 'x');
  // Written by hand because map_file always produces a complete level, while this one must end
  // before its next map line.
  write_text_file(dir + "/set/two_lines.map", "Two\ntwo_lines.map\n");
  const broken_case cases[] = {
      {"path longer than a path buffer", too_long},
      {"a map without its third line", "two_lines.map"},
      {"an empty next map", ""},
      {"a directory", "."},
  };
  for (const broken_case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    keys_waited = 0;
    // Only a.map changes from case to case; the fault lies in the name it gives or in the file
    // that name leads to.
    map_file("a.map", c.next);
    EXPECT_FALSE(walk_level_chain(set_dir().c_str(), "a.map", test_io));
    EXPECT_EQ(keys_waited, 1);
    EXPECT_EQ(shown.back().second, "Press Any Key");
  }
}

}  // namespace
