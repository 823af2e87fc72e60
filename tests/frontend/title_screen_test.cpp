// title_screen_test.cpp -- the title menu's selection, choosing latch, rows
// and confirmation window, driven tick by tick through key[].
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/save_load_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/quit_requests.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/frontend/frontend_support.h"
#include "tests/support/headless.h"

namespace {

// The introduction New Game plays, and what the game looked like then.
struct introduction_seen {
  int plays = 0;
  int message_open = 0;
  int restarts = -1;
  int game_in_progress = 0;
} introduction;

void stand_in_introduction() {
  introduction.plays++;
  introduction.message_open = the_message.active_state();
  introduction.restarts = the_player.restarts;
  introduction.game_in_progress = game_in_progress;
}

// The lesson menu as the Tutorial row opens it: what it answers, and whether
// a game was in progress when it opened.
struct tutorial_seen {
  int opens = 0;
  int answer = 0;
  int game_in_progress = 0;
} tutorial_menu_seen;

int stand_in_tutorial() {
  tutorial_menu_seen.opens++;
  tutorial_menu_seen.game_in_progress = game_in_progress;
  return tutorial_menu_seen.answer;
}

class TitleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    frontend_headless();
    release_all_keys();
    the_player.key_build = KEY_SPACE;
    key_enter_pressed = 0;
    game_in_progress = 0;
    the_title_screens.introduction = stand_in_introduction;
    the_title_screens.tutorial = stand_in_tutorial;
    introduction = introduction_seen();
    tutorial_menu_seen = tutorial_seen();
    std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
    std::snprintf(first_level, sizeof first_level, "%s", first_level_hardcopy);
  }
  void TearDown() override { release_all_keys(); }

  // Presses a key for one tick and releases it for the next.
  static void tap(title_menu& m, int scancode) {
    key[scancode] = 1;
    title_tick(m);
    key[scancode] = 0;
    title_tick(m);
  }
};

TEST_F(TitleMenu, UpAndDownWrapAsTheRowsArePresent) {
  struct wrap_case {
    int in_progress;
    int row;
    int above;
    int below;
  };
  const wrap_case cases[] = {
      // No game in progress: rows 1 to 5, row 0 is never reached.
      {0, 1, 5, 2}, {0, 2, 1, 3}, {0, 3, 2, 4}, {0, 4, 3, 5}, {0, 5, 4, 1},
      // A game in progress: all six rows.
      {-1, 0, 5, 1}, {-1, 1, 0, 2}, {-1, 2, 1, 3}, {-1, 3, 2, 4}, {-1, 4, 3, 5}, {-1, 5, 4, 0},
  };
  for (const wrap_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "in progress " << c.in_progress << " row " << c.row);
    EXPECT_EQ(title_row_above(c.row, c.in_progress), c.above);
    EXPECT_EQ(title_row_below(c.row, c.in_progress), c.below);
  }
}

TEST_F(TitleMenu, OpensOnTheTopRowThereIs) {
  EXPECT_EQ(title_menu_start().selected, row_continue);
  game_in_progress = -1;
  EXPECT_EQ(title_menu_start().selected, row_new_game);
}

TEST_F(TitleMenu, HeldArrowMovesOnce) {
  title_menu m = title_menu_start();
  key[KEY_DOWN] = 1;
  for (int i = 0; i < 30; i++) title_tick(m);
  EXPECT_EQ(m.selected, row_load_game);
  key[KEY_DOWN] = 0;
  title_tick(m);
  tap(m, KEY_UP);
  tap(m, KEY_UP);
  EXPECT_EQ(m.selected, row_quit);  // from row 1 past the top without a game
}

TEST_F(TitleMenu, KeysHeldWhenTheMenuOpensDoNotAct) {
  key[KEY_UP] = 1;
  key[KEY_ENTER] = 1;
  title_menu m = title_menu_start();
  for (int i = 0; i < 10; i++) title_tick(m);
  EXPECT_EQ(m.selected, row_continue);
  EXPECT_FALSE(m.leave);
  EXPECT_FALSE(m.confirm_open);
}

TEST_F(TitleMenu, ContinueReleasesTheBuildKeyAndHoldingDoesNotChooseAgain) {
  game_in_progress = -1;
  title_menu m = title_menu_start();
  tap(m, KEY_DOWN);
  ASSERT_EQ(m.selected, row_continue);
  key[KEY_SPACE] = 1;
  title_tick(m);
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(key[KEY_SPACE], 0);  // the hero will not see the key that chose
  EXPECT_TRUE(game_in_progress);
  // The latch stays set while the key is held on a new visit.
  key[KEY_ENTER] = 1;
  title_menu again = title_menu_start();
  title_tick(again);
  EXPECT_FALSE(again.leave);
}

