// questions_test.cpp -- nothing is thrown away without a question: R, Load,
// quitting and saving over another file ask while there are unsaved changes,
// and each answer does what it says. The file selector is scripted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/buffer.h"
#include "editor/buttons.h"
#include "editor/do_drawing.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"
#include "editor/timer.h"
#include "game/shell/frame_pacing.h"
#include "tests/editor/editor_test_support.h"

namespace {

// What the scripted file selector was shown, and what it answers.
std::vector<std::string> offered;  // the path each dialog started from
std::string answer;                // the path typed; empty cancels
int ticks_in_dialog = 0;           // the clock's ticks while the selector is open
int scripted_chooser(const char*, char* path, const char*) {
  offered.push_back(path);
  speed_counter += ticks_in_dialog;
  if (answer.empty()) return 0;
  copy_text(path, 256, answer.c_str());
  return 1;
}

class Questions : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    install_fake_datafiles();
    dir = enter_temp_dir("questions");
    choose_file = scripted_chooser;
    offered.clear();
    answer.clear();
    ticks_in_dialog = 0;
  }
  void TearDown() override {
    choose_file = saved_chooser;
    set_tick_waiter(nullptr);
  }
  int (*saved_chooser)(const char*, char*, const char*) = choose_file;

  static void answer_no() { tap_key(KEY_ENTER); }  // "No" is highlighted at first
  static void answer_yes() {
    tap_key(KEY_RIGHT);
    tap_key(KEY_ENTER);
  }
  static void change_map() { click_button(b_bg_r); }
};

TEST_F(Questions, RAsksOnlyWhenThereAreUnsavedChanges) {
  the_map.block_layer[3][3] = 2;
  new_history();  // as loaded
  tap_key(KEY_R);
  EXPECT_FALSE(confirm);
  EXPECT_EQ(the_map.block_layer[3][3], -1) << "nothing unsaved: cleared at once";
  change_map();
  tap_key(KEY_R);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm_question, QUESTION_CLEAR);
  answer_no();
  EXPECT_FALSE(confirm);
  EXPECT_EQ(the_map.background, 1) << "No keeps the map";
  tap_key(KEY_R);
  answer_yes();
  EXPECT_EQ(the_map.background, 0);
  EXPECT_TRUE(undo()) << "and the clearing can be undone";
  EXPECT_EQ(the_map.background, 1);
}

TEST_F(Questions, EscapeInTheWindowAnswersNo) {
  change_map();
  tap_key(KEY_R);
  tap_key(KEY_ESC);
  EXPECT_FALSE(confirm);
  EXPECT_EQ(the_map.background, 1);
}

TEST_F(Questions, LoadAsksFirstAndYesGoesOnToTheFileSelector) {
  write_map_file("other.map");
  change_map();
  click_button(b_load);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm_question, QUESTION_LOAD);
  EXPECT_TRUE(offered.empty()) << "no file selector before the answer";
  answer_no();
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(the_map.background, 1);
  answer = "other.map";
  click_button(b_load);
  // "Yes" clicked with the mouse: the selector opens once the button is up.
  set_mouse(300, 320, 0);
  tick();
  set_mouse(300, 320, 1);
  tick();
  EXPECT_TRUE(offered.empty()) << "the button is still held";
  set_mouse(300, 320, 0);
  tick();
  EXPECT_EQ(offered.size(), 1u);
  EXPECT_EQ(the_map.background, 0);
  EXPECT_FALSE(map_changed());
}

TEST_F(Questions, LoadWithoutChangesAsksNothing) {
  write_map_file("other.map");
  answer = "other.map";
  click_button(b_load);
  EXPECT_FALSE(confirm);
  EXPECT_EQ(offered.size(), 1u);
  EXPECT_STREQ(last_filename, "other.map");
}

TEST_F(Questions, SavingOverAnotherFileAsks) {
  write_text_file("taken.map", "Someone else's\ntaken.map\nend\n");
  answer = "taken.map";
  change_map();
  save_map();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm_question, QUESTION_OVERWRITE);
  answer_no();
  EXPECT_EQ(read_text_file("taken.map"), "Someone else's\ntaken.map\nend\n");
  EXPECT_TRUE(map_changed());
  save_map();
  answer_yes();
  EXPECT_EQ(read_text_file("taken.map").substr(0, 15), "Enter Map Name\n");
  EXPECT_FALSE(map_changed());
  change_map();
  save_map();
  EXPECT_FALSE(confirm) << "the map's own file is saved without a question";
  EXPECT_FALSE(map_changed());
}

