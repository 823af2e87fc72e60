// credits_screen_test.cpp -- the credits list as shipped, its scrolling and
// its end tick by tick, and its drawing over the right half of the screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/frontend/title_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "tests/story/story_support.h"

namespace {

int titles_shown = 0;
void stand_in_title() { titles_shown++; }
void nothing() {}

class Credits : public ::testing::Test {
 protected:
  void SetUp() override {
    story_headless();
    saved = the_player_screens;
    the_player_screens = {nothing, nothing, stand_in_title, nothing, nothing, start_credits};
    titles_shown = 0;
    the_player = player();
    the_player.init_sprites();
    the_player.x = 64;
    the_player.y = 64;
    do_play_script = 0;
    // The list rolls from here without a call to start_credits, so the cases need no credits
    // level.
    credits_active = -1;
    credits_done = 0;
    credits_y_pos = credits_start_y;
    credits_x_pos = credits_start_x;
    game_in_progress = -1;
  }
  void TearDown() override {
    credits_active = 0;
    credits_done = 0;
    credits_y_pos = credits_start_y;
    do_play_script = 0;
    the_player_screens = saved;
  }

  // The credits' part of a game tick and the hero's animation before it.
  void tick(int n = 1) {
    // The animation steps first, so process_credits sees the state it has reached in this same
    // tick.
    for (int i = 0; i < n; i++) {
      the_player.process_teleport_anim();
      process_credits();
    }
  }

  player_screens saved{};
};

TEST(CreditsList, HasItsHeadingsColoursAndNoAddresses) {
  struct line_case {
    int line;
    const char* text;
    credit_colour colour;
  };
  // The line number indexes both credit_lines and credit_colours, so the two must stay in step: a
  // line put in before one of these rows shifts the rows after it.
  const line_case cases[] = {
      {0, "    Thank you for playing", {0, 100, 200}},
      {1, "      Lunewick!", {0, 100, 200}},
      {3, "       presented by", {255, 255, 255}},
      {4, "         the Lunewick team", {199, 150, 232}},
      {14, "Producer:", {0, 255, 255}},
      {18, "Programming:", {0, 255, 255}},
      {22, "Art:", {0, 255, 255}},
      {27, "Nollo Art:", {0, 255, 255}},
      {31, "Original Music:", {0, 255, 255}},
      {34, "Special Thanks", {0, 255, 255}},
      {35, "(in no particular order)", {255, 255, 255}},
      {65, "The beta testers!", {255, 255, 255}},
      {76, "Thank you for your help!", {255, 255, 255}},
      {93, "Thank you for playing!", {255, 255, 255}},
      {96, "", {100, 155, 215}},
  };
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_STREQ(credit_lines[c.line], c.text);
    EXPECT_EQ(credit_colours[c.line].red, c.colour.red);
    EXPECT_EQ(credit_colours[c.line].green, c.colour.green);
    EXPECT_EQ(credit_colours[c.line].blue, c.colour.blue);
  }
  // The blocks of thanks hold a line on each of their rows, and no more.
  struct block {
    int first, last;
  };
  // The row after each block must be empty, so 37 to 41 are filled and 42 is blank.
  for (block b : {block{37, 41}, block{44, 48}, block{51, 55}, block{58, 62}, block{66, 69}, block{71, 74}}) {
    for (int i = b.first; i <= b.last; i++) EXPECT_STRNE(credit_lines[i], "") << "line " << i;
    EXPECT_STREQ(credit_lines[b.last + 1], "") << "line " << b.last + 1;
  }
  // Each role is the team's; the tools the game is made with are thanked.
  for (int role : {15, 19, 23, 28, 32}) EXPECT_STREQ(credit_lines[role], "  the Lunewick team") << role;
  // The line feed between lines keeps a search from matching text that runs over from one line
  // into the next.
  std::string all;
  for (const char* l : credit_lines) all += std::string(l) + "\n";
  EXPECT_NE(all.find("Allegro"), std::string::npos);
  EXPECT_NE(all.find("freepats"), std::string::npos);
  for (const char* address : {"@", "http", "www", ".com", ".org", ".net"})
    EXPECT_EQ(all.find(address), std::string::npos) << address;
}

TEST(CreditsList, EveryLineFitsTheRightHalf) {
  story_headless();
  FONT* f = datafile_font(d_system, 3);
  ASSERT_TRUE(f);
  // The list starts at credits_start_x, so a line has only what is left of the 640 pixels; from x
  // = 325 that is 315.
  for (const char* l : credit_lines) EXPECT_LE(text_length(f, l), 640 - credits_start_x) << l;
}

