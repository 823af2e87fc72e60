// slot_screens_test.cpp -- the save, load and erase screens, the start-level
// chooser and the level-set chooser, driven tick by tick through key[] in a
// scratch directory with fixture sets and saves.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_selection_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/save_game.h"
#include "game/levelsets/save_load_screen.h"
#include "game/levelsets/slot_arrows.h"
#include "game/player/key_bindings.h"
#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "game/shell/buffer.h"
#include "game/shell/do_logic.h"
#include "game/world/map.h"
#include "tests/levelsets/levelsets_support.h"
#include "tests/support/base.h"

namespace {

// Enough ticks for a slide to finish after a press: the press's second tick has already made the
// first of the 14 steps, so running this many more leaves the list at rest with a tick to spare.
constexpr int slide_ticks = 14;

// Presses a key for one tick of `tick` and releases it for the next.
template <class screen, class tick_fn>
void press(screen& s, tick_fn tick, int scancode) {
  // The key is written straight into Allegro's key[] table, so the screen sees it as down for
  // exactly one tick.
  key[scancode] = 1;
  tick(s);
  key[scancode] = 0;
  // The tick with the key up lets the screen see the release, so that the next press counts as a
  // new one. A screen that has left is not ticked again, and so never sees this release.
  if (!s.leave) tick(s);
}

// Here n is an upper limit: the loop stops as soon as the screen sets leave, so a caller may ask
// for a whole slide without ticking a closed screen.
template <class screen, class tick_fn>
void run(screen& s, tick_fn tick, int n) {
  for (int i = 0; i < n && !s.leave; i++) tick(s);
}

std::vector<std::string> files_in(const std::string& d) {
  std::vector<std::string> names;
  // directory_iterator throws on a missing directory; before the first save there may be none, and
  // that reads as no files.
  if (!std::filesystem::exists(d)) return names;
  for (const auto& e : std::filesystem::directory_iterator(d)) names.push_back(e.path().filename());
  // Directory iteration has no fixed order, and the tests compare whole vectors.
  std::sort(names.begin(), names.end());
  return names;
}

// The start-level chooser as the load screen opens it, driven headlessly:
// the keys of `picks` are pressed one after the other.
std::vector<int> picks;
// Called from inside the load screen's own tick, through the_slot_screen_calls. It plays the whole
// visit to the chooser before that tick goes on, and hands back the chooser's result.
int driven_level_selection() {
  level_selection s = level_selection_start();
  release_all_keys();  // the Enter that loaded the save
  // One tick with no key down, so that the chooser has seen Enter released before the first pick
  // is pressed.
  run(s, level_selection_tick, 1);
  for (int k : picks) {
    press(s, level_selection_tick, k);
    run(s, level_selection_tick, slide_ticks);
    // Picks left over after the chooser closes are dropped.
    if (s.leave) break;
  }
  // press() has already let the key up, so it is put down again here. The load screen's next tick
  // then finds Escape held, as it would be under a real finger.
  if (s.result == level_selection_escaped) key[KEY_ESC] = 1;  // still held as the screen closes
  return s.result;
}

// Each test takes a screen's state from its start function, feeds it keys through press and run,
// and then checks the state, the globals and the files. The fixture supplies a chain of five maps
// and swaps the start-level chooser for the headless one.
class SlotScreens : public LevelSetsTest {
 protected:
  void SetUp() override {
    LevelSetsTest::SetUp();
    write_chain("sets/five", {"f1.map", "f2.map", "f3.map", "f4.map", "f5.map"});
    // picks is a global that outlives a test, so it is emptied along with this replacement; a load
    // that sets no picks would leave the chooser open and return its starting result.
    the_slot_screen_calls.pick_start_level = driven_level_selection;
    picks.clear();
  }
  void TearDown() override {
    // The call table and the armed write failure are global. Both are put back here, so that a
    // test that stops early at an ASSERT doesn't pass them on to the next.
    the_slot_screen_calls.pick_start_level = level_selection_screen;
    atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
    LevelSetsTest::TearDown();
  }
  // The five-level set in play at level n (1 to 5).
  static void play_level(int n) {
    // The set's globals are filled in by hand, as if it had been chosen. The directory comes
    // before load_map, which gets only the bare file name.
    std::snprintf(loader_directory, sizeof loader_directory, "sets/five/");
    std::snprintf(first_level, sizeof first_level, "f1.map");
    std::snprintf(level_set_name, sizeof level_set_name, "Five");
    std::snprintf(level_set_loader_file, sizeof level_set_loader_file, "five.lwl");
    the_map.load_map(("f" + std::to_string(n) + ".map").c_str());
  }
  static void write_save(int slot, int level) {
    // This leaves the five-level set in play at the saved level, so tests that need another state
    // set it after their last write_save.
    play_level(level);
    std::string error;
    ASSERT_TRUE(save_game(slot, error)) << error;
  }
};

// ---- Save ----------------------------------------------------------------

TEST_F(SlotScreens, SaveIntoNewSlotsThenOverwriteAfterAsking) {
  play_level(2);
  save_screen s = save_screen_start();
  // With no saves the list holds only "New Save", so the cursor starts on it.
  EXPECT_TRUE(s.list.on_extra());
  press(s, save_screen_tick, KEY_ENTER);  // "New Save" on an empty list
  EXPECT_EQ(files_in("data/saves"), std::vector<std::string>{"Save_000.lws"});
  ASSERT_EQ(game_saves.size(), 1u);
  EXPECT_STREQ(game_saves[0].map_name, "Level 2");
  EXPECT_EQ(s.list.size, 1);
  EXPECT_EQ(s.list.cursor_row, 0);  // now on the new save; "New Save" is row 1

  // Another level than the one saved, so that the row's name tells whether the file was rewritten:
  // "Level 2" means untouched, "Level 4" overwritten.
  play_level(4);
  press(s, save_screen_tick, KEY_ENTER);  // on a save: the window, "No" first
  EXPECT_TRUE(s.list.confirm_open);
  EXPECT_EQ(s.list.confirm_yes, 0);
  press(s, save_screen_tick, KEY_ENTER);  // "No"
  EXPECT_FALSE(s.list.confirm_open);
  EXPECT_STREQ(game_saves[0].map_name, "Level 2");

  press(s, save_screen_tick, KEY_ENTER);
  // The window opened on "No" again, since that was the last answer; Left moves to "Yes".
  press(s, save_screen_tick, KEY_LEFT);
  EXPECT_EQ(s.list.confirm_yes, 1);
  press(s, save_screen_tick, KEY_ENTER);  // "Yes": rewritten
  EXPECT_FALSE(s.list.confirm_open);
  EXPECT_STREQ(game_saves[0].map_name, "Level 4");
  press(s, save_screen_tick, KEY_ENTER);  // the window remembers "Yes"
  EXPECT_EQ(s.list.confirm_yes, 1);
  // Back to "No", so the Enter that follows closes the window without writing.
  press(s, save_screen_tick, KEY_RIGHT);
  press(s, save_screen_tick, KEY_ENTER);

  press(s, save_screen_tick, KEY_DOWN);  // "New Save" again
  press(s, save_screen_tick, KEY_ENTER);
  // The second new save takes the next number and leaves Save_000 in place.
  EXPECT_EQ(files_in("data/saves"), (std::vector<std::string>{"Save_000.lws", "Save_001.lws"}));
  press(s, save_screen_tick, KEY_ESC);
  EXPECT_TRUE(s.leave);
}

// After a gap an entry's place in the list and its slot number differ: entry 1 is slot 2. Both the
// overwrite and the new save have to go by the slot.
TEST_F(SlotScreens, AfterAGapSavesNeverReplaceAnotherSave) {
  write_save(0, 1);
  write_save(2, 3);  // Save_001 was erased
  // A level neither save holds, so finding f5.map in a file proves that this file was the one
  // written.
  play_level(5);
  save_screen s = save_screen_start();
  ASSERT_EQ(s.list.size, 2);
  press(s, save_screen_tick, KEY_DOWN);  // the second entry, Save_002
  press(s, save_screen_tick, KEY_ENTER);
  press(s, save_screen_tick, KEY_LEFT);
  press(s, save_screen_tick, KEY_ENTER);
  // A file named after the list position would have shown up as Save_001.lws.
  EXPECT_EQ(files_in("data/saves"), (std::vector<std::string>{"Save_000.lws", "Save_002.lws"}));
  EXPECT_NE(read_text_file("data/saves/Save_002.lws").find("f5.map"), std::string::npos);
  EXPECT_NE(read_text_file("data/saves/Save_000.lws").find("f1.map"), std::string::npos);
  press(s, save_screen_tick, KEY_DOWN);  // "New Save": a new number
  press(s, save_screen_tick, KEY_ENTER);
  // The new number is one past the highest, 3. The count of saves, 2, would have hit Save_002, and
  // the gap at 1 stays open.
  EXPECT_EQ(files_in("data/saves"), (std::vector<std::string>{"Save_000.lws", "Save_002.lws", "Save_003.lws"}));
}

TEST_F(SlotScreens, AFailedSaveIsShownAndTheScreenGoesOn) {
  write_save(0, 1);
  std::string before = read_text_file("data/saves/Save_000.lws");
  play_level(3);
  save_screen s = save_screen_start();
  // Armed only after write_save, so the first save succeeds and the overwrite below is the one
  // that fails.
  atomic_file::fail_next_writes_at(atomic_file::fail_step::write);
  // The capture keeps what the failure prints out of the test's output; the text itself is
  // dropped.
  testing::internal::CaptureStderr();
  press(s, save_screen_tick, KEY_ENTER);
  press(s, save_screen_tick, KEY_LEFT);
  press(s, save_screen_tick, KEY_ENTER);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.notice_open);
  EXPECT_NE(s.notice.find("Save_000.lws"), std::string::npos) << s.notice;
  // The old save must survive the failed write unchanged, and the listing after it shows that no
  // half-written file stays behind in the directory.
  EXPECT_EQ(read_text_file("data/saves/Save_000.lws"), before);
  EXPECT_EQ(files_in("data/saves"), std::vector<std::string>{"Save_000.lws"});
  draw_save_screen(buffer, s);  // the notice draws

  atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
  press(s, save_screen_tick, KEY_ENTER);  // Ok
  EXPECT_FALSE(s.notice_open);
  EXPECT_FALSE(s.leave);
  // The first Enter opens the window and the second confirms, with no Left needed between them.
  press(s, save_screen_tick, KEY_ENTER);
  press(s, save_screen_tick, KEY_ENTER);  // "Yes" is remembered: saved now
  EXPECT_NE(read_text_file("data/saves/Save_000.lws").find("f3.map"), std::string::npos);
}

// ---- Load and the start-level chooser -----------------------------------

TEST_F(SlotScreens, LoadingPicksAStartLevelAmongThoseReached) {
  // The bindings travel with the save. The last key, U, is the save key, and the build key is put
  // on Enter, the same key that picks rows in these screens.
  const int keys[key_action_count] = {KEY_W, KEY_S, KEY_A, KEY_D, KEY_ENTER, KEY_T, KEY_Y, KEY_U};
  set_key_bindings(the_player, keys);
  write_save(0, 5);
  // The built-in set and the default keys are put back after saving, so the values checked below
  // can only have come from the save file.
  select_builtin_level_set();
  set_key_bindings(the_player, default_key_bindings);
  // Remains of a step in progress, which loading has to clear.
  the_player.walking = -1;
  the_player.step_pixels = 10;
  key_enter_pressed = -1;  // the title menu's choice
  load_screen s = load_screen_start();
  // The latch set above makes the screen ignore Enter until a tick has seen it up; without these
  // ticks the press below would do nothing.
  run(s, load_screen_tick, 2);  // Enter released
  picks = {KEY_DOWN, KEY_DOWN, KEY_ENTER};  // the third row: the third level
  press(s, load_screen_tick, KEY_ENTER);
  EXPECT_TRUE(s.leave);
  // A loaded game gives -1; leaving the list without one gives 0.
  EXPECT_EQ(s.result, -1);
  EXPECT_STREQ(the_map.file_name, "f3.map");
  EXPECT_STREQ(loader_directory, "sets/five/");
  EXPECT_STREQ(level_set_name, "Five");
  EXPECT_EQ(the_player.key_build, KEY_ENTER);
  EXPECT_EQ(the_player.key_save, KEY_U);
  EXPECT_EQ(the_player.walking, 0);
  EXPECT_EQ(the_player.step_pixels, 0);
  // The levels are listed from the saved one back to the first: 5, 4, 3, 2, 1. Two Downs reach
  // index 2, which is Level 3 or f3.map.
  ASSERT_EQ(level_selections.size(), 5u);
  EXPECT_STREQ(level_selections.front().map_name, "Level 5");
  EXPECT_STREQ(level_selections.back().map_name, "Level 1");
}

