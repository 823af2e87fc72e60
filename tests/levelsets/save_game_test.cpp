// save_game_test.cpp -- the save file byte for byte, saving and loading round
// trips, the scan of data/saves/, slot numbers, damaged saves and a save
// whose write fails.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/levelsets/save_game.h"
#include "game/player/key_bindings.h"
#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "game/world/map.h"
#include "tests/levelsets/levelsets_support.h"
#include "tests/support/base.h"

namespace {

// Checks what save_game writes, what load_game restores from it, and how load_saves lists a
// directory of good, damaged and unopenable saves. Each test starts with the three-level set in
// sets/mine on disk but the built-in set in play; play_fixture_set switches to the former. Tests
// then write a save, through the game or by hand, and compare the file, the game's globals or the
// game_saves list. Most messages go to standard error, which is captured around the calls that are
// expected to complain.
class SaveFile : public LevelSetsTest {
 protected:
  void SetUp() override {
    LevelSetsTest::SetUp();
    // Needs the base SetUp first: the path is relative, and only then is the scratch directory the
    // current one.
    write_chain("sets/mine", {"m1.map", "m2.map", "m3.map"});
  }
  void TearDown() override {
    // Disarms the forced write failure here rather than at the end of a test, since TearDown also
    // runs after a failed assertion. Otherwise later tests could not save.
    atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
    LevelSetsTest::TearDown();
  }
  // The fixture set in play at its second level.
  static void play_fixture_set() {
    std::snprintf(loader_directory, sizeof loader_directory, "sets/mine/");
    std::snprintf(first_level, sizeof first_level, "m1.map");
    std::snprintf(level_set_name, sizeof level_set_name, "Mine");
    std::snprintf(level_set_loader_file, sizeof level_set_loader_file, "mine.lwl");
    // load_map gets a bare file name, so the set's directory is put into loader_directory
    // beforehand.
    the_map.load_map("m2.map");
  }
  // Returns what is on disk after the save, not what was meant to be written. A failure is
  // recorded with EXPECT, because ASSERT cannot be used in a function that returns a value.
  static std::string save(int n) {
    std::string error;
    EXPECT_TRUE(save_game(n, error)) << error;
    return read_text_file(save_path_for(n));
  }
};

TEST_F(SaveFile, TheThirdBuiltInLevelWithDefaultKeysByteForByte) {
  // Only the name is changed and no map is loaded, which shows that the save takes its level from
  // the_map.file_name.
  std::snprintf(the_map.file_name, sizeof the_map.file_name, "level3.map");
  EXPECT_EQ(save(0),
            "data/levels/original levels/\nlevel3.map\nOriginal Levels\nlevel1.map\noriginal\n"
            "84\n85\n82\n83\n75\n18\n13\n19\n");
}

TEST_F(SaveFile, NamesOfSlotsAndTheirNumbers) {
  EXPECT_EQ(save_path_for(0), "data/saves/Save_000.lws");
  EXPECT_EQ(save_path_for(12), "data/saves/Save_012.lws");
  // Three digits are a minimum width: 12 is padded to 012, while 1234 keeps its four.
  EXPECT_EQ(save_path_for(1234), "data/saves/Save_1234.lws");
  struct slot_case {
    const char* path;
    int slot;
  };
  // The directory part is optional. Without digits, with a stray character among them, without the
  // Save_ prefix or with something after .lws, the answer is -1.
  const slot_case cases[] = {
      {"data/saves/Save_000.lws", 0}, {"data/saves/Save_012.lws", 12}, {"Save_1234.lws", 1234},
      {"data/saves/Save_.lws", -1},   {"data/saves/Save_1x.lws", -1},  {"data/saves/mine.lws", -1},
      {"data/saves/Save_3.lws.bak", -1},
  };
  for (const slot_case& c : cases) EXPECT_EQ(save_slot_of(c.path), c.slot) << c.path;
}

TEST_F(SaveFile, RoundTripRestoresSetLevelAndKeys) {
  play_fixture_set();
  const int keys[key_action_count] = {KEY_W, KEY_S, KEY_A, KEY_D, KEY_ENTER, KEY_T, KEY_Y, KEY_U};
  set_key_bindings(the_player, keys);
  // The longest set name that fits: 255 characters and the terminator.
  std::string long_name(255, 'L');
  std::snprintf(level_set_name, sizeof level_set_name, "%s", long_name.c_str());
  save(3);

  // Set and keys go back to the defaults after saving, so the values found later must have come
  // from the file.
  select_builtin_level_set();
  set_key_bindings(the_player, default_key_bindings);
  // These belong to the run that was left and are not in the file. They are made nonzero so that
  // the load has to clear them.
  the_player.steps_taken = 40;
  the_player.restarts = 2;
  the_player.time_seconds = 9;
  the_player.walking = -1;
  the_player.step_pixels = 14;  // a step under way when the game was left
  EXPECT_EQ(load_game("data/saves/Save_003.lws"), load_loaded);

  EXPECT_STREQ(loader_directory, "sets/mine/");
  EXPECT_STREQ(first_level, "m1.map");
  EXPECT_EQ(std::string(level_set_name), long_name);
  EXPECT_STREQ(level_set_loader_file, "mine.lwl");
  EXPECT_STREQ(the_map.file_name, "m2.map");
  EXPECT_STREQ(the_map.map_name, "Level 2");
  int now[key_action_count];
  get_key_bindings(the_player, now);
  EXPECT_EQ(std::vector<int>(now, now + 8), std::vector<int>(keys, keys + 8));
  EXPECT_EQ(the_player.steps_taken + the_player.restarts + the_player.time_seconds, 0);
  EXPECT_EQ(the_player.walking, 0);
  EXPECT_EQ(the_player.step_pixels, 0);
  EXPECT_EQ(the_player.x, 0);
  // The fixture's start is column 0, row 13, and a tile is 32 pixels, so y is 416.
  EXPECT_EQ(the_player.y, 13 * 32);
}

TEST_F(SaveFile, SavingIntoAnExistingSlotReplacesItWhole) {
  make_dirs("data/saves");
  // Far longer than a real save, so writing over its beginning alone would leave a tail of x. No
  // line of the fixture's save contains that letter.
  write_text_file("data/saves/Save_001.lws", std::string(2000, 'x'));
  play_fixture_set();
  std::string written = save(1);
  EXPECT_EQ(written.size(), save_file::text(save_file::from_game()).size());
  EXPECT_EQ(written.find('x'), std::string::npos);
}

TEST_F(SaveFile, DamagedSavesLoadWhatCanBeUsed) {
  struct damaged_case {
    const char* what;
    std::string text;
    load_result result;
    std::vector<int> keys;
    const char* said;  // on standard error, after the file's name
  };
  const std::vector<int> d(default_key_bindings, default_key_bindings + 8);
  // The five lines before the keys; the rows below append different key lines to it.
  const std::string head = "sets/mine/\nm3.map\nMine\nm1.map\nmine.lwl\n";
  // A missing or unreadable key takes its own default while the others stay: 87 and 88 alone give
  // those two for up and down, then the defaults from left onward. Escape (59), F5 (51) or a key
  // used twice ends in the default bindings. Bad keys do not stop the level from loading; a set
  // that cannot be found does.
  const damaged_case cases[] = {
      {"empty", "", load_set_missing, d, "ends at line 1"},
      {"no keys", head, load_loaded, d, "no key for up"},
      {"keys cut short", head + "87\n88\n", load_loaded, {87, 88, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_R, KEY_M, KEY_S},
       "no key for left"},
      {"Escape and F5 bound", head + "59\n85\n82\n83\n51\n18\n13\n19\n", load_loaded, d, "Escape"},
      {"a key bound twice", head + "84\n84\n82\n83\n75\n18\n13\n19\n", load_loaded, d, "bound twice"},
      {"not a number", head + "84\nup\n", load_loaded, {84, 85, 82, 83, 75, 18, 13, 19}, "no key for down"},
      {"its set is gone", "gone/\nm3.map\nGone\nm1.map\ng.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n", load_set_missing,
       d, "cannot be opened"},
      {"Windows line ends", "sets/mine/\r\nm3.map\r\nMine\r\nm1.map\r\nmine.lwl\r\n84\r\n85\r\n82\r\n83\r\n75\r\n18\r\n13\r\n19\r\n",
       load_loaded, d, ""},
  };
  make_dirs("data/saves");
  for (const damaged_case& c : cases) {
    SCOPED_TRACE(c.what);
    write_text_file("data/saves/Save_000.lws", c.text);
    // Number keys appear in none of the expected results, so a binding that the load failed to set
    // would show up.
    const int odd[8] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8};
    set_key_bindings(the_player, odd);
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_game("data/saves/Save_000.lws"), c.result);
    std::string said = testing::internal::GetCapturedStderr();
    int now[key_action_count];
    get_key_bindings(the_player, now);
    EXPECT_EQ(std::vector<int>(now, now + 8), c.keys);
    // An empty text means that the load must print nothing at all, as for the save with Windows
    // line ends.
    if (*c.said) {
      EXPECT_NE(said.find(std::string("data/saves/Save_000.lws: ")), std::string::npos) << said;
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "") << "a whole save read without a word";
    }
    if (c.result == load_loaded) {
      EXPECT_STREQ(the_map.file_name, "m3.map");
    }
  }
}

