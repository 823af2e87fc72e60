// key_bindings_test.cpp -- checking eight bindings read from a file: what is
// kept, what falls back to its default, and what is said about it.
#include <allegro.h>

#include <atomic>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/key_bindings.h"
#include "game/player/player.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/keys.h"

namespace {

struct bindings_case {
  const char* what;
  std::vector<int> read;      // as the file held them, in file order
  std::vector<int> expected;  // after the check
  int notes;                  // lines of repair reported
};

std::vector<int> defaults() { return {default_key_bindings, default_key_bindings + key_action_count}; }

std::vector<int> with(std::vector<int> v, int action, int code) {
  v[static_cast<std::size_t>(action)] = code;
  return v;
}

TEST(KeyBindings, DamagedBindingsFallBackToTheirDefaults) {
  const std::vector<int> d = defaults();
  const std::vector<int> wasd = {KEY_W, KEY_S, KEY_A, KEY_D, KEY_ENTER, KEY_BACKSPACE, KEY_0, KEY_P};
  const bindings_case cases[] = {
      {"the defaults", d, d, 0},
      {"any eight different keys", wasd, wasd, 0},
      {"a key above 90 and the pad's Enter", with(with(d, action_music, KEY_ENTER_PAD), action_save, KEY_RSHIFT),
       with(with(d, action_music, KEY_ENTER_PAD), action_save, KEY_RSHIFT), 0},
      {"zero", with(d, action_up, 0), d, 1},
      {"negative", with(d, action_build, -5), d, 1},
      {"past the last key", with(d, action_left, KEY_MAX), d, 1},
      {"huge", with(d, action_save, 2147483647), d, 1},
      {"Escape", with(d, action_restart, KEY_ESC), d, 1},
      {"F1", with(d, action_music, KEY_F1), d, 1},
      {"F12", with(d, action_right, KEY_F12), d, 1},
      // The earlier action keeps the key; the later one takes its default.
      {"bound twice", with(wasd, action_restart, KEY_W), with(wasd, action_restart, KEY_R), 1},
      // The save key's default S is the down key's here: nothing fits but the defaults.
      {"a default that clashes", with(with(d, action_down, KEY_S), action_save, KEY_F5), d, 2},
      {"all eight the same", std::vector<int>(8, KEY_Q), with(d, action_up, KEY_Q), 7},
  };
  for (const bindings_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> b = c.read;
    std::vector<std::string> notes = repair_key_bindings(b.data());
    EXPECT_EQ(b, c.expected);
    EXPECT_EQ(static_cast<int>(notes.size()), c.notes);
  }
}

TEST(KeyBindings, RepairsAreReportedNamingTheFile) {
  std::vector<int> b = with(defaults(), action_build, KEY_ESC);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(check_key_bindings(b.data(), "data/saves/Save_004.lws"));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("data/saves/Save_004.lws"), std::string::npos) << said;
  EXPECT_NE(said.find("build"), std::string::npos) << said;

  std::vector<int> sound = defaults();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(check_key_bindings(sound.data(), "x"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(KeyBindings, CopiedToAndFromTheHeroInFileOrder) {
  player p;
  const int b[key_action_count] = {KEY_W, KEY_S, KEY_A, KEY_D, KEY_ENTER, KEY_T, KEY_Y, KEY_U};
  set_key_bindings(p, b);
  EXPECT_EQ(p.key_up, KEY_W);
  EXPECT_EQ(p.key_down, KEY_S);
  EXPECT_EQ(p.key_left, KEY_A);
  EXPECT_EQ(p.key_right, KEY_D);
  EXPECT_EQ(p.key_build, KEY_ENTER);
  EXPECT_EQ(p.key_restart, KEY_T);
  EXPECT_EQ(p.key_music, KEY_Y);
  EXPECT_EQ(p.key_save, KEY_U);
  int back[key_action_count];
  get_key_bindings(p, back);
  EXPECT_EQ(std::vector<int>(back, back + key_action_count), std::vector<int>(b, b + key_action_count));
}

// A press the input thread saw begin and end between two ticks fires once;
// a key held since it fired does not fire again on a repeated press; a key
// released and pressed again between two ticks fires again.
TEST(ScancodePressed, ATapBetweenTwoTicksFiresOnceAndAHeldKeyOnlyOnce) {
  catch_short_presses();
  ASSERT_NE(keyboard_lowlevel_callback, nullptr);
  key[KEY_F1] = 0;
  int latch = 0;
  keyboard_lowlevel_callback(KEY_F1);
  keyboard_lowlevel_callback(KEY_F1 | 0x80);
  EXPECT_TRUE(scancode_pressed(KEY_F1, latch)) << "the tap";
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch)) << "taken once";
  EXPECT_EQ(latch, 0);

  key[KEY_F1] = 1;
  keyboard_lowlevel_callback(KEY_F1);
  EXPECT_TRUE(scancode_pressed(KEY_F1, latch));
  keyboard_lowlevel_callback(KEY_F1);  // the key repeats while held
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch));
  key[KEY_F1] = 0;
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch));
  EXPECT_EQ(latch, 0);

  // A tick between the press being noted and the key marked down: one press.
  keyboard_lowlevel_callback(KEY_F1);
  EXPECT_TRUE(scancode_pressed(KEY_F1, latch)) << "the key going down";
  key[KEY_F1] = 1;
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch)) << "the same press, now marked down";
  keyboard_lowlevel_callback(KEY_F1 | 0x80);
  key[KEY_F1] = 0;
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch));
  EXPECT_EQ(latch, 0);

  // Counted, then released and pressed again before the next tick saw it up:
  // a second press, and still one only.
  keyboard_lowlevel_callback(KEY_F1);
  key[KEY_F1] = 1;
  EXPECT_TRUE(scancode_pressed(KEY_F1, latch)) << "the first press";
  keyboard_lowlevel_callback(KEY_F1 | 0x80);
  keyboard_lowlevel_callback(KEY_F1);
  EXPECT_TRUE(scancode_pressed(KEY_F1, latch)) << "pressed again within a tick";
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch)) << "the second press, held";
  keyboard_lowlevel_callback(KEY_F1 | 0x80);
  key[KEY_F1] = 0;
  EXPECT_FALSE(scancode_pressed(KEY_F1, latch));
  EXPECT_EQ(latch, 0);
  keyboard_lowlevel_callback = nullptr;
}

// A press a tick saw held was had by the screen that ran that tick, however
// it reads keys: the next screen, reading by scancode_pressed, does not take
// it as a tap of its own once the key is up.
TEST(ScancodePressed, APressATickSawHeldIsNoTapForTheNextScreen) {
  catch_short_presses();
  std::atomic<int> counter{1};
  keyboard_lowlevel_callback(KEY_DOWN);
  key[KEY_DOWN] = 1;
  note_tick_run(counter);  // a screen reading key[] ran this tick
  keyboard_lowlevel_callback(KEY_DOWN | 0x80);
  key[KEY_DOWN] = 0;
  int next_screens_latch = 0;
  EXPECT_FALSE(scancode_pressed(KEY_DOWN, next_screens_latch));

  // A tap no tick saw held is still taken.
  keyboard_lowlevel_callback(KEY_DOWN);
  keyboard_lowlevel_callback(KEY_DOWN | 0x80);
  counter = 1;
  note_tick_run(counter);
  EXPECT_TRUE(scancode_pressed(KEY_DOWN, next_screens_latch));
  keyboard_lowlevel_callback = nullptr;
  set_tick_end_hook(nullptr);
}

}  // namespace
