// introduction_screen_test.cpp -- the introduction stage by stage on the
// tick, its cross-fades in the frame, Escape, and leaving.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/story/introduction_screen.h"
#include "game/story/message.h"
#include "game/world/map.h"
#include "tests/story/story_support.h"

namespace {

class Introduction : public ::testing::Test {
 protected:
  void SetUp() override {
    story_headless();
    key_esc_down = 0;
    the_map.background = 3;  // a level's own backdrop, to be given back
    introduction_start(s);
  }
  void TearDown() override {
    introduction_leave(s);
    release_all_keys();
  }

  // One pass of the scene's loop: a tick, then a frame.
  void pass() {
    introduction_tick(s);
    draw_introduction_frame(s);
  }
  void passes(int n) {
    for (int i = 0; i < n; i++) pass();
  }
  int close_text() {
    return close_text_like_a_player([this] { pass(); });
  }

  introduction_scene s;
};

TEST_F(Introduction, TheFirstTextComesOnTheSceneS256thTick) {
  EXPECT_EQ(the_map.background, 0);  // the stars
  passes(254);
  EXPECT_EQ(s.stage, 0);
  pass();
  EXPECT_EQ(s.stage, 1);
  EXPECT_EQ(s.wait, 255);
  EXPECT_FALSE(the_message.active_state());
  pass();
  ASSERT_TRUE(the_message.active_state());
  EXPECT_STREQ(the_message.text, introduction_texts[0]);
  EXPECT_EQ(the_message.portrait, -1);
  EXPECT_EQ(s.stage, 2);
}

// The whole scene as a player sees it: every text in order, each waiting for
// the box to close, and the five fades with their lengths and end values.
TEST_F(Introduction, RunsEveryStageInOrderOnTheTick) {
  struct fade_seen {
    int stage, ticks, last_fade, fade_after, background_after;
  };
  std::vector<std::string> texts;
  std::vector<fade_seen> fades;
  passes(256);
  for (int guard = 0; !s.done && guard < 200; guard++) {
    if (the_message.active_state()) {
      texts.push_back(the_message.text);
      int stage = s.stage;
      ASSERT_GT(close_text(), 0);
      EXPECT_EQ(s.stage, stage) << "the scene went on while a text was open";
      continue;
    }
    int stage = s.stage;
    int ticks = 0, last_fade = 0;
    while (s.stage == stage && !s.done && ticks < 1000) {
      last_fade = s.fade;
      pass();
      ticks++;
    }
    if (ticks > 1) fades.push_back({stage, ticks, last_fade, s.fade, the_map.background});
  }
  ASSERT_TRUE(s.done);
  ASSERT_EQ(texts.size(), static_cast<size_t>(introduction_text_count));
  for (int i = 0; i < introduction_text_count; i++) EXPECT_EQ(texts[i], introduction_texts[i]) << "text " << i + 1;
  const fade_seen expected[] = {
      {4, 64, 252, 0, 1},     // stars to the twilight backdrop, 4 a tick
      {7, 128, 254, 0, -1},   // the world of dreams
      {10, 128, 254, 0, -1},  // the dreamer
      {13, 128, 254, 0, -1},  // Nollo in his world
      {17, 128, 254, 0, -1},  // to white
  };
  ASSERT_EQ(fades.size(), std::size(expected));
  for (size_t i = 0; i < fades.size(); i++) {
    SCOPED_TRACE(testing::Message() << "fade of stage " << expected[i].stage);
    EXPECT_EQ(fades[i].stage, expected[i].stage);
    EXPECT_EQ(fades[i].ticks, expected[i].ticks);
    EXPECT_EQ(fades[i].last_fade, expected[i].last_fade);
    EXPECT_EQ(fades[i].fade_after, expected[i].fade_after);
    EXPECT_EQ(fades[i].background_after, expected[i].background_after);
  }
  EXPECT_EQ(s.stage, 18);
  introduction_leave(s);
  EXPECT_EQ(the_map.background, 3);
}

TEST_F(Introduction, HoldingTheBuildKeyNeverClosesAText) {
  passes(256);
  key[KEY_SPACE] = 1;
  passes(600);
  EXPECT_TRUE(the_message.text_done);
  EXPECT_TRUE(the_message.active_state());
  key[KEY_SPACE] = 0;
  passes(5);
  EXPECT_TRUE(the_message.active_state());
  EXPECT_EQ(s.stage, 2);
  key[KEY_SPACE] = 1;
  pass();
  key[KEY_SPACE] = 0;
  pass();
  EXPECT_FALSE(the_message.active_state());
  pass();
  EXPECT_STREQ(the_message.text, introduction_texts[1]);
}

TEST_F(Introduction, EscapeEndsItAtOnceAndLeavesTheLatchSet) {
  struct escape_case {
    int ticks_before;
    bool text_open;
  };
  const escape_case cases[] = {{10, false}, {300, true}};
  for (const escape_case& c : cases) {
    SCOPED_TRACE(c.ticks_before);
    introduction_leave(s);
    the_map.background = 3;
    key_esc_down = 0;
    introduction_start(s);
    passes(c.ticks_before);
    EXPECT_EQ(the_message.active_state() != 0, c.text_open);
    int wait = s.wait;
    key[KEY_ESC] = 1;
    introduction_tick(s);
    EXPECT_TRUE(s.done);
    EXPECT_EQ(key_esc_down, -1);
    EXPECT_EQ(s.wait, c.ticks_before < 255 ? wait + 1 : 255);  // the stage step still ran
    key[KEY_ESC] = 0;
    introduction_leave(s);
    EXPECT_EQ(the_map.background, 3);
    EXPECT_FALSE(the_message.active_state());
    EXPECT_EQ(s.scratch, nullptr);
  }
}

// The frame rules: which picture shows, whole or faded, stage by stage.
TEST_F(Introduction, FramesShowThePicturesOfTheirStage) {
  BITMAP* backdrop = datafile_bitmap(d_backgrounds, 1);
  BITMAP* pics[3] = {datafile_bitmap(d_system, 9), datafile_bitmap(d_system, 10), datafile_bitmap(d_system, 11)};
  ASSERT_TRUE(backdrop && pics[0] && pics[1] && pics[2]);
  enum shows { backdrop_whole, picture_whole, between, white };
  struct frame_case {
    int stage, fade, background;
    bool box_open;
    shows what;
    int picture;  // 0-2: picture 9-11; for `between`, the one fading in
  };
  const frame_case cases[] = {
      {7, 0, 1, false, backdrop_whole, 0},   // the world of dreams not yet there
      {7, 0, 1, true, backdrop_whole, 0},    // no fade while a text is open
      {7, 128, 1, true, backdrop_whole, 0},
      {7, 255, 1, false, picture_whole, 0},  // all there at the fade's end
      {7, 128, 1, false, between, 0},
      {8, 0, -1, false, picture_whole, 0},
      {10, 0, -1, false, picture_whole, 0},
      {10, 128, -1, false, between, 1},
      {10, 128, -1, true, picture_whole, 0},
      {11, 0, -1, false, picture_whole, 1},
      {13, 128, -1, false, between, 2},
      {14, 0, -1, false, picture_whole, 2},
      {17, 0, -1, false, picture_whole, 2},
      {17, 128, -1, true, picture_whole, 2},
      {17, 255, -1, false, white, 2},
  };
  const int points[][2] = {{20, 20}, {320, 100}, {600, 250}, {100, 200}, {450, 40}};
  the_map.x_velocity = 0;  // the backdrop picture unscrolled
  for (const frame_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " fade " << c.fade << (c.box_open ? " box open" : ""));
    s.stage = c.stage;
    s.fade = c.fade;
    the_map.background = c.background;
    if (c.box_open) the_message.set("", 0, 0, 0, -1);
    draw_introduction_frame(s);
    the_message.deactivate();
    for (const auto& p : points) {
      int x = p[0], y = p[1];
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
      int got = getpixel(buffer, x, y);
      switch (c.what) {
        case backdrop_whole: EXPECT_EQ(got, getpixel(backdrop, x, y)); break;
        case picture_whole: EXPECT_EQ(got, getpixel(pics[c.picture], x, y)); break;
        case white: EXPECT_GE(brightness(buffer, x, y), 3 * 240); break;
        case between: {
          BITMAP* under = c.picture == 0 ? backdrop : pics[c.picture - 1];
          int a = brightness(under, x, y), b = brightness(pics[c.picture], x, y), m = brightness(buffer, x, y);
          EXPECT_LE(m, std::max(a, b) + 12);
          EXPECT_GE(m, std::min(a, b) - 12);
          if (std::abs(a - b) > 60) {
            EXPECT_GT(std::abs(m - a), 12) << "nothing of the new picture shows";
          }
          break;
        }
      }
    }
  }
}

// Stage 4: the twilight backdrop fades in over the stars, one pixel further
// on each frame drawn; the map keeps the stars until the fade is over.
TEST_F(Introduction, TheBackdropFadesInOverTheStarsMovingAPixelAFrame) {
  BITMAP* backdrop = datafile_bitmap(d_backgrounds, 1);
  ASSERT_TRUE(backdrop);
  s.stage = 4;
  the_map.x_velocity = 0;
  the_map.bg_scroll = 0;
  s.fade = 255;
  draw_introduction_frame(s);
  EXPECT_EQ(the_map.background, 0);
  EXPECT_EQ(the_map.bg_scroll, 1);
  EXPECT_EQ(getpixel(buffer, 320, 100), getpixel(backdrop, 320, 100));
  draw_introduction_frame(s);
  EXPECT_EQ(the_map.bg_scroll, 2);
  s.fade = 0;
  the_map.background = 0;
  draw_introduction_frame(s);
  // with no alpha, nothing of the backdrop: the stars on black
  int lit = 0;
  for (int x = 0; x < 640; x += 4) lit += brightness(buffer, x, 100) > 0;
  EXPECT_LT(lit, 40);
}

}  // namespace
