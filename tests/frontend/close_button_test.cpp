// close_button_test.cpp -- the window's close button on the screens a menu or
// play opens: each leaves on its next tick as it does on its own way back,
// and leaves the click waiting for the title menu or play behind it, which
// answer it (quit, or ask first when a game is in progress).
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "game/frontend/intermission_screen.h"
#include "game/frontend/keyconfig_screen.h"
#include "game/frontend/options_screen.h"
#include "game/levelsets/level_selection_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/save_load_screen.h"
#include "game/shell/quit_requests.h"
#include "game/shell/settings.h"
#include "game/story/ending_screen.h"
#include "game/story/introduction_screen.h"
#include "game/story/tutorial_screen.h"
#include "tests/frontend/frontend_support.h"
#include "tests/support/base.h"
#include "tests/support/headless.h"

namespace {

// One screen: opens it, runs one tick with the click noted, and says whether it left.
struct close_case {
  const char* name;
  std::function<bool()> one_tick_leaves;
};

template <class screen, class start_fn, class tick_fn>
bool slot_screen_leaves(start_fn start, tick_fn tick) {
  screen s = start();
  tick(s);
  return s.leave != 0;
}

template <class scene, class start_fn, class tick_fn, class leave_fn>
bool scene_leaves(start_fn start, tick_fn tick, leave_fn leave) {
  scene s;
  start(s);
  tick(s);
  bool left = s.done != 0;
  leave(s);
  return left;
}

const close_case close_cases[] = {
    {"options", [] { options_menu m = options_menu_start(); options_tick(m); return m.leave != 0; }},
    {"key_configuration",
     [] { keyconfig_menu m = keyconfig_menu_start(); m.waiting = -1; keyconfig_tick(m); return m.leave && !m.waiting; }},
    {"save", [] { return slot_screen_leaves<save_screen>(save_screen_start, save_screen_tick); }},
    {"load", [] { return slot_screen_leaves<load_screen>(load_screen_start, load_screen_tick); }},
    {"erase", [] { return slot_screen_leaves<erase_screen>(erase_screen_start, erase_screen_tick); }},
    {"level_sets", [] { return slot_screen_leaves<level_set_chooser>(level_set_chooser_start, level_set_chooser_tick); }},
    {"start_level",
     [] {
       level_selection s = level_selection_start();
       level_selection_tick(s);
       return s.leave && s.result == level_selection_escaped;
     }},
    {"tutorial_menu", [] { tutorial_menu m = tutorial_menu_start(); tutorial_tick(m); return m.leave && !m.result; }},
    {"statistics_page", [] { return intermission_tick() != 0; }},
    {"introduction", [] { return scene_leaves<introduction_scene>(introduction_start, introduction_tick, introduction_leave); }},
    {"ending", [] { return scene_leaves<ending_scene>(ending_start, ending_tick, ending_leave); }},
};

class CloseButton : public ::testing::TestWithParam<close_case> {
 protected:
  void SetUp() override {
    frontend_headless();
    release_all_keys();
    take_close_request();
    dir = make_temp_dir("close-button");
    std::snprintf(settings_location, sizeof settings_location, "%s/settings.txt", dir.c_str());
  }
  void TearDown() override {
    take_close_request();
    std::snprintf(settings_location, sizeof settings_location, "data/settings.txt");
  }
  std::string dir;
};

TEST_P(CloseButton, LeavesTheScreenAndWaitsForTheMenuBehindIt) {
  note_close_button();
  EXPECT_TRUE(GetParam().one_tick_leaves());
  EXPECT_TRUE(take_close_request()) << "the click must still reach the title menu or play";
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseButton, ::testing::ValuesIn(close_cases),
                         [](const ::testing::TestParamInfo<close_case>& p) { return std::string(p.param.name); });

// Closing from the options saves the settings as Back does. When they cannot
// be written the options stay, saying so, and the click is spent on that: a
// second one leaves without saving, as a second Back does.
TEST_F(CloseButton, FromTheOptionsTheSettingsAreSavedOrTheFailureShown) {
  note_close_button();
  options_menu m = options_menu_start();
  options_tick(m);
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(read_text_file(dir + "/settings.txt").empty(), false);
  take_close_request();

  std::snprintf(settings_location, sizeof settings_location, "%s/missing/settings.txt", dir.c_str());
  note_close_button();
  m = options_menu_start();
  options_tick(m);
  EXPECT_FALSE(m.leave);
  EXPECT_FALSE(m.notice.empty());
  EXPECT_FALSE(close_request_pending());
  note_close_button();
  options_tick(m);
  EXPECT_TRUE(m.leave);
}

TEST_F(CloseButton, WithoutAClickTheScreensStay) {
  options_menu m = options_menu_start();
  options_tick(m);
  tutorial_menu t = tutorial_menu_start();
  tutorial_tick(t);
  EXPECT_FALSE(m.leave);
  EXPECT_FALSE(t.leave);
  EXPECT_EQ(intermission_tick(), 0);
}

}  // namespace