TEST_F(SaveFile, OverlongNamesAreCutToTheirFields) {
  make_dirs("data/saves");
  std::string huge(5000, 'q');
  write_text_file("data/saves/Save_000.lws", huge + "\n" + huge + "\n" + huge + "\n" + huge + "\n" + huge + "\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(load_game("data/saves/Save_000.lws"), load_set_missing);
  testing::internal::GetCapturedStderr();
  // The names are copied into their fields even though the set is missing. Each of the three
  // checked here keeps 255 of the 5000 characters, plus the terminator.
  EXPECT_EQ(std::strlen(loader_directory), 255u);
  EXPECT_EQ(std::strlen(level_set_name), 255u);
  EXPECT_EQ(std::strlen(the_map.file_name), 255u);
}

TEST_F(SaveFile, AnUnreadableSaveChangesNothing) {
  make_dirs("data/saves");
  make_socket("data/saves/Save_405.lws");
  for (const char* path : {"data/saves/Save_404.lws", "data/saves/Save_405.lws"}) {  // missing; a socket
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_game(path), load_unreadable);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
    // SetUp selected the built-in set, so its directory must still be there. This differs from
    // load_set_missing, after which the names from the file are in place.
    EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
  }
}

TEST_F(SaveFile, TheScanListsEverySaveAndNeverStops) {
  // The comma operator runs the scan first and then looks at the list it left.
  EXPECT_TRUE((load_saves(), game_saves.empty()));  // no data/saves/ at all
  make_dirs("data/saves");
  write_text_file("data/saves/Save_000.lws", "sets/mine/\nm2.map\nMine\nm1.map\nmine.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n");
  write_text_file("data/saves/Save_002.lws", "gone/\nm2.map\nGone Set\nm1.map\ng.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n");
  write_text_file("data/saves/Save_1000.lws", "sets/mine/\nm3.map\nMine\nm1.map\nmine.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n");
  // By name Save_1000 sorts before Save_999, so this pair shows that the list is ordered by
  // number.
  write_text_file("data/saves/Save_999.lws", "sets/mine/\nm1.map\nMine\nm1.map\nmine.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n");
  make_socket("data/saves/Save_001.lws");
  make_links_to_nowhere("data/saves/Save_004.lws", "data/saves/Save_006.lws");
  make_dirs("data/saves/Save_005.lws");  // a directory is no save
  // Damaged: random bytes (an escape sequence among them), cut short after
  // its set's name, its keys cut short.
  write_text_file("data/saves/Save_007.lws", "\x1b[2J\xfe\x01rubbish\n\x7f\x02\x03\n");
  write_text_file("data/saves/Save_008.lws", "sets/mine/\nm1.map\nMine\n");
  write_text_file("data/saves/Save_009.lws", "sets/mine/\nm1.map\nMine\nm1.map\nmine.lwl\n84\n85\n");
  write_text_file("data/saves/notes.txt", "not a save");
  testing::internal::CaptureStderr();
  load_saves();
  std::string said = testing::internal::GetCapturedStderr();

  std::vector<std::string> rows;
  for (const save_game_locs& s : game_saves)
    rows.push_back(std::to_string(s.slot) + " " + s.map_name + " / " + s.set_name);
  // Slots 4, 5 and 6 are absent because links that lead nowhere and directories are passed over,
  // while the socket in slot 1 is listed as damaged. A damaged row has no set name, even for slot
  // 8, whose file still holds "Mine".
  std::vector<std::string> expected = {"0 Level 2 / Mine",   "1 Damaged Save / ",   "2 Set Does Not Exist / Gone Set",
                                       "7 Damaged Save / ",  "8 Damaged Save / ",   "9 Damaged Save / ",
                                       "999 Level 1 / Mine", "1000 Level 3 / Mine"};
  EXPECT_EQ(rows, expected);
  for (const char* save : {"Save_001.lws", "Save_002.lws", "Save_007.lws", "Save_008.lws", "Save_009.lws"})
    EXPECT_NE(said.find(save), std::string::npos) << save << ": " << said;
  // Save_007.lws begins with this escape byte, which would act on a terminal if printed raw.
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << "what a file holds is printed escaped";
  // One past the highest listed slot, 1000; the unused number 3 is not filled.
  EXPECT_EQ(next_free_save_slot(), 1001);
}

