// level_sets_test.cpp -- finding level sets below the working directory,
// reading the level-set file, and walking a set's chain of maps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "tests/levelsets/levelsets_support.h"
#include "tests/support/base.h"

namespace {

using names = std::vector<std::string>;

// These tests lay out a small tree by relative paths, run load_level_sets() over it and check the
// global level_sets and, where something is skipped or cut, the message on standard error.
class Discovery : public LevelSetsTest {};

// Neither a folder tree without a level-set file nor a level-set file lying directly in the
// working directory gives a set.
TEST_F(Discovery, NothingBelowTheWorkingDirectoryFindsNothing) {
  make_dirs("data/levels/empty");
  write_text_file("top.lwl", "level1.map\nIn The Working Directory\n");  // never looked at
  load_level_sets();
  EXPECT_TRUE(level_sets.empty());
}

// A folder's subfolders come before its own files: "Set B" from a/b/ stands ahead of "Set A" and
// "Set Z" from a/, and files of one folder follow by name.
TEST_F(Discovery, SetsAtAnyDepthSubdirectoriesFirstThenByName) {
  make_dirs("a/b");
  make_dirs("c/d/e/f/g");
  make_dirs("B");
  write_text_file("a/a.lwl", "a1.map\nSet A\n");
  write_text_file("a/b/b.lwl", "b1.map\nSet B\n");
  write_text_file("a/z.lwl", "z1.map\nSet Z\n");
  write_text_file("c/d/e/f/g/deep.lwl", "deep.map\nDeep Set\n");
  write_text_file("B/upper.lwl", "u.map\nUpper B\n");
  write_text_file("a/b/not a set.txt", "x\ny\n");
  load_level_sets();
  // 'B' sorts before 'a' in byte order.
  EXPECT_EQ(found_set_names(), (names{"Upper B", "Set B", "Set A", "Set Z", "Deep Set"}));
  ASSERT_EQ(level_sets.size(), 5u);
  // The directory is relative to the working directory and ends in its slash, so a map name can be
  // appended as it is; loader_file is the bare file name.
  const level_set_locs& a = level_sets[2];
  EXPECT_STREQ(a.set_directory, "a/");
  EXPECT_STREQ(a.first_map, "a1.map");
  EXPECT_STREQ(a.loader_file, "a.lwl");
  EXPECT_STREQ(level_sets[4].set_directory, "c/d/e/f/g/");
}

TEST_F(Discovery, ShortAndDamagedFilesAreReadAsFarAsTheyGo) {
  struct file_case {
    const char* file;
    const char* text;
    const char* first_map;
    const char* set_name;
  };
  // Longer than set_name can take: the name is cut to 255 characters and the file is named on
  // standard error, but the set stays in the list.
  const std::string long_name(300, 'n');
  // The files are numbered so that their sorted order is the order of this array; the loop below
  // pairs level_sets[i] with cases[i] on that ground. Even the empty file gives an entry, with
  // both strings empty.
  const file_case cases[] = {
      {"sets/1.lwl", "only.map\n", "only.map", ""},
      {"sets/2.lwl", "", "", ""},
      {"sets/3.lwl", "w.map\r\nWindows Lines\r\n", "w.map", "Windows Lines"},
      {"sets/4.lwl", "x.map\nNo Line Feed", "x.map", "No Line Feed"},
      {"sets/5.lwl", "y.map\nThree\nlines\n", "y.map", "Three"},
  };
  make_dirs("sets");
  for (const file_case& c : cases) write_text_file(c.file, c.text);
  write_text_file("sets/6.lwl", "z.map\n" + long_name + "\n");
  testing::internal::CaptureStderr();
  load_level_sets();
  std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(level_sets.size(), 6u);
  for (std::size_t i = 0; i < 5; i++) {
    SCOPED_TRACE(cases[i].file);
    EXPECT_STREQ(level_sets[i].first_map, cases[i].first_map);
    EXPECT_STREQ(level_sets[i].set_name, cases[i].set_name);
  }
  EXPECT_EQ(std::strlen(level_sets[5].set_name), 255u);
  EXPECT_NE(said.find("sets/6.lwl"), std::string::npos) << said;
}

TEST_F(Discovery, UnreadableFilesAndLinksBackUpTheTreeDoNotStopIt) {
  make_dirs("sets/good");
  write_text_file("sets/good/g.lwl", "g.map\nGood\n");
  // It has the right extension, so the scan picks it up, but a socket cannot be opened as a file;
  // it has to be reported and passed over.
  make_socket("sets/socket.lwl");
  make_links_to_nowhere("sets/loop.lwl", "sets/dangling.lwl");
  make_dirs("sets/dir.lwl");  // a directory with the extension is no set
  // "up" leads back to sets/ and "up2" to the working directory. A scan that followed them blindly
  // would meet sets/good again and again, so the single "Good" below also shows that the links add
  // no duplicates.
  ASSERT_EQ(symlink("..", "sets/good/up"), 0);
  ASSERT_EQ(symlink("../..", "sets/good/up2"), 0);
  testing::internal::CaptureStderr();
  load_level_sets();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(found_set_names(), (names{"Good"}));
  EXPECT_NE(said.find("sets/socket.lwl"), std::string::npos) << said;
  // A file its reader may not open (as root, checked as an ordinary user).
  make_locked_file("sets/locked.lwl");
  EXPECT_TRUE(as_ordinary_user([] {
    testing::internal::CaptureStderr();
    // The scan above left "Good" in the global list; clearing it makes sure that the result comes
    // from this scan alone.
    level_sets.clear();
    load_level_sets();
    std::string seen = testing::internal::GetCapturedStderr();
    bool skipped = found_set_names() == names{"Good"};
    bool named = seen.find("sets/locked.lwl: cannot be opened, level set skipped") != std::string::npos;
    // The expectation outside sees only the returned bool, so the captured text is printed here to
    // explain a failure.
    if (!skipped || !named) std::fprintf(stderr, "said: %s\n", seen.c_str());
    return skipped && named;
  }));
}

// Folders and level-set files whose names are not UTF-8 are not found (the
// library's scan passes over them); each is named on standard error, its
// bytes escaped, and the sets beside them are found as ever.
TEST_F(Discovery, NamesThatAreNotUtf8AreSaidToBeSkipped) {
  make_dirs("sets/good");
  write_text_file("sets/good/g.lwl", "g.map\nGood\n");
  make_dirs("sets/caf\xe9");
  // A C++ hex escape takes in as many hex digits as follow it; here the slash ends it, and in the
  // next file name the backslash and the dot do.
  write_text_file("sets/caf\xe9/c.lwl", "c.map\nLatin-1 Folder\n");
  write_text_file("sets/good/\xff\x1b.lwl", "g.map\nBad Name\n");
  write_text_file("sets/good/notes\xff.txt", "not a set");
  testing::internal::CaptureStderr();
  load_level_sets();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(found_set_names(), (names{"Good"}));
  // The folder is reported once as a whole, and the set inside it is not found although its own
  // file name is plain ASCII.
  EXPECT_NE(said.find("sets/caf\\xe9: a folder whose name is not UTF-8"), std::string::npos) << said;
  EXPECT_NE(said.find("sets/good/\\xff\\x1b.lwl: a level-set file whose name is not UTF-8"), std::string::npos)
      << said;
  // A badly named file without the level-set extension is no lost set, so nothing is said about
  // it.
  EXPECT_EQ(said.find("notes"), std::string::npos) << said;
}

TEST_F(Discovery, LinkedSetDirectoriesAreFoundOnce) {
  // Installed games link the shipped sets into the player's own directory.
  write_chain(dir + "/shipped/linked", {"l1.map"});
  write_text_file("shipped/linked/linked.lwl", "l1.map\nLinked Set\n");
  make_dirs("data/levels");
  // The target is absolute because a relative one would be resolved from data/levels, where the
  // link lies, and not from the working directory.
  ASSERT_EQ(symlink((dir + "/shipped/linked").c_str(), "data/levels/linked"), 0);
  load_level_sets();
  std::vector<std::string> dirs;
  for (const level_set_locs& s : level_sets) dirs.push_back(s.set_directory);
  // The same folder can be reached by two paths, but only one entry may remain: the one below
  // data/, which sorts before shipped/.
  EXPECT_EQ(dirs, (names{"data/levels/linked/"}));
}

// What follows the last slash is dropped; a text without a slash comes back whole.
TEST(LevelSetFile, TruncateKeepsTheDirectoryWithItsSlash) {
  char a[] = "data/levels/my set/myset.lwl";
  EXPECT_STREQ(truncate_level_set_directory(a), "data/levels/my set/");
  char b[] = "noslash";
  EXPECT_STREQ(truncate_level_set_directory(b), "noslash");
}

TEST(LevelSetFile, TextIsTwoLinesEndedByLineFeeds) {
  level_set_file::contents c;
  c.first_map = "level1.map";
  c.set_name = "My Levels";
  // The last line ends in a line feed too, which the test of the shipped level-set files also
  // demands.
  EXPECT_EQ(level_set_file::text(c), "level1.map\nMy Levels\n");
}

class ChainWalk : public LevelSetsTest {
 protected:
  void SetUp() override {
    // This override hides the base class's set-up, so it has to be called by hand, before the
    // chain is written.
    LevelSetsTest::SetUp();
    write_chain("set", {"one.map", "two.map", "three.map", "four.map", "five.map"});
  }
  // Joins file and title, as in "one.map=Level 1", so that one comparison checks both fields and
  // the order.
  static names walked() {
    names n;
    for (const level_selection_locs& l : level_selections) n.push_back(std::string(l.file_name) + "=" + l.map_name);
    return n;
  }
};

// The walk runs from the first map up to the stop map, which is not listed itself, and the result
// is in reverse: stopping at four.map gives three, two, one. With "end" the whole chain is listed.
TEST_F(ChainWalk, ListsTheLevelsReachedSavedLevelFirst) {
  struct walk_case {
    const char* stop_map;  // the saved level's next map
    names expected;
  };
  const walk_case cases[] = {
      {"two.map", {"one.map=Level 1"}},
      {"four.map", {"three.map=Level 3", "two.map=Level 2", "one.map=Level 1"}},
      {"end", {"five.map=Level 5", "four.map=Level 4", "three.map=Level 3", "two.map=Level 2", "one.map=Level 1"}},
  };
  for (const walk_case& c : cases) {
    SCOPED_TRACE(c.stop_map);
    // The cases share the global list without clearing it, so levels left over from the case
    // before would fail the exact comparison.
    get_levels_for_selection(c.stop_map, "set/", "one.map");
    EXPECT_TRUE(level_set_exists);
    EXPECT_EQ(walked(), c.expected);
  }
}

TEST_F(ChainWalk, BrokenChainsEndTheWalkWithTheSetMissing) {
  struct broken_case {
    const char* what;
    const char* stop_map;
    const char* said;  // part of the message on standard error
  };
  // loop1.map and loop2.map name each other, so this walk would never reach "end"; blank.map has
  // an empty next map.
  write_map("set/loop2.map", "Loop 2", "loop2.map", "loop1.map");
  write_map("set/loop1.map", "Loop 1", "loop1.map", "loop2.map");
  write_map("set/blank.map", "Blank", "blank.map", "");
  const broken_case cases[] = {
      {"missing map between", "four.map", "two.map"},
      {"stop map never met", "nowhere.map", "end"},
      {"a loop", "end", "loop1.map"},
      {"a map naming no next map", "end", "no next map"},
      {"the first map is the stop map", "one.map", "before its first map"},
  };
  // Runs parallel to cases: entry i is the map from which case i starts, so a new case needs an
  // entry here and a higher loop bound.
  const char* first_maps[] = {"one.map", "one.map", "loop1.map", "blank.map", "one.map"};
  // Only the first case needs the gap; the map is put back at i == 1, so that the second walk gets
  // through to "end" without meeting its stop map.
  std::rename("set/two.map", "set/two.gone");
  for (std::size_t i = 0; i < 5; i++) {
    const broken_case& c = cases[i];
    SCOPED_TRACE(c.what);
    if (i == 1) std::rename("set/two.gone", "set/two.map");
    testing::internal::CaptureStderr();
    get_levels_for_selection(c.stop_map, "set/", first_maps[i]);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(level_set_exists);
    // Levels read before the break are not kept: the first case has already passed one.map, yet
    // the list must be empty.
    EXPECT_TRUE(level_selections.empty());
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

TEST_F(ChainWalk, AWalkThatFailedIsFollowedByOneThatSucceeds) {
  get_levels_for_selection("end", "gone/", "one.map");
  EXPECT_FALSE(level_set_exists);
  get_levels_for_selection("three.map", "set/", "one.map");
  // The flag has to be raised again after a failure; the two levels listed are two.map and
  // one.map.
  EXPECT_TRUE(level_set_exists);
  EXPECT_EQ(level_selections.size(), 2u);
}

// The chooser's "5 levels": the maps of the chain, counted as far as it holds.
TEST_F(ChainWalk, ASetsLevelsAreCountedAsFarAsItsChainHolds) {
  write_map("set/loop2.map", "Loop 2", "loop2.map", "loop1.map");
  write_map("set/loop1.map", "Loop 1", "loop1.map", "loop2.map");
  // Counting has no stop map and takes a break as the end of the count. From four.map there are
  // four and five; in the loop each map counts once, giving 2; a missing first map gives 0.
  EXPECT_EQ(count_set_levels("set/", "one.map"), 5);
  EXPECT_EQ(count_set_levels("set/", "four.map"), 2);
  EXPECT_EQ(count_set_levels("set/", "loop1.map"), 2);
  EXPECT_EQ(count_set_levels("set/", "gone.map"), 0);
  // With three.map gone the chain holds for one.map and two.map only, so the count falls from 5 to
  // 2.
  std::rename("set/three.map", "set/three.gone");
  EXPECT_EQ(count_set_levels("set/", "one.map"), 2);
}

}  // namespace
