// options_screen_test.cpp -- the options menu driven tick by tick through
// key[]: the volume rows and their bars, the settings written on leaving, a
// failed write, and the screen-mode switch with the display calls replaced.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/frontend/options_screen.h"
#include "game/frontend/title_screen.h"
#include "game/player/key_bindings_file.h"
#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "game/shell/settings.h"
#include "tests/frontend/frontend_support.h"
#include "tests/support/headless.h"

namespace {

// The MIDI volume the library plays at, as set_volume left it.
int library_midi_volume() {
  int digi = 0, midi = 0;
  get_volume(&digi, &midi);
  return midi;
}

class Options : public ::testing::Test {
 protected:
  void SetUp() override {
    frontend_headless();
    release_all_keys();
    key_enter_pressed = 0;
    the_player.key_build = KEY_SPACE;
    sound_vol = midi_vol = 255;
    current_screen_mode = 1;
    dir = make_temp_dir("options");
    std::snprintf(settings_location, sizeof settings_location, "%s/settings.txt", dir.c_str());
  }
  void TearDown() override {
    release_all_keys();
    std::snprintf(settings_location, sizeof settings_location, "data/settings.txt");
    sound_vol = midi_vol = 255;
  }

  // Presses a key for one tick and releases it for the next.
  static void tap(options_menu& m, int scancode) {
    key[scancode] = 1;
    options_tick(m);
    key[scancode] = 0;
    options_tick(m);
  }
  static void select(options_menu& m, int row) {
    while (m.selected != row) tap(m, KEY_DOWN);
  }
  std::string dir;
};

TEST_F(Options, UpAndDownWrapOverSevenRows) {
  options_menu m = options_menu_start();
  tap(m, KEY_UP);
  EXPECT_EQ(m.selected, row_back);
  tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, row_sound_volume);
}

TEST_F(Options, FiveLeftsTakeAFullVolumeToNothingAndASixthDoesNothing) {
  options_menu m = options_menu_start();
  const int expected[] = {204, 153, 102, 51, 0, 0};
  for (int v : expected) {
    tap(m, KEY_LEFT);
    EXPECT_EQ(sound_vol, v);
  }
  EXPECT_EQ(midi_vol, 255);
  EXPECT_EQ(volume_boxes(sound_vol), 0);
  tap(m, KEY_RIGHT);
  EXPECT_EQ(sound_vol, 51);
}

TEST_F(Options, MusicVolumeRowMovesTheMusicVolume) {
  options_menu m = options_menu_start();
  select(m, row_music_volume);
  tap(m, KEY_LEFT);
  tap(m, KEY_LEFT);
  EXPECT_EQ(midi_vol, 153);
  EXPECT_EQ(sound_vol, 255);
  EXPECT_EQ(library_midi_volume(), 153) << "the library plays the music at the new volume at once";
  tap(m, KEY_RIGHT);
  EXPECT_EQ(midi_vol, 204);
  EXPECT_EQ(library_midi_volume(), 204);
  for (int i = 0; i < 3; i++) tap(m, KEY_RIGHT);
  EXPECT_EQ(midi_vol, 255);
  EXPECT_EQ(library_midi_volume(), 255);
}

TEST_F(Options, HeldArrowStepsOnceAndOtherRowsIgnoreLeftAndRight) {
  options_menu m = options_menu_start();
  key[KEY_LEFT] = 1;
  for (int i = 0; i < 30; i++) options_tick(m);
  EXPECT_EQ(sound_vol, 204);
  key[KEY_LEFT] = 0;
  select(m, row_screen_mode);
  tap(m, KEY_LEFT);
  tap(m, KEY_RIGHT);
  EXPECT_EQ(sound_vol, 204);
  EXPECT_EQ(midi_vol, 255);
  EXPECT_EQ(current_screen_mode, 1);
}

// A hand-edited value moves in steps of 51 from where it is and stays in 0..255.
TEST(OptionsVolume, StepsFromAnyValueWithinRange) {
  struct step_case {
    int from, dir, to;
  };
  const step_case cases[] = {
      {255, -1, 204}, {51, -1, 0},   {0, -1, 0},     {0, +1, 51},    {204, +1, 255},
      {255, +1, 255}, {100, -1, 49}, {49, -1, 0},    {100, +1, 151}, {253, +1, 255},
      {1, -1, 0},     {254, +1, 255},
  };
  for (const step_case& c : cases) EXPECT_EQ(step_volume(c.from, 51, c.dir), c.to) << c.from << " " << c.dir;
}