TEST_F(TitleMenu, RowsOfLaterScreensAskFirstInAGameAndNoKeepsIt) {
  for (int row : {row_load_game, row_tutorial}) {
    SCOPED_TRACE(row);
    game_in_progress = -1;
    title_menu m = title_menu_start();
    while (m.selected != row) tap(m, KEY_DOWN);
    tap(m, KEY_ENTER);
    ASSERT_TRUE(m.confirm_open);
    EXPECT_FALSE(m.confirm_yes);  // "No" to begin with
    tap(m, KEY_UP);               // the menu keys are dead while it is open
    EXPECT_EQ(m.selected, row);
    tap(m, KEY_LEFT);
    EXPECT_TRUE(m.confirm_yes);
    tap(m, KEY_RIGHT);
    EXPECT_FALSE(m.confirm_yes);
    tap(m, KEY_SPACE);  // only Enter answers the window
    EXPECT_TRUE(m.confirm_open);
    tap(m, KEY_ENTER);
    EXPECT_FALSE(m.confirm_open);
    EXPECT_FALSE(m.leave);
    EXPECT_TRUE(game_in_progress);
  }
}

// The Tutorial row opens the lesson menu, at once without a game and after
// "Yes" with one; the title menu is left only when a lesson was started, and
// a game in progress is given up once "Yes" was chosen, lesson or not.
TEST_F(TitleMenu, TutorialOpensTheLessonMenu) {
  struct tutorial_case {
    int in_progress;
    int answer;  // of the lesson menu: -1 a lesson started, 0 back
  };
  for (const tutorial_case& c : {tutorial_case{0, -1}, tutorial_case{0, 0}, tutorial_case{-1, -1}, tutorial_case{-1, 0}}) {
    SCOPED_TRACE(testing::Message() << "in progress " << c.in_progress << " answer " << c.answer);
    game_in_progress = c.in_progress;
    tutorial_menu_seen = tutorial_seen();
    tutorial_menu_seen.answer = c.answer;
    title_menu m = title_menu_start();
    while (m.selected != row_tutorial) tap(m, KEY_DOWN);
    tap(m, KEY_ENTER);
    if (c.in_progress) {
      EXPECT_EQ(tutorial_menu_seen.opens, 0) << "the window asks first";
      tap(m, KEY_LEFT);
      tap(m, KEY_ENTER);
    }
    EXPECT_EQ(tutorial_menu_seen.opens, 1);
    EXPECT_EQ(tutorial_menu_seen.game_in_progress, c.in_progress);
    EXPECT_EQ(m.leave != 0, c.answer != 0);
    EXPECT_FALSE(game_in_progress);
  }
}

// After a lesson, a new game is a game of the built-in set again.
TEST_F(TitleMenu, NewGameAfterALessonPlaysTheBuiltInSet) {
  std::snprintf(loader_directory, sizeof loader_directory, "%s", tutorial_location);
  std::snprintf(first_level, sizeof first_level, "%s", tutorial_level_2);
  tutorial_number = 2;
  tutorial_switch = 17;
  title_menu m = title_menu_start();
  tap(m, KEY_ENTER);
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(tutorial_number, -1);
  EXPECT_EQ(tutorial_switch, 0);
  EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
  EXPECT_STREQ(the_map.file_name, first_level_hardcopy);
}

// The load screen as the title menu opens it: what it returns, and what it saw.
int load_screen_result = 0;
int load_screen_opened = 0;
int load_screen_background = 0;
int stand_in_load_screen() {
  load_screen_opened++;
  load_screen_background = the_map.background;
  return load_screen_result;
}

TEST_F(TitleMenu, LoadOpensTheLoadScreenAndBackingOutSelectsTheBuiltInSet) {
  the_slot_screen_calls.load_game = stand_in_load_screen;
  struct load_case {
    int in_progress;
    int result;  // of the load screen
    int leaves;
  };
  const load_case cases[] = {{0, 0, 0}, {0, -1, -1}, {-1, 0, 0}, {-1, -1, -1}};
  for (const load_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "in progress " << c.in_progress << " result " << c.result);
    game_in_progress = c.in_progress;
    load_screen_result = c.result;
    load_screen_opened = 0;
    the_map.background = 3;
    std::snprintf(loader_directory, sizeof loader_directory, "some/other/set/");
    title_menu m = title_menu_start();
    while (m.selected != row_load_game) tap(m, KEY_DOWN);
    tap(m, KEY_ENTER);
    if (c.in_progress) {  // asks first
      EXPECT_EQ(load_screen_opened, 0);
      tap(m, KEY_LEFT);
      tap(m, KEY_ENTER);
    }
    EXPECT_EQ(load_screen_opened, 1);
    EXPECT_EQ(load_screen_background, 1);  // the slot screens' backdrop
    EXPECT_EQ(m.leave, c.leaves);
    EXPECT_EQ(game_in_progress, c.result ? -1 : 0);
    if (!c.result) {
      EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
    }
  }
  the_slot_screen_calls.load_game = load_game_screen;
}

