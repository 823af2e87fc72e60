// slot_list_test.cpp -- the list machinery the slot screens share: moving,
// the slide, the arrows and their bobbing, and which rows are drawn where.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/levelsets/save_load_screen.h"
#include "game/levelsets/save_game.h"
#include "game/levelsets/slot_arrows.h"
#include "game/levelsets/slot_list.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/fit_text.h"
#include "tests/levelsets/levelsets_support.h"

namespace {

constexpr int slide_ticks = 14;

// A save list of `n` entries, as the scan would leave it.
void fake_saves(int n) {
  game_saves.clear();
  for (int i = 0; i < n; i++) {
    save_game_locs s;
    std::snprintf(s.save_path, sizeof s.save_path, "data/saves/Save_%03d.lws", i);
    std::snprintf(s.map_name, sizeof s.map_name, "Level %d", i + 1);
    s.slot = i;
    game_saves.push_back(s);
  }
}

class SlotList : public LevelSetsTest {
 protected:
  // The load screen's list (no extra entry) or the save screen's (with "New Save").
  slot_list open(int saves, int extra) {
    fake_saves(saves);
    slot_list l;
    open_slot_list(l, saves, extra);
    return l;
  }
  static void tick(slot_list& l) {
    slot_list_slide(l);
    slot_list_keys_and_arrows(l);
  }
  static void press(slot_list& l, int scancode) {
    key[scancode] = 1;
    tick(l);
    key[scancode] = 0;
    tick(l);
  }
  static void settle(slot_list& l) {
    for (int i = 0; i < slide_ticks; i++) tick(l);
  }
};

TEST_F(SlotList, WalkingDownAndUpSlidesPastTheFourRows) {
  slot_list l = open(5, 0);
  for (int i = 0; i < 3; i++) press(l, KEY_DOWN);
  EXPECT_EQ(l.cursor_row, 3);
  EXPECT_FALSE(slot_list_sliding());
  EXPECT_TRUE(slot_arrows.down_active_state());
  press(l, KEY_DOWN);  // past the fourth row: the rows slide up by one
  EXPECT_TRUE(scroll_slots_up);
  EXPECT_EQ(l.cursor_row, 3);
  settle(l);
  EXPECT_FALSE(slot_list_sliding());
  EXPECT_EQ(l.top_index, 1);
  EXPECT_EQ(l.chosen(), 4);
  EXPECT_TRUE(slot_arrows.up_active_state());
  EXPECT_FALSE(slot_arrows.down_active_state());
  press(l, KEY_DOWN);  // the last entry: nothing more
  EXPECT_EQ(l.chosen(), 4);
  for (int i = 0; i < 3; i++) press(l, KEY_UP);
  EXPECT_EQ(l.cursor_row, 0);
  press(l, KEY_UP);  // above the first row: the rows slide down
  EXPECT_TRUE(scroll_slots_down);
  settle(l);
  EXPECT_EQ(l.top_index, 0);
  EXPECT_EQ(l.cursor_row, 0);
  EXPECT_FALSE(slot_arrows.up_active_state());
  EXPECT_TRUE(slot_arrows.down_active_state());
}

TEST_F(SlotList, TheSlideTakesFourteenTicksOfSixPixels) {
  slot_list l = open(5, 0);
  l.cursor_row = 3;
  press(l, KEY_DOWN);  // one tick of sliding is in the press's second tick
  EXPECT_EQ(slot_scroll_amount, -6);
  for (int t = 2; t < slide_ticks; t++) tick(l);
  EXPECT_EQ(slot_scroll_amount, -78);
  tick(l);
  EXPECT_EQ(slot_scroll_amount, 0);
  EXPECT_EQ(l.top_index, 1);
}

TEST_F(SlotList, TheBoundKeysMoveTooAndAHeldKeyMovesOnce) {
  the_player.key_down = KEY_J;
  slot_list l = open(5, 0);
  key[KEY_J] = 1;
  for (int i = 0; i < 10; i++) tick(l);
  EXPECT_EQ(l.cursor_row, 1);
  key[KEY_J] = 0;
  tick(l);
  press(l, KEY_J);
  EXPECT_EQ(l.cursor_row, 2);
}

TEST_F(SlotList, AKeyPressedDuringTheSlideActsWhenItEnds) {
  slot_list l = open(6, 0);
  l.cursor_row = 3;
  press(l, KEY_DOWN);
  key[KEY_DOWN] = 1;  // pressed again mid-slide and held
  for (int i = 0; i < slide_ticks - 2; i++) tick(l);
  EXPECT_EQ(l.top_index, 0);
  EXPECT_TRUE(slot_list_sliding());
  tick(l);  // the slide ends, and the held key moves on at once
  EXPECT_EQ(l.top_index, 1);
  EXPECT_TRUE(scroll_slots_up);
  key[KEY_DOWN] = 0;
  settle(l);
  EXPECT_EQ(l.top_index, 2);
  EXPECT_EQ(l.chosen(), 5);
}

TEST_F(SlotList, AKeyHeldAsTheScreenOpensActsOnlyOncePressedAgain) {
  key[KEY_DOWN] = 1;
  slot_list l = open(5, 0);
  tick(l);
  EXPECT_EQ(l.cursor_row, 0);
  key[KEY_DOWN] = 0;
  tick(l);
  press(l, KEY_DOWN);
  EXPECT_EQ(l.cursor_row, 1);
}

TEST_F(SlotList, TheExtraEntryIsReachedLikeAnyOther) {
  struct extra_case {
    int saves;
    int top_after;
    int row_after;
    bool up, down;
  };
  const extra_case cases[] = {
      {0, 0, 0, false, false},  // "New Save" alone: nothing to move to
      {3, 0, 3, false, false},
      {4, 1, 3, true, false},   // a slide to reach it; the first save out of view
      {5, 1, 3, true, true},
  };
  for (const extra_case& c : cases) {
    SCOPED_TRACE(c.saves);
    slot_list l = open(c.saves, -1);
    for (int i = 0; i < 4; i++) {
      press(l, KEY_DOWN);
      settle(l);
    }
    EXPECT_EQ(l.top_index, c.top_after);
    EXPECT_EQ(l.cursor_row, c.row_after);
    EXPECT_EQ(l.on_extra(), c.saves <= 4);
    EXPECT_EQ(slot_arrows.up_active_state() != 0, c.up);
    EXPECT_EQ(slot_arrows.down_active_state() != 0, c.down);
  }
}

TEST_F(SlotList, ArrowsBobInStepFiveOutAndFiveBack) {
  slot_list l = open(9, 0);
  l.top_index = 2;
  tick(l);
  ASSERT_TRUE(slot_arrows.up_active_state() && slot_arrows.down_active_state());
  const int down_rest = 480 - 25, up_rest = 100;
  EXPECT_EQ(slot_arrows.down_y, down_rest);
  EXPECT_EQ(slot_arrows.up_y, up_rest);
  BITMAP* arrow = datafile_bitmap(d_system, 27);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(slot_arrows.arrow_x, 320 - arrow->w / 2);
  // One tick counted already; a step every ten ticks.
  int furthest = 0;
  for (int t = 1; t < 300; t++) {
    tick(l);
    int out = slot_arrows.down_y - down_rest;
    EXPECT_EQ(up_rest - slot_arrows.up_y, out) << "tick " << t;
    EXPECT_GE(out, 0);
    furthest = std::max(furthest, out);
    if (t == 49) {
      EXPECT_EQ(out, 5);
    }
    if (t == 99) {
      EXPECT_EQ(out, 0);
    }
  }
  EXPECT_EQ(furthest, 5);
}

TEST_F(SlotList, NothingBobsWhileBothArrowsAreHidden) {
  slot_list l = open(2, 0);
  for (int t = 0; t < 40; t++) tick(l);
  EXPECT_EQ(slot_arrows.bob_timer, 0);
  EXPECT_EQ(slot_arrows.bob_count, 0);
}

// The slot pictures at each row: their left edges (left of any text).
class SlotRows : public SlotList {
 protected:
  static bool slot_at(int row, int object, int offset = 0) {
    BITMAP* pic = datafile_bitmap(d_system, object);
    if (!pic) return false;
    int x = 320 - pic->w / 2, y = 130 + 80 * row + offset;
    int mask = bitmap_mask_color(pic), seen = 0;
    for (int sy = 0; sy < pic->h; sy++)
      for (int sx = 0; sx < 8; sx++) {
        int c = getpixel(pic, sx, sy);
        if (c == mask) continue;
        if (getpixel(buffer, x + sx, y + sy) != c) return false;
        seen++;
      }
    return seen > 0;
  }
};

TEST_F(SlotRows, TheCursorRowIsLitAndTheExtraEntryFollowsTheList) {
  save_screen s;
  fake_saves(2);
  open_slot_list(s.list, 2, -1);
  s.list.cursor_row = 1;
  draw_save_screen(buffer, s);
  EXPECT_TRUE(slot_at(0, 35));
  EXPECT_TRUE(slot_at(1, 36));
  EXPECT_TRUE(slot_at(2, 35));  // "New Save"
  EXPECT_FALSE(slot_at(3, 35) || slot_at(3, 36));
}

TEST_F(SlotRows, DuringASlideUpTheFirstEntryVanishesAndTheRestMove) {
  load_screen s;
  fake_saves(6);
  open_slot_list(s.list, 6, 0);
  s.list.cursor_row = 3;
  key[KEY_DOWN] = 1;
  slot_list_keys_and_arrows(s.list);
  key[KEY_DOWN] = 0;
  for (int i = 0; i < 5; i++) slot_list_slide(s.list);  // 30 pixels up
  draw_load_screen(buffer, s);
  EXPECT_FALSE(slot_at(0, 35, -30));
  EXPECT_TRUE(slot_at(1, 35, -30));
  EXPECT_TRUE(slot_at(2, 35, -30));
  EXPECT_TRUE(slot_at(3, 36, -30));
}

TEST_F(SlotRows, AnEmptyListShowsOneLitSlotOrNone) {
  load_screen s;
  game_saves.clear();
  open_slot_list(s.list, 0, 0);
  draw_load_screen(buffer, s);
  EXPECT_TRUE(slot_at(0, 36));  // "No Saved Games"
  EXPECT_FALSE(slot_at(1, 35));
}

// Both lines of a save's row lie inside its slot, clear of the borders (three
// pixels at the most, the lit slot's): the text's white pixels, letters
// reaching below the line included, in each of the four rows.
TEST_F(SlotRows, BothLinesOfARowLieInsideTheSlotsBorders) {
  load_screen s;
  fake_saves(4);
  for (save_game_locs& g : game_saves) std::snprintf(g.set_name, sizeof g.set_name, "Jumpy gaps of the yqg set");
  open_slot_list(s.list, 4, 0);
  draw_load_screen(buffer, s);
  BITMAP* pic = datafile_bitmap(d_system, 35);
  ASSERT_TRUE(pic);
  const int white = makecol(255, 255, 255), border = 3, corner = 12;
  const int x0 = 320 - pic->w / 2;
  for (int row = 0; row < 4; row++) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int y0 = 130 + 80 * row;
    int lowest = -1;
    for (int y = y0; y < y0 + pic->h; y++)
      for (int x = x0 + corner; x < x0 + pic->w - corner; x++)
        if (getpixel(buffer, x, y) == white) lowest = std::max(lowest, y - y0);
    EXPECT_GE(lowest, pic->h / 2) << "the set's line is drawn";
    EXPECT_LT(lowest, pic->h - border) << "the set's line runs into the slot's bottom border";
  }
}