TEST(OptionsVolume, OneBoxForEachStepBegun) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {51, 1}, {52, 2}, {100, 2}, {204, 4}, {205, 5}, {255, 5}};
  for (auto [volume, boxes] : cases) EXPECT_EQ(volume_boxes(volume), boxes) << volume;
}

TEST_F(Options, BarsShowTheirBoxesAndTheModeMark) {
  BITMAP* shot = create_bitmap(640, 480);
  BITMAP* box = system_picture(6);
  int w = system_picture(32)->w;
  sound_vol = 255;
  midi_vol = 100;
  current_screen_mode = 0;
  options_menu m = options_menu_start();
  draw_options_frame(shot, m);
  for (int k = 1; k <= 5; k++) EXPECT_TRUE(sprite_drawn_at(shot, box, 100 + w + 32 * k, 200)) << "sound box " << k;
  for (int k = 1; k <= 2; k++) EXPECT_TRUE(sprite_drawn_at(shot, box, 100 + w + 32 * k, 232)) << "music box " << k;
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(31), 100 + w + 32, 264));
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(34), 0, 120));
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(32), 100, 200));
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(4), 68, 200));

  // At nothing the bar is gone: the backdrop shows where the first box was.
  sound_vol = 0;
  current_screen_mode = 1;
  m.selected = row_back;
  BITMAP* empty = create_bitmap(640, 480);
  draw_options_frame(shot, m);
  draw_menu_backdrop(empty);
  int differs = 0;
  for (int y = 200; y < 232; y++)
    for (int x = 100 + w + 32; x < 100 + w + 64; x++) differs += getpixel(shot, x, y) != getpixel(empty, x, y);
  EXPECT_EQ(differs, 0);
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(33), 100 + w + 32, 264));
  EXPECT_TRUE(sprite_drawn_at(shot, system_picture(4), 68, 200 + 32 * row_back));
  destroy_bitmap(shot);
  destroy_bitmap(empty);
}

TEST_F(Options, BackWritesTheSettingsByteForByte) {
  write_text_file(settings_location, "255\n255\n0");
  options_menu m = options_menu_start();
  tap(m, KEY_LEFT);
  select(m, row_music_volume);
  for (int i = 0; i < 5; i++) tap(m, KEY_LEFT);
  tap(m, KEY_UP);
  tap(m, KEY_UP);  // round the top to Back
  ASSERT_EQ(m.selected, row_back);
  tap(m, KEY_SPACE);  // the build key chooses too
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(read_text_file(settings_location), "204\n0\n1");
}

// The settings cannot be written: the menu says so and stays; Back again
// leaves without them, and the game goes on.
TEST_F(Options, AFailedWriteIsShownAndBackAgainLeaves) {
  std::snprintf(settings_location, sizeof settings_location, "%s/no such folder/settings.txt", dir.c_str());
  options_menu m = options_menu_start();
  select(m, row_back);
  tap(m, KEY_ENTER);
  EXPECT_FALSE(m.leave);
  EXPECT_NE(m.notice.find("could not be saved"), std::string::npos) << m.notice;
  tap(m, KEY_ENTER);  // takes the notice away
  EXPECT_TRUE(m.notice.empty());
  EXPECT_FALSE(m.leave);
  tap(m, KEY_ENTER);
  EXPECT_TRUE(m.leave);
}

// Escape is Back from any row: the settings are written and the menu left;
// when they cannot be written it is Back too, the notice first.
TEST_F(Options, EscapeIsBackFromAnyRow) {
  write_text_file(settings_location, "255\n255\n0");
  options_menu m = options_menu_start();
  select(m, row_configure_keys);
  tap(m, KEY_ESC);
  EXPECT_TRUE(m.leave);
  EXPECT_EQ(m.selected, row_configure_keys) << "nothing of the row was chosen";
  EXPECT_EQ(read_text_file(settings_location), "255\n255\n1");

  std::snprintf(settings_location, sizeof settings_location, "%s/no such folder/settings.txt", dir.c_str());
  options_menu failing = options_menu_start();
  tap(failing, KEY_ESC);
  EXPECT_FALSE(failing.leave);
  EXPECT_NE(failing.notice.find("could not be saved"), std::string::npos) << failing.notice;
  tap(failing, KEY_ESC);  // takes the notice away
  EXPECT_FALSE(failing.leave);
  tap(failing, KEY_ESC);
  EXPECT_TRUE(failing.leave);
}