// A new game loads the first level of the set in play, with the statistics
// cleared and the message box closed.
TEST_F(TitleMenu, NewGameLoadsTheFirstLevelOfTheSetInPlay) {
  std::string dir = make_temp_dir("title") + "/";
  write_fixture_level(dir + "first.map", "Fixture One", "first.map", 4, 5);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  std::snprintf(first_level, sizeof first_level, "first.map");
  the_player.restarts = 7;
  the_player.steps_taken = 9;
  the_message.set("hello", 0, 0, 0, -1);
  for (int in_progress : {0, -1}) {
    SCOPED_TRACE(in_progress);
    game_in_progress = in_progress;
    title_menu m = title_menu_start();
    EXPECT_EQ(m.selected, in_progress ? row_new_game : row_continue);
    introduction = introduction_seen();
    tap(m, KEY_ENTER);
    EXPECT_TRUE(m.leave);
    // The introduction comes first, with the box closed and the statistics cleared.
    EXPECT_EQ(introduction.plays, 1);
    EXPECT_FALSE(introduction.message_open);
    EXPECT_EQ(introduction.restarts, 0);
    EXPECT_EQ(introduction.game_in_progress, in_progress);
    EXPECT_TRUE(game_in_progress);
    EXPECT_STREQ(the_map.map_name, "Fixture One");
    EXPECT_EQ(the_player.x, 4 * 32);
    EXPECT_EQ(the_player.y, 5 * 32);
    EXPECT_EQ(the_player.restarts, 0);
    EXPECT_EQ(the_player.steps_taken, 0);
    EXPECT_FALSE(the_message.active_state());
    EXPECT_STREQ(loader_directory, dir.c_str());  // another set stays selected
  }
  std::filesystem::remove_all(dir);
}

TEST_F(TitleMenu, NewGameInASetWhoseFirstMapIsGoneStartsTheBuiltInSet) {
  std::snprintf(loader_directory, sizeof loader_directory, "no/such/set/");
  std::snprintf(first_level, sizeof first_level, "first.map");
  the_player.rising = -1;
  title_menu m = title_menu_start();
  testing::internal::CaptureStderr();
  tap(m, KEY_ENTER);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no/such/set/first.map"), std::string::npos);
  EXPECT_TRUE(m.leave);
  EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
  EXPECT_STREQ(the_map.file_name, first_level_hardcopy);
  EXPECT_EQ(the_player.rising, 0);
}

// A first level that is there but damaged: New Game says so over the menu
// and starts nothing; Enter closes the notice without choosing a row.
TEST_F(TitleMenu, NewGameWithADamagedFirstLevelShowsANoticeAndStaysInTheMenu) {
  std::string dir = make_temp_dir("title") + "/";
  std::FILE* f = std::fopen((dir + "first.map").c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs("\x7f\x7f\n", f);
  std::fclose(f);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  std::snprintf(first_level, sizeof first_level, "first.map");
  title_menu m = title_menu_start();
  testing::internal::CaptureStderr();
  tap(m, KEY_ENTER);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(dir + "first.map"), std::string::npos);
  EXPECT_FALSE(m.leave);
  EXPECT_FALSE(game_in_progress);
  EXPECT_NE(m.notice.find(dir + "first.map"), std::string::npos);
  introduction = introduction_seen();
  tap(m, KEY_ENTER);
  EXPECT_TRUE(m.notice.empty());
  EXPECT_FALSE(m.leave);
  EXPECT_EQ(introduction.plays, 0) << "the press that closed the notice chose nothing";
  std::filesystem::remove_all(dir);
}

// A notice left for the menu (a next level that could not be loaded) shows
// when it opens, over the rows, and Escape closes it too.
TEST_F(TitleMenu, ANoticeLeftForTheMenuShowsWhenItOpensUntilClosed) {
  title_notice = "data/levels/mine/two.map: the file cannot be opened";
  game_in_progress = -1;
  title_menu m = title_menu_start();
  EXPECT_TRUE(title_notice.empty()) << "taken once";
  EXPECT_EQ(m.notice, "data/levels/mine/two.map: the file cannot be opened");
  tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, row_new_game) << "the rows wait while the notice is up";
  tap(m, KEY_ESC);
  EXPECT_TRUE(m.notice.empty());
  tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, row_continue);
  game_in_progress = 0;
}

TEST_F(TitleMenu, QuitEndsTheProgram) {
  title_menu m = title_menu_start();
  while (m.selected != row_quit) tap(m, KEY_DOWN);
  key[KEY_ENTER] = 1;
  EXPECT_EXIT(title_tick(m), testing::ExitedWithCode(0), "");
}