TEST_F(SlotScreens, EscapeFromTheStartLevelsKeepsTheSaveAndTheList) {
  write_save(0, 2);
  select_builtin_level_set();
  load_screen s = load_screen_start();
  picks = {KEY_ESC};
  press(s, load_screen_tick, KEY_ENTER);
  EXPECT_FALSE(s.leave);
  EXPECT_STREQ(loader_directory, "sets/five/");  // the save is in force
  EXPECT_STREQ(the_map.file_name, "f2.map");
  run(s, load_screen_tick, 3);  // Escape still held from the start-level screen: no second press
  EXPECT_FALSE(s.leave);
  // A tick with the key up ends the old press, so the next Escape counts and closes the list.
  key[KEY_ESC] = 0;
  run(s, load_screen_tick, 1);
  press(s, load_screen_tick, KEY_ESC);
  EXPECT_TRUE(s.leave);
  EXPECT_EQ(s.result, 0);
}

// Each case saves at level 3 while the set is whole and breaks the set afterwards, so the trouble
// first appears when the save is listed or loaded.
TEST_F(SlotScreens, ASaveWhoseSetIsGoneFallsBackToTheBuiltInSet) {
  struct gone_case {
    const char* what;
    const char* from;
    const char* to;
  };
  const gone_case cases[] = {
      {"the set's directory deleted", "sets/five", "sets/gone"},
      {"a map of the chain before the saved level deleted", "sets/five/f2.map", "sets/five/f2.gone"},
      {"the saved level damaged: no cell can be read", "sets/five/f3.map", "sets/five/f3.kept"},
  };
  for (const gone_case& c : cases) {
    SCOPED_TRACE(c.what);
    write_save(0, 3);
    std::filesystem::rename(c.from, c.to);
    // In the damaged case the good map is moved aside and an unreadable file takes its name, so
    // the file exists but can't be used.
    if (std::string(c.to) == "sets/five/f3.kept") write_text_file(c.from, "\x01\x02 not a level\n");
    select_builtin_level_set();
    // Set as if a game were running, so that the check for 0 below shows it was ended.
    game_in_progress = -1;
    testing::internal::CaptureStderr();
    load_screen s = load_screen_start();
    run(s, load_screen_tick, 1);  // Enter released since the last choice
    if (std::string(c.from) == "sets/five") {
      EXPECT_STREQ(game_saves[0].map_name, "Set Does Not Exist");
    }
    picks = {KEY_DOWN, KEY_ENTER};  // nothing to move to; Enter acknowledges
    press(s, load_screen_tick, KEY_ENTER);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.leave);
    EXPECT_EQ(s.result, 0);
    EXPECT_FALSE(level_set_exists);
    EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
    EXPECT_STREQ(level_set_name, level_set_name_hardcopy);
    EXPECT_STREQ(first_level, first_level_hardcopy);
    EXPECT_STREQ(level_set_loader_file, level_set_loader_file_hardcopy);
    EXPECT_EQ(game_in_progress, 0);
    // The next case needs the set whole again, because write_save loads f3.map. In the damaged
    // case this rename also replaces the bad file with the good one.
    std::filesystem::rename(c.to, c.from);
  }
}