// After R the level on screen is a new one: Save offers the folder without a
// file name, and a name typed onto the level that was there asks first.
TEST_F(Questions, SaveAfterRAsksForANameAndNeverReplacesTheOldLevelUnasked) {
  mkdir("set", 0700);
  answer = "set/bridge.map";
  change_map();
  save_map();
  ASSERT_FALSE(confirm);
  tap_key(KEY_R);
  change_map();
  save_map();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], "set/") << "the folder, no file name";
  ASSERT_TRUE(confirm) << "Enter on the old name asks before it replaces that level";
  EXPECT_EQ(confirm_question, QUESTION_OVERWRITE);
  answer_no();
  EXPECT_NE(read_text_file("set/bridge.map").find("\n-1\n-1\n"), std::string::npos);
  EXPECT_EQ(std::string(the_map.file_name), "");
}

TEST_F(Questions, SaveAsStartsFromTheMapsOwnFile) {
  answer = dir + "/data/first.map";
  save_map();
  answer = dir + "/data/first.map";
  save_map();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], dir + "/data/first.map") << "the second save of a new level";
  write_map_file("loaded.map");
  answer = "loaded.map";
  load_map();
  answer.clear();
  save_map();
  EXPECT_EQ(offered.back(), "loaded.map");
}

TEST_F(Questions, ANewMapIsSavedFromTheLastFolder) {
  copy_text(filename_buffer, 256, "levels/old.map");
  save_map();
  EXPECT_EQ(offered.back(), "levels/");
}

// White pixels in row band y .. y+7 of the confirmation window's inside.
int white_in_window_row(int y) {
  int n = 0;
  for (int j = y; j < y + 8; j++)
    for (int i = 255; i < 545; i++) n += getpixel(buffer, i, j) == makecol(255, 255, 255);
  return n;
}

TEST_F(Questions, TheQuitWindowNamesUnsavedChanges) {
  tap_key(KEY_ESC);
  compose_frame(0);
  int detail_y = 250 + std::min(5 + text_height(font) + 4, 40);
  EXPECT_EQ(white_in_window_row(detail_y), 0) << "nothing to lose, nothing said";
  tap_key(KEY_ENTER);
  change_map();
  tap_key(KEY_ESC);
  compose_frame(0);
  EXPECT_GT(white_in_window_row(detail_y), 0);
  EXPECT_EQ(confirm_question, QUESTION_QUIT);
}

TEST_F(Questions, TheStatusLineShowsUnsavedChanges) {
  compose_frame(0);
  EXPECT_NE(getpixel(buffer, 384 + 1, 570 + 1), makecol(255, 220, 90));
  int before = 0, after = 0;
  for (int x = 384; x < 384 + 120; x++)
    for (int y = 570; y < 578; y++) before += getpixel(buffer, x, y) == makecol(255, 220, 90);
  change_map();
  compose_frame(0);
  for (int x = 384; x < 384 + 120; x++)
    for (int y = 570; y < 578; y++) after += getpixel(buffer, x, y) == makecol(255, 220, 90);
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 0);
}

// A level maker who takes ten seconds over the file selector still reads
// what became of the file: the ticks that passed meanwhile are not run at
// once afterwards, which would age the message away before its first frame.
TEST_F(Questions, AMessageAfterALongFileSelectorIsShown) {
  struct dialog_case {
    const ls_button* button;
    const char* path;
    const char* message;
  };
  const dialog_case cases[] = {
      {&b_save, "gone/new.map", "Not saved"},
      {&b_load, "missing.map", "Not loaded"},
  };
  set_tick_waiter([](const std::atomic<int>&) {});
  for (const dialog_case& c : cases) {
    SCOPED_TRACE(c.message);
    clear_message();
    answer = c.path;
    ticks_in_dialog = 600;
    click_button(*c.button);
    main_loop_pass();
    EXPECT_EQ(std::string(current_message()).find(c.message), 0u) << current_message();
  }
}

}  // namespace