TEST_F(Options, NoticeGoesByItself) {
  options_menu m = options_menu_start();
  show_options_notice(m, "Sorry. Windowed does\nnot work on your system!");
  BITMAP* shot = create_bitmap(640, 480);
  draw_options_frame(shot, m);
  EXPECT_EQ(getpixel(shot, 320, 310), makecol(141, 147, 197));
  destroy_bitmap(shot);
  for (int i = 0; i < 10 * 60 && !m.notice.empty(); i++) options_tick(m);
  EXPECT_TRUE(m.notice.empty());
  tap(m, KEY_DOWN);
  EXPECT_EQ(m.selected, row_music_volume);
}

// Keys changed in the key configuration are kept for the next start; keys
// left as they were write nothing; a failed write is shown and play goes on.
TEST_F(Options, ChangedKeysAreKeptInTheirFile) {
  std::snprintf(key_bindings_location, sizeof key_bindings_location, "%s/key_bindings.txt", dir.c_str());
  int before[key_action_count];
  get_key_bindings(the_player, before);
  options_menu m = options_menu_start();
  keep_key_bindings(m, before);
  EXPECT_FALSE(std::filesystem::exists(key_bindings_location));

  the_player.key_build = KEY_B;
  keep_key_bindings(m, before);
  EXPECT_EQ(read_text_file(key_bindings_location), "84\n85\n82\n83\n2\n18\n13\n19\n");
  EXPECT_TRUE(m.notice.empty());

  the_player.key_build = KEY_N;
  atomic_file::fail_next_writes_at(atomic_file::fail_step::rename);
  keep_key_bindings(m, before);
  atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
  EXPECT_NE(m.notice.find("could not be kept"), std::string::npos) << m.notice;
  EXPECT_EQ(read_text_file(key_bindings_location), "84\n85\n82\n83\n2\n18\n13\n19\n");
  EXPECT_FALSE(m.leave);
  the_player.key_build = KEY_SPACE;
  std::snprintf(key_bindings_location, sizeof key_bindings_location, "data/key_bindings.txt");
}

// ---- The screen-mode switch, with the display calls replaced ----------------

std::vector<std::pair<int, int>> tried;  // (card, depth) in the order asked
std::vector<int> opening;                // cards that open (at 15 bits)

int fake_mode(int card, int depth) {
  tried.push_back({card, depth});
  for (int c : opening)
    if (c == card && depth == 15) return 0;
  return -1;
}

TEST(ScreenModeSwitch, OpensTheOtherModeOrGoesBackToTheOneItHad) {
  const int fs = GFX_AUTODETECT_FULLSCREEN, win = GFX_AUTODETECT_WINDOWED;
  struct switch_case {
    const char* name;
    int had;
    std::vector<int> opens;
    bool opened;
    int mode_after;
    const char* notice;  // its first line
    std::vector<std::pair<int, int>> order;
  };
  const switch_case cases[] = {
      {"to_a_window", 0, {fs, win}, true, 1, "", {{win, 15}}},
      {"to_full_screen", 1, {fs, win}, true, 0, "", {{fs, 15}}},
      {"no_window_back_to_full_screen", 0, {fs}, true, 0, "Sorry. Windowed does", {{win, 15}, {win, 16}, {fs, 15}}},
      {"no_full_screen_back_to_the_window", 1, {win}, true, 1, "Sorry. Full screen does",
       {{fs, 15}, {fs, 16}, {win, 15}}},
      {"nothing_opens_any_more", 1, {}, false, 1, "Sorry. Full screen does",
       {{fs, 15}, {fs, 16}, {win, 15}, {win, 16}}},
  };
  headless_allegro();
  for (const switch_case& c : cases) {
    SCOPED_TRACE(c.name);
    current_screen_mode = c.had;
    opening = c.opens;
    tried.clear();
    std::string notice;
    EXPECT_EQ(switch_screen_mode(notice, fake_mode), c.opened);
    EXPECT_EQ(current_screen_mode, c.mode_after);
    EXPECT_EQ(notice.substr(0, notice.find('\n')), c.notice);
    EXPECT_EQ(tried, c.order);
  }
  current_screen_mode = 0;
}

// The settings record the mode that is open, not the one that failed.
TEST_F(Options, SettingsRecordTheModeReallyOpen) {
  opening = {GFX_AUTODETECT_FULLSCREEN};
  current_screen_mode = 0;
  std::string notice;
  ASSERT_TRUE(switch_screen_mode(notice, fake_mode));
  options_menu m = options_menu_start();
  tap(m, KEY_UP);
  tap(m, KEY_ENTER);
  ASSERT_TRUE(m.leave);
  EXPECT_EQ(read_text_file(settings_location), "255\n255\n0");
}

}  // namespace