// A save the player cannot open (no permissions for them) is listed as
// damaged and said so; as root, checked as an ordinary user.
TEST_F(SaveFile, ASaveThatCannotBeOpenedIsListedAsDamaged) {
  make_dirs("data/saves");
  write_text_file("data/saves/Save_000.lws", "sets/mine/\nm2.map\nMine\nm1.map\nmine.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n");
  make_locked_file("data/saves/Save_003.lws");
  // As root this runs in a child process, so the list and the capture exist only there and an
  // EXPECT inside would not fail the test. Everything is therefore folded into the returned bool.
  EXPECT_TRUE(as_ordinary_user([] {
    testing::internal::CaptureStderr();
    load_saves();
    std::string said = testing::internal::GetCapturedStderr();
    std::vector<std::string> rows;
    for (const save_game_locs& s : game_saves) rows.push_back(std::to_string(s.slot) + " " + s.map_name);
    bool listed = rows == std::vector<std::string>{"0 Level 2", "3 Damaged Save"};
    bool named = said.find("data/saves/Save_003.lws: cannot be opened (Permission denied)") != std::string::npos;
    // The caller learns only true or false, so the details are printed here, after the capture has
    // ended.
    if (!listed || !named) std::fprintf(stderr, "listed %zu saves; said: %s\n", rows.size(), said.c_str());
    return listed && named;
  }));
}

