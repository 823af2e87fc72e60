// main_loop_test.cpp -- the editor's keys, the quit confirmation and the settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "editor/game_quit.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "game/shell/keys.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/settings.h"
#include "game/shell/atomic_file.h"
#include "tests/editor/editor_test_support.h"

namespace {

class EditorKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    install_fake_datafiles();
  }
};

TEST_F(EditorKeys, TogglesActOncePerPress) {
  struct toggle {
    int scancode;
    int* flag;
  };
  const toggle toggles[] = {{KEY_L, &trans_layer_active}, {KEY_G, &draw_grid}, {KEY_B, &draw_blocked_indicator}};
  for (const toggle& t : toggles) {
    SCOPED_TRACE(t.scancode);
    key[t.scancode] = 1;
    for (int i = 0; i < 5; i++) tick();
    EXPECT_EQ(*t.flag, -1) << "held for five ticks, toggled once";
    key[t.scancode] = 0;
    tick();
    tap_key(t.scancode);
    EXPECT_EQ(*t.flag, 0);
  }
}

TEST_F(EditorKeys, ZAndXHideTheirLayersWhileHeld) {
  key[KEY_Z] = 1;
  tick();
  EXPECT_EQ(draw_block_layer, 0);
  EXPECT_EQ(draw_trans_layer, -1);
  key[KEY_X] = 1;
  tick();
  EXPECT_EQ(draw_trans_layer, 0);
  key[KEY_Z] = key[KEY_X] = 0;
  tick();
  EXPECT_EQ(draw_block_layer, -1);
  EXPECT_EQ(draw_trans_layer, -1);
}

// R starts a new level: no name, no file, no next map, so that the next
// Save asks for a file name in the same folder and never writes over the
// level that was on screen.
TEST_F(EditorKeys, RStartsANewLevelWithoutNameFileOrNextMap) {
  the_map.block_layer[4][4] = 3;
  copy_text(the_map.file_name, 256, "a.map");
  copy_text(the_map.map_name, 32, "Bridge");
  copy_text(the_map.next_map, 256, "b.map");
  copy_text(last_filename, 256, "data/levels/myset/a.map");
  new_history();  // as loaded: nothing unsaved, so no question
  tap_key(KEY_R);
  EXPECT_EQ(the_map.block_layer[4][4], -1);
  EXPECT_STREQ(the_map.file_name, "");
  EXPECT_STREQ(the_map.map_name, "Enter Map Name");
  EXPECT_STREQ(the_map.next_map, "end");
  EXPECT_STREQ(last_filename, "");
  EXPECT_STREQ(filename_buffer, "data/levels/myset/") << "Save opens in the same folder, without a file name";
}

// A tap that came and went between two ticks (xdotool key, a quick finger)
// counts once, as the input thread noted it, and a quick Ctrl+Z undoes:
// Control was held as Z went down, though both are up when the tick reads.
TEST_F(EditorKeys, ATapBetweenTwoTicksIsTakenOnceWithItsModifiers) {
  catch_short_presses();
  ASSERT_NE(keyboard_lowlevel_callback, nullptr);
  int grid = draw_grid;
  keyboard_lowlevel_callback(KEY_G);
  keyboard_lowlevel_callback(KEY_G | 0x80);
  tick();
  EXPECT_NE(draw_grid, grid);
  tick();
  EXPECT_NE(draw_grid, grid) << "taken once";
  the_map.background = 2;
  record_changes();
  key[KEY_LCONTROL] = 1;
  keyboard_lowlevel_callback(KEY_Z);
  keyboard_lowlevel_callback(KEY_Z | 0x80);
  key[KEY_LCONTROL] = 0;
  tick();
  EXPECT_EQ(the_map.background, 0) << "the tap of Ctrl+Z undid the change";
  keyboard_lowlevel_callback(KEY_Z);
  keyboard_lowlevel_callback(KEY_Z | 0x80);
  tick();
  EXPECT_EQ(the_map.background, 0) << "Z alone undoes nothing";
}

TEST_F(EditorKeys, EscapeOpensTheConfirmationAndEnterWithNoClosesIt) {
  tap_key(KEY_ESC);
  EXPECT_EQ(confirm, -1);
  the_map.block_layer[4][4] = 3;
  tap_key(KEY_R);
  EXPECT_EQ(the_map.block_layer[4][4], 3) << "no editing while confirming";
  tap_key(KEY_ENTER);
  EXPECT_EQ(confirm, 0);
}

TEST_F(EditorKeys, TheArrowsMoveTheHighlightAndItIsKeptForTheNextOpening) {
  tap_key(KEY_ESC);
  tap_key(KEY_RIGHT);
  EXPECT_EQ(confirm_selection, 1);
  tap_key(KEY_LEFT);
  EXPECT_EQ(confirm_selection, 0);
  tap_key(KEY_LEFT);
  EXPECT_EQ(confirm_selection, 1);
  set_mouse(450, 320, 1);  // the "No" area, over a field cell
  tick();
  EXPECT_EQ(confirm, 0);
  tick();
  EXPECT_EQ(the_map.block_layer[(450 - 160) / 32][320 / 32], -1) << "the held click paints nothing";
  set_mouse(450, 320, 0);
  tick();
  tick();  // the first tick back in editing sees Escape up
  tap_key(KEY_ESC);
  EXPECT_EQ(confirm, -1);
  EXPECT_EQ(confirm_selection, 1);
}