TEST_F(SlotScreens, LoadWithoutSavesOrWithFive) {
  load_screen empty = load_screen_start();
  EXPECT_EQ(empty.list.size, 0);
  press(empty, load_screen_tick, KEY_DOWN);
  press(empty, load_screen_tick, KEY_UP);
  EXPECT_EQ(empty.list.cursor_row, 0);
  // Set by hand instead of through press(), which would release it: Enter has to be still down
  // when the title menu gets its first tick.
  key[KEY_ENTER] = 1;
  load_screen_tick(empty);
  EXPECT_TRUE(empty.leave);
  EXPECT_EQ(empty.result, 0);
  // Enter still down as the title menu behind takes over: the press that
  // left is not taken again there (it would open this screen once more).
  title_menu behind;
  behind.selected = row_load_game;
  // Static, so the lambda can count its calls without capturing anything.
  static int loads = 0;
  the_slot_screen_calls.load_game = [] { return ++loads, 0; };
  title_tick(behind);
  the_slot_screen_calls.load_game = load_game_screen;
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(key_enter_pressed) << "the title menu waits for Enter to be released";
  key[KEY_ENTER] = 0;

  for (int i = 0; i < 5; i++) write_save(i, i + 1);
  load_screen s = load_screen_start();
  // Three Downs bring the cursor to the fourth row; the fourth slides the list by one, which gives
  // top 1 and row 3, the fifth save.
  for (int i = 0; i < 4; i++) {
    press(s, load_screen_tick, KEY_DOWN);
    run(s, load_screen_tick, slide_ticks);
  }
  EXPECT_EQ(s.list.top_index, 1);
  EXPECT_EQ(s.list.cursor_row, 3);
  EXPECT_TRUE(slot_arrows.up_active_state());
  EXPECT_FALSE(slot_arrows.down_active_state());
}

