// keyconfig_screen_test.cpp -- the key configuration's two modes driven tick by
// tick through key[], the names of every key code, and the names on screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/keyconfig_screen.h"
#include "game/frontend/title_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "tests/frontend/frontend_support.h"
#include "tests/support/headless.h"

namespace {

// The default keys, as a new game has them.
void default_bindings() {
  const int defaults[keyconfig_action_rows] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_R, KEY_M, KEY_S};
  for (int row = 0; row < keyconfig_action_rows; row++) keyconfig_binding(row) = defaults[row];
}

class KeyConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    frontend_headless();
    release_all_keys();
    key_enter_pressed = 0;
    default_bindings();
  }
  void TearDown() override {
    release_all_keys();
    default_bindings();
  }

  // Presses a key for one tick and releases it for the next.
  static void tap(keyconfig_menu& m, int scancode) {
    key[scancode] = 1;
    keyconfig_tick(m);
    key[scancode] = 0;
    keyconfig_tick(m);
  }
  // From a fresh visit, selects `row` and starts waiting for its key.
  static keyconfig_menu waiting_on(int row) {
    keyconfig_menu m = keyconfig_menu_start();
    while (m.selected != row) tap(m, KEY_DOWN);
    tap(m, KEY_ENTER);
    EXPECT_TRUE(m.waiting);
    return m;
  }
};

TEST_F(KeyConfig, UpAndDownWrapOverNineRows) {
  keyconfig_menu m = keyconfig_menu_start();
  tap(m, KEY_UP);
  EXPECT_EQ(m.selected, keyconfig_row_back);
  tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, 0);
  for (int i = 0; i < 5; i++) tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, 5);
}

TEST_F(KeyConfig, TakesTheKeyPressedAndReleasesTheWholeKeyboard) {
  keyconfig_menu m = waiting_on(4);  // build
  key[KEY_B] = 1;
  key[KEY_LSHIFT] = 1;
  key[KEY_ENTER_PAD] = 1;
  keyconfig_tick(m);
  EXPECT_EQ(the_player.key_build, KEY_B);
  EXPECT_FALSE(m.waiting);
  for (int code = 1; code < KEY_MAX; code++) EXPECT_EQ(key[code], 0) << "code " << code;
  EXPECT_EQ(m.selected, 4);
}

TEST_F(KeyConfig, TakesTheLowestCodeDown) {
  keyconfig_menu m = waiting_on(0);
  key[KEY_Z] = 1;
  key[KEY_C] = 1;
  keyconfig_tick(m);
  EXPECT_EQ(the_player.key_up, KEY_C);
}

TEST_F(KeyConfig, RefusesAKeyAnotherActionHolds) {
  keyconfig_menu m = waiting_on(5);  // restart
  key[KEY_M] = 1;                    // the music key
  keyconfig_tick(m);
  EXPECT_EQ(the_player.key_restart, KEY_R);
  EXPECT_EQ(the_player.key_music, KEY_M);
  EXPECT_FALSE(m.waiting);
  EXPECT_EQ(key[KEY_M], 0);
  // The row's own key is no other action's: taking it again changes nothing.
  m = waiting_on(5);
  key[KEY_R] = 1;
  keyconfig_tick(m);
  EXPECT_EQ(the_player.key_restart, KEY_R);
}

TEST_F(KeyConfig, FunctionKeysAndKeysAbove90AreNeverTaken) {
  keyconfig_menu m = waiting_on(7);
  for (int code : {KEY_F1, KEY_F5, KEY_F12, KEY_ENTER_PAD, KEY_LSHIFT, KEY_RCONTROL}) {
    SCOPED_TRACE(code);
    key[code] = 1;
    keyconfig_tick(m);
    key[code] = 0;
    keyconfig_tick(m);
    EXPECT_TRUE(m.waiting);
    EXPECT_EQ(the_player.key_save, KEY_S);
  }
}

TEST_F(KeyConfig, EscapeEndsTheWaitAndKeepsTheBinding) {
  keyconfig_menu m = waiting_on(2);
  key[KEY_ESC] = 1;
  keyconfig_tick(m);
  EXPECT_FALSE(m.waiting);
  EXPECT_EQ(the_player.key_left, KEY_LEFT);
  EXPECT_EQ(key[KEY_ESC], 0);
  // A key down in the same scan as Escape is still taken.
  m = waiting_on(2);
  key[KEY_ESC] = 1;
  key[KEY_J] = 1;
  keyconfig_tick(m);
  EXPECT_FALSE(m.waiting);
  EXPECT_EQ(the_player.key_left, KEY_J);
}

