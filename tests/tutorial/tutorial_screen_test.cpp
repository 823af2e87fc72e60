// The lesson menu: its rows and their wrapping, choosing with Enter or the
// build key, the start of a lesson, and where its pictures are drawn.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/story/auto_script.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/story/tutorial_screen.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"
#include "tests/frontend/frontend_support.h"
#include "tests/tutorial/lesson_fixture.h"

namespace {

class TutorialMenu : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    key_enter_pressed = 0;
  }
  static void tap(tutorial_menu& m, int scancode) {
    key[scancode] = -1;
    tutorial_tick(m);
    key[scancode] = 0;
    tutorial_tick(m);
  }
};

TEST_F(TutorialMenu, UpAndDownWrapAroundTheFiveRows) {
  tutorial_menu m = tutorial_menu_start();
  EXPECT_EQ(m.selected, 0);
  tap(m, KEY_UP);
  EXPECT_EQ(m.selected, tutorial_row_back) << "up from lesson 1 selects Back";
  tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, 0) << "down from Back selects lesson 1";
  for (int row = 1; row <= 4; row++) {
    tap(m, KEY_DOWN);
    EXPECT_EQ(m.selected, row);
  }
  key[KEY_DOWN] = -1;
  for (int i = 0; i < 20; i++) tutorial_tick(m);
  EXPECT_EQ(m.selected, 0) << "a held key moves once";
}

// A lesson that could not go on leaves a notice: the menu opens with it, the
// rows wait, and Enter or Escape closes it without choosing anything.
TEST_F(TutorialMenu, ANoticeLeftByALessonShowsUntilEnterOrEscapeClosesIt) {
  for (int closing_key : {KEY_ENTER, KEY_ESC}) {
    tutorial_notice = "data/levels/tutorial/lesson_3_1.lwm: line 3: not a number";
    tutorial_menu m = tutorial_menu_start();
    EXPECT_TRUE(tutorial_notice.empty());
    EXPECT_EQ(m.notice, "data/levels/tutorial/lesson_3_1.lwm: line 3: not a number");
    tap(m, KEY_DOWN);
    EXPECT_EQ(m.selected, 0);
    tap(m, closing_key);
    EXPECT_TRUE(m.notice.empty());
    EXPECT_FALSE(m.leave) << "the key that closed the notice started no lesson";
    tap(m, KEY_DOWN);
    EXPECT_EQ(m.selected, 1);
  }
}

TEST_F(TutorialMenu, KeysHeldWhenTheMenuOpensDoNotAct) {
  key[KEY_DOWN] = -1;
  key[KEY_ENTER] = -1;
  tutorial_menu m = tutorial_menu_start();
  for (int i = 0; i < 10; i++) tutorial_tick(m);
  EXPECT_EQ(m.selected, 0);
  EXPECT_FALSE(m.leave);
}

TEST_F(TutorialMenu, BackLeavesWithoutALesson) {
  tutorial_menu m = tutorial_menu_start();
  tap(m, KEY_UP);
  tap(m, KEY_ENTER);
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(m.result, 0);
  EXPECT_EQ(tutorial_number, -1);
}

TEST_F(TutorialMenu, EachLessonRowStartsItsLessonAfresh) {
  for (int n = 1; n <= 4; n++) {
    SCOPED_TRACE(n);
    // Whatever was going on before: another lesson at a late step, a playback,
    // the hero facing left in the middle of a step, the box open, the banner.
    tutorial_number = 3;
    tutorial_switch = 25;
    do_play_script = -1;
    the_player.facing_left = 1;
    the_player.walking = -1;
    the_player.step_pixels = 10;
    the_message.set("old", 0, 0, 0, -1);
    map_name_in_progress = -1;
    tutorial_menu m = tutorial_menu_start();
    while (m.selected != n - 1) tap(m, KEY_DOWN);
    // The hero's build key chooses like Enter, wherever it is bound.
    the_player.key_build = KEY_B;
    tap(m, KEY_B);
    the_player.key_build = KEY_SPACE;
    EXPECT_TRUE(m.leave);
    EXPECT_EQ(m.result, -1);
    EXPECT_EQ(tutorial_number, n);
    EXPECT_EQ(tutorial_switch, 1);
    EXPECT_STREQ(loader_directory, "data/levels/tutorial/");
    EXPECT_EQ(std::string(the_map.file_name), "lesson" + std::to_string(n) + ".map");
    EXPECT_FALSE(do_play_script);
    EXPECT_EQ(the_player.facing_left, 0);
    EXPECT_EQ(the_player.step_pixels, 0);
    EXPECT_FALSE(the_message.active_state());
    EXPECT_FALSE(map_name_in_progress) << "a lesson shows no level-name banner";
    EXPECT_TRUE(the_player.teleport_anim_running) << "the hero appears";
  }
}

TEST_F(TutorialMenu, FrameShowsItsPicturesAndTheCursorOnTheSelectedRow) {
  tutorial_menu m = tutorial_menu_start();
  for (int row = 0; row < tutorial_rows; row++) {
    SCOPED_TRACE(row);
    m.selected = row;
    draw_tutorial_frame(buffer, m);
    BITMAP* corner = system_picture(39);
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(sprite_drawn_at(buffer, corner, 640 - corner->w, 0));
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(40), 10, 10));
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(42), 0, 120));
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(41), 100, 200));
    EXPECT_TRUE(sprite_drawn_at(buffer, system_picture(4), 68, 200 + 32 * row));
  }
}

}  // namespace