TEST_F(SlotScreens, TheStartLevelChooserShowsTheNoticeWhenTheSetIsGone) {
  level_selections.clear();
  level_set_exists = 0;
  level_selection s = level_selection_start();
  draw_level_selection(buffer, s);  // over an empty list
  press(s, level_selection_tick, KEY_ESC);
  EXPECT_EQ(s.result, level_selection_escaped);
  // press() skips the release tick once the screen has left, so Escape's latch is still set and is
  // cleared by hand for the next visit.
  key_esc_down = 0;
  s = level_selection_start();
  press(s, level_selection_tick, KEY_ENTER);
  EXPECT_EQ(s.result, 0);

  get_levels_for_selection("end", "sets/five/", "f1.map");
  s = level_selection_start();
  run(s, level_selection_tick, 1);
  EXPECT_TRUE(slot_arrows.down_active_state());  // five levels, four rows
}

// ---- Erase ---------------------------------------------------------------

TEST_F(SlotScreens, ErasingTheLastEntryKeepsTheCursorOnTheNewLast) {
  for (int i = 0; i < 6; i++) write_save(i, 1);
  erase_screen s = erase_screen_start();
  // Three Downs move the cursor to row 3 and two more slide the list, so top 2 and row 3 make
  // entry 5, the last of six.
  for (int i = 0; i < 5; i++) {
    press(s, erase_screen_tick, KEY_DOWN);
    run(s, erase_screen_tick, slide_ticks);
  }
  ASSERT_EQ(s.list.chosen(), 5);
  EXPECT_EQ(s.list.top_index, 2);
  press(s, erase_screen_tick, KEY_ENTER);
  EXPECT_TRUE(s.list.confirm_open);
  // Right reaches "Yes" from "No" too, just as Left does in the other tests.
  press(s, erase_screen_tick, KEY_RIGHT);
  press(s, erase_screen_tick, KEY_ENTER);
  EXPECT_EQ(files_in("data/saves").size(), 5u);
  EXPECT_FALSE(std::filesystem::exists("data/saves/Save_005.lws"));
  // With five entries left, the view moves back by one and the cursor stays on the fourth row: 1 +
  // 3 is entry 4, the new last one.
  EXPECT_EQ(s.list.top_index, 1);
  EXPECT_EQ(s.list.cursor_row, 3);
  EXPECT_EQ(s.list.chosen(), 4);
  press(s, erase_screen_tick, KEY_ESC);
  EXPECT_TRUE(s.leave);
}

TEST_F(SlotScreens, ErasingTheOnlySaveLeavesNoneAndYesThenCloses) {
  write_save(0, 1);
  erase_screen s = erase_screen_start();
  press(s, erase_screen_tick, KEY_ENTER);
  press(s, erase_screen_tick, KEY_LEFT);
  press(s, erase_screen_tick, KEY_ENTER);
  EXPECT_TRUE(files_in("data/saves").empty());
  EXPECT_EQ(s.list.size, 0);
  EXPECT_FALSE(s.leave);
  // The list is empty now, yet in the visit that emptied it Enter still opens the window.
  press(s, erase_screen_tick, KEY_ENTER);
  EXPECT_TRUE(s.list.confirm_open);
  press(s, erase_screen_tick, KEY_ENTER);  // "Yes" is remembered
  EXPECT_TRUE(s.leave);

  erase_screen fresh = erase_screen_start();
  // The last visit ended with Enter's release unseen, so one tick with it up comes first.
  run(fresh, erase_screen_tick, 1);
  press(fresh, erase_screen_tick, KEY_ENTER);  // nothing to erase: Enter leaves
  EXPECT_TRUE(fresh.leave);
}

// ---- The level-set chooser -----------------------------------------------

class SetChooser : public SlotScreens {
 protected:
  static void write_set(const std::string& d, const std::string& name) {
    // The chain's two maps, and a loader file naming the first map on one line and the set on the
    // next.
    write_chain(d, {"first.map", "second.map"});
    write_text_file(d + "/set.lwl", "first.map\n" + name + "\n");
  }
};

TEST_F(SetChooser, WithoutFoundSetsOnlyOriginalLevels) {
  // Not the built-in directory, so that the check at the end shows that choosing "Original Levels"
  // put it back.
  std::snprintf(loader_directory, sizeof loader_directory, "sets/five/");
  level_set_chooser s = level_set_chooser_start();
  EXPECT_TRUE(s.list.on_extra());
  press(s, level_set_chooser_tick, KEY_DOWN);
  press(s, level_set_chooser_tick, KEY_UP);
  EXPECT_EQ(s.list.chosen(), 0);
  press(s, level_set_chooser_tick, KEY_ENTER);
  EXPECT_TRUE(s.leave);
  EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
}