TEST_F(KeyConfig, EnterCanBeBoundOnlyAfterItsRelease) {
  keyconfig_menu m = keyconfig_menu_start();
  key[KEY_ENTER] = 1;  // chooses row 0 and stays held
  keyconfig_tick(m);
  ASSERT_TRUE(m.waiting);
  key[KEY_K] = 1;  // not while Enter is still held from the choice
  for (int i = 0; i < 5; i++) keyconfig_tick(m);
  EXPECT_TRUE(m.waiting);
  EXPECT_EQ(the_player.key_up, KEY_UP);
  key[KEY_K] = 0;
  key[KEY_ENTER] = 0;
  keyconfig_tick(m);
  key[KEY_ENTER] = 1;
  keyconfig_tick(m);
  EXPECT_FALSE(m.waiting);
  EXPECT_EQ(the_player.key_up, KEY_ENTER);
  // The Enter just bound does not choose the row again.
  keyconfig_tick(m);
  EXPECT_FALSE(m.waiting);
}

TEST_F(KeyConfig, OnlyEnterChoosesAndBackLeaves) {
  keyconfig_menu m = keyconfig_menu_start();
  tap(m, KEY_SPACE);  // the build key chooses in the other menus, not here
  EXPECT_FALSE(m.waiting);
  tap(m, KEY_UP);
  key[KEY_ENTER] = 1;
  keyconfig_tick(m);
  EXPECT_TRUE(m.leave);
  EXPECT_FALSE(m.waiting);
}

// Escape is Back from any row; Escape while a row waits for its key only
// ends the wait, and held on it does not leave the screen as well.
TEST_F(KeyConfig, EscapeLeavesAsBackButNotWhileARowWaits) {
  keyconfig_menu m = waiting_on(3);
  key[KEY_ESC] = 1;
  for (int i = 0; i < 5; i++) keyconfig_tick(m);
  EXPECT_FALSE(m.waiting);
  EXPECT_FALSE(m.leave);
  EXPECT_EQ(the_player.key_right, KEY_RIGHT);
  tap(m, KEY_ENTER);  // Enter chooses the row again, as it did before Escape
  EXPECT_TRUE(m.waiting);
  key[KEY_ESC] = 1;
  keyconfig_tick(m);
  key[KEY_ESC] = 0;
  keyconfig_tick(m);
  EXPECT_FALSE(m.leave);
  tap(m, KEY_ESC);
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(m.selected, 3) << "Escape leaves from the row it was on";
  // Escape held as the screen opens acts only once released and pressed again.
  key[KEY_ESC] = 1;
  keyconfig_menu held = keyconfig_menu_start();
  for (int i = 0; i < 5; i++) keyconfig_tick(held);
  EXPECT_FALSE(held.leave);
  key[KEY_ESC] = 0;
  keyconfig_tick(held);
  tap(held, KEY_ESC);
  EXPECT_TRUE(held.leave);
}

TEST_F(KeyConfig, EnterHeldOnEntryDoesNotChoose) {
  key[KEY_ENTER] = 1;
  keyconfig_menu m = keyconfig_menu_start();
  for (int i = 0; i < 10; i++) keyconfig_tick(m);
  EXPECT_FALSE(m.waiting);
}

