// ending_screen_test.cpp -- the ending stage by stage on the tick, its
// dialogue with portraits, the morning picture's fades, and Escape.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/story/ending_screen.h"
#include "game/story/message.h"
#include "tests/story/story_support.h"

namespace {

// Runs an ending_scene without a display and checks its stage, fade and done flag, the shared
// message box, and pixels of the back buffer. Each test gets a freshly started scene; teardown
// leaves it and releases the keys, because the box and the key array are globals. Most tests
// alternate ticks and frames, while the frame test writes stage and fade by hand to check drawing
// alone.
class Ending : public ::testing::Test {
 protected:
  void SetUp() override {
    story_headless();
    key_esc_down = 0;
    ending_start(s);
  }
  void TearDown() override {
    ending_leave(s);
    release_all_keys();
  }

  void pass() {
    ending_tick(s);
    draw_ending_frame(s);
  }
  int close_text() {
    return close_text_like_a_player([this] { pass(); });
  }

  ending_scene s;
};

TEST_F(Ending, TheFirstTextComesOnTheFirstTick) {
  EXPECT_FALSE(the_message.active_state());
  pass();
  ASSERT_TRUE(the_message.active_state());
  EXPECT_STREQ(the_message.text, ending_texts[0]);
  EXPECT_EQ(the_message.portrait, 10);
  EXPECT_EQ(s.stage, 1);
}

TEST_F(Ending, RunsEveryStageInOrderOnTheTick) {
  struct said {
    std::string text;
    int portrait;
  };
  struct fade_seen {
    int stage, ticks, last_fade, fade_after;
  };
  std::vector<said> texts;
  std::vector<fade_seen> fades;
  int ticks_after_fade_out = -1;
  // Each round either closes one open text or runs one stage to its end. The guard stops a stuck
  // scene from looping forever; the check of s.done then fails.
  for (int guard = 0; !s.done && guard < 100; guard++) {
    if (the_message.active_state()) {
      texts.push_back({the_message.text, the_message.portrait});
      ASSERT_GT(close_text(), 0);
      continue;
    }
    int stage = s.stage, ticks = 0, last_fade = s.fade;
    while (s.stage == stage && !s.done && ticks < 1000) {
      last_fade = s.fade;
      pass();
      ticks++;
    }
    // A stage left after a single tick is no fade. last_fade is the value before the final tick:
    // rising by 2, 127 ticks reach 254 and the 128th ends at 255.
    if (ticks > 1) fades.push_back({stage, ticks, last_fade, s.fade});
    if (stage == 13) {
      ticks_after_fade_out = 0;
      while (!s.done && ticks_after_fade_out < 10) {
        pass();
        ticks_after_fade_out++;
      }
    }
  }
  ASSERT_TRUE(s.done);
  ASSERT_EQ(texts.size(), static_cast<size_t>(ending_text_count));
  const int portraits[] = {10, 10, -1, 10, 10, 10, -1, 10, 5, 5, 5, 5};
  for (int i = 0; i < ending_text_count; i++) {
    EXPECT_EQ(texts[i].text, ending_texts[i]) << "text " << i + 1;
    EXPECT_EQ(texts[i].portrait, portraits[i]) << "text " << i + 1;
  }
  ASSERT_EQ(fades.size(), 2u);
  EXPECT_EQ(fades[0].stage, 9);  // the morning fades in after text 9
  EXPECT_EQ(fades[0].ticks, 128);
  EXPECT_EQ(fades[0].last_fade, 254);
  EXPECT_EQ(fades[0].fade_after, 255);
  EXPECT_EQ(fades[1].stage, 13);  // and out after text 12
  EXPECT_EQ(fades[1].ticks, 128);
  EXPECT_EQ(fades[1].last_fade, 1);
  EXPECT_EQ(fades[1].fade_after, 0);
  EXPECT_EQ(ticks_after_fade_out, 1);  // done on the next tick
}

// Unlike the introduction, which leaves -1 in key_esc_down, the ending must keep it at 0.
TEST_F(Ending, EscapeSetsTheDoneFlagWithoutTouchingTheLatch) {
  pass();
  key[KEY_ESC] = 1;
  ending_tick(s);
  EXPECT_TRUE(s.done);
  EXPECT_EQ(key_esc_down, 0);
  key[KEY_ESC] = 0;
  // The first pass opened a text, so leaving has to close it too. Teardown leaves the scene a
  // second time.
  ending_leave(s);
  EXPECT_FALSE(the_message.active_state());
}

TEST_F(Ending, FramesShowTheMorningOnlyFromItsFadeOn) {
  BITMAP* morning = datafile_bitmap(d_system, 5);
  ASSERT_TRUE(morning);
  enum shows { black, whole, between };
  struct frame_case {
    int stage, fade;
    bool box_open;
    shows what;
  };
  // An open box holds back the fade: at fade 128 stage 9 stays black and stage 13 stays whole,
  // while with the box closed both show a mix.
  const frame_case cases[] = {
      {0, 0, false, black},   {4, 0, true, black},     {9, 0, true, black},   {9, 128, true, black},
      {9, 128, false, between}, {9, 255, false, whole}, {10, 255, true, whole}, {12, 255, false, whole},
      {13, 128, true, whole}, {13, 128, false, between}, {13, 0, false, black}, {14, 0, false, black},
  };
  // Points must lie clear of the box and where the morning picture is lit, since a black pixel
  // could never pass the "between" case.
  const int points[][2] = {{20, 20}, {320, 100}, {600, 250}, {150, 280}, {420, 200}};
  for (const frame_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fade " << c.fade << (c.box_open ? " box open" : ""));
    s.stage = c.stage;
    s.fade = c.fade;
    if (c.box_open) the_message.set("", 0, 0, 0, -1);
    draw_ending_frame(s);
    // set() is ignored while a box is open, so each case closes its own before the next.
    the_message.deactivate();
    for (const auto& p : points) {
      int x = p[0], y = p[1];
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
      int m = brightness(buffer, x, y), full = brightness(morning, x, y);
      switch (c.what) {
        case black: EXPECT_EQ(m, 0); break;
        case whole: EXPECT_EQ(getpixel(buffer, x, y), getpixel(morning, x, y)); break;
        case between:
          EXPECT_GT(m, 0);
          EXPECT_LT(m, full);
          break;
      }
    }
  }
}

}  // namespace