TEST_F(SaveFile, ANewSaveTakesANumberPastEveryListedOne) {
  make_dirs("data/saves");
  play_fixture_set();
  save(0);
  save(2);  // the gap left by an erase
  load_saves();
  // Slots 0 and 2 are listed, so the answer is 3 and not the free 1.
  EXPECT_EQ(next_free_save_slot(), 3);
  game_saves.clear();
  EXPECT_EQ(next_free_save_slot(), 1);  // Save_000 is on disk although not listed
}

TEST_F(SaveFile, AMissingSavesDirectoryIsMade) {
  EXPECT_FALSE(std::filesystem::exists("data/saves"));
  save(0);
  EXPECT_TRUE(std::filesystem::exists("data/saves/Save_000.lws"));
}

TEST_F(SaveFile, AFailedWriteKeepsTheOldSaveAndSaysWhy) {
  play_fixture_set();
  std::string old_save = save(0);
  // Moves to another level so that a new save would differ from the old one; with the same text,
  // an overwritten file would go unnoticed.
  the_map.load_map("m3.map");
  const atomic_file::fail_step steps[] = {atomic_file::fail_step::open, atomic_file::fail_step::write,
                                          atomic_file::fail_step::close, atomic_file::fail_step::rename};
  for (atomic_file::fail_step step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    // Armed again on each round, so each of the four steps is made to fail once.
    atomic_file::fail_next_writes_at(step);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_game(0, error));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("Save_000.lws"), std::string::npos) << error;
    EXPECT_EQ(read_text_file("data/saves/Save_000.lws"), old_save);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator("data/saves")) left.push_back(e.path().filename());
    // The old save must be the only entry: a failed write may leave no temporary file beside it.
    EXPECT_EQ(left, std::vector<std::string>{"Save_000.lws"});
  }
}

}  // namespace