TEST_F(SetChooser, FourSetsThenOriginalLevelsBySlide) {
  for (const char* n : {"a", "b", "c", "d"}) write_set(std::string("data/levels/") + n, std::string("Set ") + n);
  load_level_sets();
  ASSERT_EQ(level_sets.size(), 4u);
  level_set_chooser s = level_set_chooser_start();
  run(s, level_set_chooser_tick, 1);
  EXPECT_TRUE(slot_arrows.down_active_state());  // four sets and "Original Levels"
  // Four sets and the extra entry make five, so the last Down slides the list to top 1, and row 3
  // is entry 4, the extra one.
  for (int i = 0; i < 4; i++) {
    press(s, level_set_chooser_tick, KEY_DOWN);
    run(s, level_set_chooser_tick, slide_ticks);
  }
  EXPECT_EQ(s.list.top_index, 1);
  EXPECT_EQ(s.list.cursor_row, 3);
  EXPECT_TRUE(s.list.on_extra());
  EXPECT_TRUE(slot_arrows.up_active_state());
  EXPECT_FALSE(slot_arrows.down_active_state());
  press(s, level_set_chooser_tick, KEY_ESC);
  EXPECT_TRUE(s.leave);
  EXPECT_STREQ(loader_directory, loader_directory_hardcopy);  // Escape changes nothing
}

TEST_F(SetChooser, ChoosingASetPutsItInPlayForTheNextNewGame) {
  write_set("data/levels/mine", "My Set");
  load_level_sets();
  // Leftovers of a game in progress, which choosing a set has to reset.
  game_in_progress = -1;
  the_player.step_pixels = 8;
  level_set_chooser s = level_set_chooser_start();
  press(s, level_set_chooser_tick, KEY_ENTER);
  EXPECT_TRUE(s.leave);
  EXPECT_STREQ(loader_directory, "data/levels/mine/");
  EXPECT_STREQ(first_level, "first.map");
  EXPECT_STREQ(level_set_name, "My Set");
  EXPECT_STREQ(level_set_loader_file, "set.lwl");
  EXPECT_STREQ(the_map.file_name, "first.map");
  EXPECT_EQ(game_in_progress, 0);
  EXPECT_EQ(the_player.step_pixels, 0);
  level_set_chooser again = level_set_chooser_start();
  EXPECT_EQ(again.list.chosen(), 0);
  // The size counts only the sets found; "Original Levels" comes on top of it.
  EXPECT_EQ(again.list.size, 1);
  EXPECT_EQ(level_sets[0].level_count, 2);  // first.map and second.map, for its row's "2 levels"
}

// A set whose first map is missing, or there but damaged (no cell can be
// read): the notice, and the set in play and the level stay as they were.
TEST_F(SetChooser, ASetWithoutItsFirstMapShowsTheNoticeAndChangesNothing) {
  make_dirs("data/levels/broken");
  write_text_file("data/levels/broken/b.lwl", "missing.map\nBroken\n");
  make_dirs("data/levels/damaged");
  write_text_file("data/levels/damaged/d.lwl", "bad.map\nDamaged\n");
  write_text_file("data/levels/damaged/bad.map", "\x01\x02 not a level\n");
  load_level_sets();
  for (const char* first : {"missing.map", "bad.map"}) {
    SCOPED_TRACE(first);
    level_set_chooser s = level_set_chooser_start();
    // The sets are listed with "broken" before "damaged", so one Down reaches the second.
    if (std::string(first) == "bad.map") press(s, level_set_chooser_tick, KEY_DOWN);
    testing::internal::CaptureStderr();
    press(s, level_set_chooser_tick, KEY_ENTER);
    // The message on stderr has to name the map that could not be used.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(first), std::string::npos);
    EXPECT_TRUE(s.notice_open);
    EXPECT_FALSE(s.leave);
    EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
    EXPECT_STREQ(first_level, first_level_hardcopy);
    draw_level_set_chooser(buffer, s);
    // This Enter only closes the notice; the chooser stays open for another choice.
    press(s, level_set_chooser_tick, KEY_ENTER);
    EXPECT_FALSE(s.notice_open);
    EXPECT_FALSE(s.leave);
  }
}

}  // namespace