TEST_F(Credits, TheListFallsAPixelATickThenTheHeroVanishesAndTheTitleFollows) {
  tick();
  EXPECT_EQ(credits_y_pos, 599);
  // Together with the first tick this makes 2800 steps, from 600 down to -2200. Arriving there
  // does not yet end the credits; the next tick does.
  tick(2799);
  EXPECT_EQ(credits_y_pos, credits_end_y);
  EXPECT_FALSE(credits_done);
  EXPECT_FALSE(the_player.teleport_anim_in_progress());
  tick();  // the list has gone and no recording plays
  EXPECT_EQ(credits_y_pos, credits_end_y);
  EXPECT_TRUE(credits_done);
  EXPECT_TRUE(the_player.out_anim_running);
  int ticks = 0;
  // The limit of 200 turns a title that never comes into a failed check instead of an endless
  // loop.
  while (titles_shown == 0 && ticks < 200) {
    tick();
    ticks++;
  }
  EXPECT_EQ(titles_shown, 1);
  EXPECT_EQ(ticks, 42);  // the whole vanishing, then the title menu on the next step
  EXPECT_FALSE(credits_active);
  EXPECT_FALSE(credits_done);
  EXPECT_FALSE(game_in_progress);
  EXPECT_EQ(credits_y_pos, 600);  // a second finished set rolls them from the start
  EXPECT_EQ(credits_x_pos, 325);
  // Once credits_active is cleared, further steps must neither move the list nor call the title
  // again.
  tick(10);
  EXPECT_EQ(credits_y_pos, 600);
  EXPECT_EQ(titles_shown, 1);
}

TEST_F(Credits, ALongerRecordingKeepsTheListWaitingAtTheEnd) {
  // The flag alone plays the part of a running recording; tick does not play one, so it stays set
  // until the case clears it.
  do_play_script = -1;
  tick(2800);
  EXPECT_EQ(credits_y_pos, credits_end_y);
  tick(500);
  EXPECT_EQ(credits_y_pos, credits_end_y);
  EXPECT_FALSE(credits_done);
  EXPECT_FALSE(the_player.teleport_anim_in_progress());
  do_play_script = 0;  // the recording is over
  tick();
  EXPECT_TRUE(credits_done);
  EXPECT_TRUE(the_player.out_anim_running);
}

TEST_F(Credits, AnAnimationAlreadyRunningIsNotStartedAgain) {
  // With the list already at its end and no recording, the next process_credits would start the
  // vanishing by itself.
  credits_y_pos = credits_end_y;
  the_player.init_out_teleport_anim();
  for (int i = 0; i < 20; i++) the_player.process_teleport_anim();
  // A restart would set these back, so finding them unchanged shows that the animation was left
  // running. process_credits is called directly below because tick would also step the animation.
  int frame = the_player.teleport_anim_frame, timer = the_player.teleport_anim_timer;
  ASSERT_TRUE(the_player.teleport_anim_in_progress());
  process_credits();
  EXPECT_TRUE(credits_done);
  EXPECT_EQ(the_player.teleport_anim_frame, frame);
  EXPECT_EQ(the_player.teleport_anim_timer, timer);
  EXPECT_EQ(titles_shown, 0);  // the title waits for the animation's end
  // With the 20 steps already taken this makes 50, more than the 42 ticks the whole vanishing
  // needs.
  tick(30);
  EXPECT_EQ(titles_shown, 1);
}

TEST_F(Credits, DrawsTheListOnBlackOverTheRightHalfOnly) {
  FONT* f = datafile_font(d_system, 3);
  ASSERT_TRUE(f);
  int h = text_height(f);
  BITMAP* bmp = create_bitmap(640, 480);
  clear_to_color(bmp, makecol(90, 90, 90));
  credits_y_pos = 100 - 14 * h;  // "Producer:" (cyan) at y = 100
  draw_credits(bmp);
  EXPECT_EQ(getpixel(bmp, 319, 10), makecol(90, 90, 90));  // the left half untouched
  EXPECT_EQ(getpixel(bmp, 639, 479), makecol(0, 0, 0));
  int cyan_heading = 0, cyan = 0, white = 0, other = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 320; x < 640; x++) {
      int c = getpixel(bmp, x, y);
      if (c == makecol(0, 0, 0)) continue;
      if (c == makecol(0, 255, 255)) {
        cyan++;
        // Counts only cyan inside the heading's own row, 100 to 100 + h - 1, which ties the colour
        // to the place and not just to the list.
        if (y >= 100 && y < 100 + h && x >= credits_start_x) cyan_heading++;
      } else if (c == makecol(255, 255, 255)) {
        white++;
      } else {
        other++;
      }
    }
  EXPECT_GT(cyan_heading, 20) << "the heading is not at its place";
  EXPECT_GT(cyan, cyan_heading);  // the headings below it
  EXPECT_GT(white, 100);
  EXPECT_EQ(other, 0);
  // Inactive, the credits draw nothing.
  credits_active = 0;
  clear_to_color(bmp, makecol(90, 90, 90));
  draw_credits(bmp);
  EXPECT_EQ(getpixel(bmp, 500, 240), makecol(90, 90, 90));
  destroy_bitmap(bmp);
}

}  // namespace