// The longest reasons a notice gives, with the longest paths the game writes
// or reads, stay inside the screen and inside their window: nothing is drawn
// in the screen's outer columns, and the reason is shown whole.
TEST_F(SlotRows, ANoticeWithTheLongestPathAndReasonFitsTheScreen) {
  std::string longest_cause;
  for (int e = 1; e < 134; e++)
    if (std::string(std::strerror(e)).size() > longest_cause.size()) longest_cause = std::strerror(e);
  const std::string reason = "cannot create a file there (" + longest_cause + ")";
  struct notice_case {
    const char* title;
    std::string detail, reason;
  } cases[] = {
      {"Save Failed", "Could not write data/saves/Save_999999999.lws: " + reason, reason},
      {"Level Not Found",
       "data/levels/" + std::string(243, 'd') + "/" + std::string(255, 'm') + ": the file cannot be opened",
       "the file cannot be opened"},
      {"Level Not Found", "data/levels/my set with a long name/" + std::string(40, 'w') + " " + std::string(40, 'w') +
                              ".map: no cell of the level could be read",
       "no cell of the level could be read"},
  };
  const int marker = makecol(0, 255, 0);
  for (const notice_case& c : cases) {
    SCOPED_TRACE(c.detail);
    clear_to_color(buffer, marker);
    draw_notice_window(buffer, c.title, c.detail.c_str());
    // The window and its frame (8 pixels outside it) leave the outer columns as they were.
    int outside = 0;
    for (int y = 0; y < 480; y++)
      for (int x : {0, 1, 2, 3, 636, 637, 638, 639}) outside += getpixel(buffer, x, y) != marker;
    EXPECT_EQ(outside, 0) << "drawn in the screen's outer columns";
    // The lines shown: each inside the window, the path first, the reason whole after it.
    std::vector<std::string> lines = fit_lines(font, c.detail, 640 - 24 - 20, 4);
    std::string reason_shown, shown;
    for (std::size_t i = 0; i < lines.size(); i++) {
      EXPECT_LE(text_length(font, lines[i].c_str()), 640 - 24 - 20) << lines[i];
      if (i > 0) reason_shown += (i > 1 ? " " : "") + lines[i];
      shown += "[" + lines[i] + "]";
    }
    EXPECT_EQ(reason_shown, c.reason) << shown;
    EXPECT_EQ(lines[0].back(), ':') << shown;
    // Every line is on the screen: the text's white pixels lie between the window's edges.
    int white_outside = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 22; x++) {
        white_outside += getpixel(buffer, x, y) == makecol(255, 255, 255);
        white_outside += getpixel(buffer, 639 - x, y) == makecol(255, 255, 255);
      }
    EXPECT_EQ(white_outside, 0) << shown;
  }
}

}  // namespace
