// status_and_help_test.cpp -- the editor explains itself: the help overlay,
// the names of the buttons on the status line, its messages, and the
// compiler's prompt left visible by its name box.
#include <gtest/gtest.h>

#include "editor/buffer.h"
#include "editor/buttons.h"
#include "editor/do_drawing.h"
#include "editor/input_dialog.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/status_line.h"
#include "editor/tile_picker.h"
#include "game/shell/quit_requests.h"
#include "tests/editor/editor_test_support.h"

namespace {

class Explains : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }
  // White pixels on the status line, right of the map's name.
  static int status_line_white() {
    compose_frame(0);
    int n = 0;
    for (int y = 558; y < 566; y++)
      for (int x = 336; x < 800; x++) n += getpixel(buffer, x, y) == makecol(255, 255, 255);
    return n;
  }
};

TEST_F(Explains, HAndF1OpenTheHelpAndEscapeClosesItWithoutQuitting) {
  for (int scancode : {KEY_H, KEY_F1}) {
    SCOPED_TRACE(scancode);
    tap_key(scancode);
    EXPECT_TRUE(help_open);
    tap_key(KEY_ESC);
    EXPECT_FALSE(help_open);
    EXPECT_FALSE(confirm);
  }
  tap_key(KEY_H);
  tap_key(KEY_H);
  EXPECT_FALSE(help_open) << "H again closes it";
}

// The window's close button opens the quit window on the next tick, over the
// help when it is open, and "No" keeps editing.
TEST_F(Explains, TheCloseButtonOpensTheQuitWindowOverTheHelp) {
  take_close_request();
  tap_key(KEY_F1);
  ASSERT_TRUE(help_open);
  note_close_button();
  tick();
  EXPECT_FALSE(help_open);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm_question, QUESTION_QUIT);
  tap_key(KEY_ESC);
  EXPECT_FALSE(confirm);
  EXPECT_FALSE(take_close_request()) << "the click was answered once";
}

TEST_F(Explains, AClickClosesTheHelpAndPaintsNothing) {
  tap_key(KEY_F1);
  set_mouse(field_x(5), field_y(5), 1);
  tick();
  EXPECT_FALSE(help_open);
  tick();
  EXPECT_EQ(the_map.block_layer[5][5], -1) << "the click that closed the help";
  set_mouse(field_x(5), field_y(5), 0);
  tick();
}

TEST_F(Explains, TheHelpIsDrawnOverTheFrame) {
  compose_frame(0);
  int field = getpixel(buffer, 400, 300);
  help_open = -1;
  compose_frame(0);
  EXPECT_NE(getpixel(buffer, 400, 300), field);
  int yellow = 0;  // the keys column
  for (int y = 76; y < 90; y++)
    for (int x = 56; x < 200; x++) yellow += getpixel(buffer, x, y) == makecol(255, 220, 90);
  EXPECT_GT(yellow, 0);
}

TEST_F(Explains, EveryButtonNamesItselfUnderThePointer) {
  ls_button* const all[] = {&b_save,         &b_load,          &b_name_level,     &b_next,        &b_level_set,
                            &b_last_level,   &b_layer,         &b_bg_l,           &b_bg_r,        &b_x_vel_l,
                            &b_x_vel_r,      &b_y_vel_l,       &b_y_vel_r,        &l_arrow,       &r_arrow,
                            &b_blocked_tile, &b_blocked_still, &b_blocked_crouch, &b_blocked_up,  &b_win_tile,
                            &b_start_tile,   &b_delete_tile,   &b_teleport,       &b_build_up,    &b_build_still,
                            &b_build_crouch, &b_build_break,   &b_tunnel_h,       &b_tunnel_v};
  set_mouse(field_x(5), field_y(5), 0);
  EXPECT_EQ(hover_name(), nullptr);
  EXPECT_EQ(status_line_white(), 0);
  for (ls_button* b : all) {
    set_mouse(b->pos_x + 8, b->pos_y + 8, 0);
    ASSERT_NE(hover_name(), nullptr) << "button at " << b->pos_x << ", " << b->pos_y;
    EXPECT_GT(status_line_white(), 0);
  }
  set_mouse(b_build_up.pos_x + 8, b_build_up.pos_y + 8, 0);
  EXPECT_STREQ(hover_name(), "Up Block");
}

TEST_F(Explains, AMessageStaysFiveSecondsAndWinsOverTheNames) {
  set_mouse(b_save.pos_x + 8, b_save.pos_y + 8, 0);
  int name_only = status_line_white();
  show_message("Not loaded: %s: %s", "levels/missing.map", "No such file or directory");
  EXPECT_NE(status_line_white(), name_only);
  for (int i = 0; i < message_ticks - 1; i++) tick();
  EXPECT_STRNE(current_message(), "");
  tick();
  EXPECT_STREQ(current_message(), "");
  EXPECT_EQ(status_line_white(), name_only);
}

// A long message is never cut in its middle: its reason stays whole, its
// path gives up its beginning first, and every line fits the screen.
TEST(StatusLines, LongMessagesWrapOrShortenTheirPathsButKeepTheReason) {
  const std::string reason = "Could not write the file there: No space left on device (the old file is kept)";
  const std::string deep = "data/levels/" + std::string(120, 'd') + "/" + std::string(90, 'e') + "/bridge.map";
  struct row {
    std::string text;
    std::size_t lines;
  };
  const row rows[] = {
      {"Saved data/levels/myset/bridge.map", 1},
      {"Not saved: data/levels/myset/a_long_level_name/bridge.map: " + reason, 2},
      {"Not saved: " + deep + ": " + reason, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    std::vector<std::string> lines = status_message_lines(r.text.c_str());
    EXPECT_EQ(lines.size(), r.lines);
    std::string joined;
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 100u) << l;
      joined += (joined.empty() ? "" : " ") + l;
    }
    if (r.text.find(reason) != std::string::npos) {
      EXPECT_NE(joined.find(reason), std::string::npos) << joined;
    }
    EXPECT_NE(joined.find("bridge.map"), std::string::npos) << "the file the path names is kept: " << joined;
    EXPECT_EQ(joined.find("..", 0) != std::string::npos, r.text.size() > 300) << joined;
  }
}

TEST(CompilerPrompt, TheNameBoxLiesUnderThePrompt) {
  // " Name your level set " is written at (0, 20) in the 8-pixel font.
  EXPECT_GE(input_loader_name[0].y, 20 + 8);
}

}  // namespace