TEST_F(EditorKeys, ClicksOutsideTheTwoAreasDoNothing) {
  tap_key(KEY_ESC);
  const int points[][2] = {{266, 320}, {300, 304}, {300, 353}, {379, 320}, {418, 320}, {536, 320}};
  for (const auto& p : points) {
    set_mouse(p[0], p[1], 1);
    tick();
    EXPECT_EQ(confirm, -1) << p[0] << "," << p[1];
  }
}

// The two ways to answer "Yes": both end the program with status 1 and write
// the screen mode the editor runs in.
TEST_F(EditorKeys, YesQuitsAndWritesTheSettings) {
  struct quit_case {
    const char* name;
    int screen_mode;
    void (*answer_yes)();
  };
  const quit_case cases[] = {
      {"click", 2,
       [] {
         set_mouse(267, 320, 1);
         tick();
       }},
      {"keys", 1,
       [] {
         tap_key(KEY_RIGHT);
         tap_key(KEY_ENTER);
       }},
  };
  for (const quit_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = enter_temp_dir(c.name);
    GAME_SCREEN_MODE = c.screen_mode;
    EXPECT_EXIT(
        {
          tap_key(KEY_ESC);
          c.answer_yes();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_text_file(dir + "/data/ed_settings.txt"), std::to_string(c.screen_mode));
  }
}

TEST(EditorSettings, TakesOnlyAWholeZeroOneOrTwo) {
  std::string dir = enter_temp_dir("settings");
  struct settings_case {
    const char* text;
    int mode;
    bool note;  // a note on stderr says the file holds no screen mode
  };
  const settings_case cases[] = {
      {"1", 1, false}, {"2", 2, false}, {"0", 0, false}, {"1\n", 1, false}, {" 2\r\n", 2, false}, {"00001", 1, false},
      // Anything else is no screen mode: a damaged file gives a window.
      {"abc", 2, true}, {"", 2, true}, {"\n", 2, true}, {"1x", 2, true}, {"1 2", 2, true}, {"+1", 2, true},
      {"-1", 2, true}, {"3", 2, true}, {"7", 2, true}, {"9999", 2, true}, {"10", 2, true}, {"2.0", 2, true},
  };
  for (const settings_case& c : cases) {
    SCOPED_TRACE(c.text);
    write_text_file("data/ed_settings.txt", c.text);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read_editor_settings("data/ed_settings.txt"), c.mode);
    std::string note = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(note.find("data/ed_settings.txt holds no screen mode") != std::string::npos, c.note) << note;
  }
  write_text_file("data/ed_settings.txt", std::string(100, ' ') + "1");
  EXPECT_EQ(read_editor_settings("data/ed_settings.txt"), 2);
  mkdir("data/dir.txt", 0755);
  EXPECT_EQ(read_editor_settings("data/dir.txt"), 2);
  // A pipe is refused at once, never waited on.
  ASSERT_EQ(mkfifo("data/pipe.txt", 0644), 0);
  int mode = -1;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(returns_within(10, "data/pipe.txt", [&mode] { mode = read_editor_settings("data/pipe.txt"); }));
  EXPECT_EQ(mode, 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("data/pipe.txt cannot be read"), std::string::npos);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(read_editor_settings("data/none.txt"), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // no file yet is no fault
}

TEST(EditorSettings, WritesTheModeWithoutALineEnd) {
  std::string dir = enter_temp_dir("write");
  GAME_SCREEN_MODE = 1;
  EXPECT_TRUE(write_editor_settings("data/ed_settings.txt"));
  EXPECT_EQ(read_text_file("data/ed_settings.txt"), "1");
  GAME_SCREEN_MODE = 2;
}

TEST(EditorSettings, GoesThroughTheAtomicWriterSoAFailedWriteKeepsTheOldFileAndSaysWhy) {
  using atomic_file::fail_step;
  std::string dir = enter_temp_dir("write");
  write_text_file("data/ed_settings.txt", "1");
  GAME_SCREEN_MODE = 2;
  // Every step of the writer fails as safely (its own test); one failure shows
  // this file is written through it.
  atomic_file::fail_next_writes_at(fail_step::rename);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(write_editor_settings("data/ed_settings.txt"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Could not write data/ed_settings.txt"), std::string::npos);
  EXPECT_EQ(read_text_file("data/ed_settings.txt"), "1");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("data"), std::filesystem::directory_iterator()), 1);
  atomic_file::fail_next_writes_at(fail_step::none);
}

}  // namespace