// The window's close button is the Quit row: at once without a game, and
// through the confirmation (opened on "No") while a game would be lost.
TEST_F(TitleMenu, CloseButtonWithoutAGameQuits) {
  take_close_request();
  title_menu m = title_menu_start();
  note_close_button();
  EXPECT_EXIT(title_tick(m), testing::ExitedWithCode(0), "");
}

TEST_F(TitleMenu, CloseButtonInAGameAsksAndNoKeepsTheMenuYesQuits) {
  take_close_request();
  game_in_progress = -1;
  title_menu m = title_menu_start();
  tap(m, KEY_DOWN);
  note_close_button();
  title_tick(m);
  ASSERT_TRUE(m.confirm_open);
  EXPECT_FALSE(m.confirm_yes);
  EXPECT_EQ(m.confirm_row, row_quit);
  tap(m, KEY_ENTER);
  EXPECT_FALSE(m.confirm_open);
  EXPECT_FALSE(m.leave);  // the menu stays, on the row it was on
  EXPECT_EQ(m.selected, row_continue);
  note_close_button();
  title_tick(m);
  tap(m, KEY_LEFT);
  key[KEY_ENTER] = 1;
  EXPECT_EXIT(title_tick(m), testing::ExitedWithCode(0), "");
}

TEST_F(TitleMenu, CloseButtonInPlayNoGoesStraightBackToPlay) {
  game_in_progress = -1;
  title_menu m = title_menu_start();
  m.confirm_open = -1;  // as the menu opens from play on the close button
  m.confirm_row = row_quit;
  m.no_resumes_play = -1;
  tap(m, KEY_ENTER);
  EXPECT_FALSE(m.confirm_open);
  EXPECT_TRUE(m.leave);
  EXPECT_TRUE(game_in_progress);
}

TEST_F(TitleMenu, BackdropAndLineScrollAndWrap) {
  background_scroll = 639;
  advance_title_backdrop();
  EXPECT_EQ(background_scroll, 640);
  advance_title_backdrop();
  EXPECT_EQ(background_scroll, 1);
  int length = text_length(font, title_scroll_line());
  title_text_scroll = -length + 2;
  advance_title_backdrop();
  EXPECT_EQ(title_text_scroll, -length + 1);
  advance_title_backdrop();
  EXPECT_EQ(title_text_scroll, 640);
}

TEST_F(TitleMenu, ScrollingLineHasItsBlanks) {
  std::string line = title_scroll_line();
  EXPECT_EQ(line.rfind("Thank you for playing Lunewick Version 1.02 Windows Patch A!", 0), 0u);
  EXPECT_NE(line.find("A!" + std::string(21, ' ') + "Coding\\Design: "), std::string::npos);
  EXPECT_NE(line.find(std::string(20, ' ') + "Art\\Gfx: "), std::string::npos);
  EXPECT_NE(line.find(std::string(20, ' ') + "Web: "), std::string::npos);
  EXPECT_NE(line.find(std::string(20, ' ') + "Email: "), std::string::npos);
  EXPECT_EQ(line.substr(line.size() - 41), std::string(1, line[line.size() - 41]) + std::string(40, ' '));
  EXPECT_NE(line[line.size() - 41], ' ');
}

// Frames, against the data files' own pictures.
TEST_F(TitleMenu, FrameShowsTheRowsPictureAndCursorOnTheSelectedRow) {
  for (int in_progress : {0, -1}) {
    SCOPED_TRACE(in_progress);
    game_in_progress = in_progress;
    title_menu m = title_menu_start();
    m.selected = row_options;
    draw_title_frame(buffer, m);
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(in_progress ? 38 : 37), 100, in_progress ? 168 : 200));
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(4), 68, 168 + 32 * row_options));
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(40), 10, 10));
  }
}

TEST_F(TitleMenu, ConfirmationWindowShowsTheChosenButtonLit) {
  title_menu m = title_menu_start();
  m.confirm_open = -1;
  for (int yes : {0, -1}) {
    SCOPED_TRACE(yes);
    m.confirm_yes = yes;
    draw_title_frame(buffer, m);
    BITMAP* lit = system_picture(2);
    BITMAP* plain = system_picture(1);
    ASSERT_NE(lit, nullptr);
    ASSERT_NE(plain, nullptr);
    // The buttons' left ends, clear of their words.
    EXPECT_TRUE(sprite_drawn_at(buffer, yes ? lit : plain, 220 - lit->w / 2, 290, 0, 9));
    EXPECT_TRUE(sprite_drawn_at(buffer, yes ? plain : lit, 420 - lit->w / 2, 290, 0, 9));
  }
  // The panel's own colour shows where no text is.
  EXPECT_EQ(getpixel(buffer, 125, 250), makecol(141, 147, 197));
}

}  // namespace