// Every code of the library, both cases of the letters.
TEST(GetChar, NamesEveryCode) {
  struct named {
    int code;
    const char* name;
  };
  const named names[] = {
      {KEY_TILDE, "~"},          {KEY_MINUS, "-"},         {KEY_EQUALS, "="},         {KEY_BACKSPACE, "BACKSPACE"},
      {KEY_TAB, "TAB"},          {KEY_OPENBRACE, "["},     {KEY_CLOSEBRACE, "]"},     {KEY_ENTER, "ENTER"},
      {KEY_COLON, ";"},          {KEY_QUOTE, "'"},         {KEY_BACKSLASH, "\\"},     {KEY_BACKSLASH2, "\\"},
      {KEY_COMMA, ","},          {KEY_STOP, "."},          {KEY_SLASH, "/"},          {KEY_SPACE, "SPACE"},
      {KEY_INSERT, "INSERT"},    {KEY_DEL, "DELETE"},      {KEY_HOME, "HOME"},        {KEY_END, "END"},
      {KEY_PGUP, "PAGE UP"},     {KEY_PGDN, "PAGE DOWN"},  {KEY_LEFT, "LEFT"},        {KEY_RIGHT, "RIGHT"},
      {KEY_UP, "UP"},            {KEY_DOWN, "DOWN"},       {KEY_SLASH_PAD, "KEY PAD /"}, {KEY_ASTERISK, "*"},
      {KEY_MINUS_PAD, "KEY PAD -"}, {KEY_PLUS_PAD, "KEY PAD +"}, {KEY_DEL_PAD, "KEY PAD DEL"},
      {KEY_ENTER_PAD, "KEY PAD ENTER"},
  };
  auto expected = [&](int code, int upper) -> std::string {
    if (code >= KEY_A && code <= KEY_Z) return std::string(1, static_cast<char>((upper ? 'A' : 'a') + code - KEY_A));
    if (code >= KEY_0 && code <= KEY_9) return std::string(1, static_cast<char>('0' + code - KEY_0));
    if (code >= KEY_0_PAD && code <= KEY_9_PAD) return "KEY PAD " + std::to_string(code - KEY_0_PAD);
    for (const named& n : names)
      if (n.code == code) return n.name;
    return "ERROR";  // 0, the function keys, Escape, modifiers and the rest
  };
  for (int upper : {0, -1})
    for (int code = -2; code <= KEY_MAX + 2; code++) EXPECT_EQ(get_char(code, upper), expected(code, upper)) << code;
  EXPECT_STREQ(get_char(KEY_F1, -1), "ERROR");
  EXPECT_STREQ(get_char(KEY_ESC, -1), "ERROR");
  EXPECT_STREQ(get_char(KEY_LSHIFT, -1), "ERROR");
}

// The eight names stand at x = 200 beside their rows in the key font; the row
// waiting for its key says so instead.
// The Back row's label ends above the version line drawn under it at y 460,
// with a row of the backdrop between them: no pixel of the row picture (drawn
// at (100, 180)) lies in rows 459 and below where the version text runs.
TEST_F(KeyConfig, TheBackRowStaysClearOfTheVersionLine) {
  BITMAP* rows = system_picture(13);
  ASSERT_NE(rows, nullptr);
  keyconfig_menu m = keyconfig_menu_start();
  BITMAP* shot = create_bitmap(640, 480);
  draw_keyconfig_frame(shot, m);
  int version_w = 0;  // the version text's last column, found black in the frame's row 463
  for (int x = 0; x < 400; x++)
    if (getpixel(shot, x, 463) == makecol(0, 0, 0)) version_w = x + 1;
  destroy_bitmap(shot);
  ASSERT_GT(version_w, 100) << "the version line runs under the rows";
  const int mask = bitmap_mask_color(rows);
  int touching = 0;
  for (int y = 459 - 180; y < rows->h; y++)
    for (int x = 0; x < version_w - 100; x++) touching += getpixel(rows, x, y) != mask;
  EXPECT_EQ(touching, 0);
}

TEST_F(KeyConfig, DrawsTheNamesBesideTheRows) {
  the_player.key_build = KEY_ENTER_PAD;  // the longest name
  keyconfig_menu m = keyconfig_menu_start();
  BITMAP* shot = create_bitmap(640, 480);
  BITMAP* want = create_bitmap(640, 480);
  FONT* f = datafile_font(d_system, 12);
  ASSERT_NE(f, nullptr);
  auto text_shows = [&](const char* text, int y) {
    clear_to_color(want, bitmap_mask_color(want));
    textout_ex(want, f, text, 200, y, makecol(0, 0, 0), -1);
    return sprite_drawn_at(shot, want, 0, 0);
  };
  draw_keyconfig_frame(shot, m);
  EXPECT_TRUE(text_shows("UP", 180));
  EXPECT_TRUE(text_shows("KEY PAD ENTER", 180 + 32 * 4));
  EXPECT_TRUE(text_shows("S", 180 + 32 * 7));
  EXPECT_LE(200 + text_length(f, "KEY PAD ENTER"), 640);
  // The labels of all nine rows, Back clear of the version line.
  BITMAP* labels = create_sub_bitmap(system_picture(13), 0, 0, 96, 32 * 9);
  EXPECT_TRUE(sprite_drawn_at(shot, labels, 100, 180));
  destroy_bitmap(labels);
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(14), 0, 100));
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(4), 68, 180));
  m.selected = 3;
  m.waiting = -1;
  draw_keyconfig_frame(shot, m);
  EXPECT_TRUE(text_shows("PRESS A KEY", 180 + 32 * 3));
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(4), 68, 180 + 32 * 3));
  destroy_bitmap(shot);
  destroy_bitmap(want);
}

}  // namespace
