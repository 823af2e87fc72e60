// message_test.cpp -- the message box: typing pace, pauses, hurrying, closing,
// and where the panel, portrait and marker are drawn.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "build_settings.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/story/message.h"
#include "tests/support/headless.h"

namespace {

class MessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_datafiles();
    if (!buffer) buffer = create_bitmap(640, 480);
    release_all_keys();
    the_player.key_build = KEY_SPACE;
    close_message_key = 0;
    done_trigger = 0;
    the_message.initialize();
    the_message.deactivate();
  }
  void TearDown() override { release_all_keys(); }

  // One pass of a game loop: a tick, then a frame.
  void pass() {
    the_message.calculate();
    the_message.draw();
  }

  // Runs passes until the box has typed everything (or a limit); returns the
  // pass at which each printed character appeared, and sets `done_at`.
  std::vector<int> type_all(int& done_at, int limit = 2000) {
    std::vector<int> printed;
    done_at = -1;
    int last_x = the_message.cursor_x, last_y = the_message.cursor_y;
    for (int p = 1; p <= limit; p++) {
      pass();
      if (the_message.cursor_x != last_x && the_message.cursor_y == last_y) printed.push_back(p);
      if (the_message.cursor_y != last_y && the_message.cursor_x != 5) printed.push_back(p);
      last_x = the_message.cursor_x;
      last_y = the_message.cursor_y;
      if (the_message.text_done) {
        done_at = p;
        break;
      }
    }
    return printed;
  }

  static bool layer_is_empty() {
    BITMAP* layer = the_message.text_layer;
    int mask = makecol(255, 0, 255);
    for (int y = 0; y < layer->h; y++)
      for (int x = 0; x < layer->w; x++)
        if (getpixel(layer, x, y) != mask) return false;
    return true;
  }
};

TEST_F(MessageBox, TypesOneCharacterEveryFourTicksAtRest) {
  struct typing_case {
    const char* text;
    int printed;
    int done_at;  // the pass on which the end of the text is found
  };
  const typing_case cases[] = {
      {"", 0, 4},
      {"a", 1, 8},
      {"Hello there", 11, 48},
      {"ab|cd", 4, 20},   // a line break costs no permission
      {"abcd^", 4, 21},   // a pause at the end: done on the next frame
      {"ab||cd", 4, 20},  // nor do several
  };
  for (const typing_case& c : cases) {
    SCOPED_TRACE(c.text);
    the_message.deactivate();
    the_message.set(c.text, 0, 0, 0, -1);
    int done_at = 0;
    std::vector<int> printed = type_all(done_at);
    EXPECT_EQ(static_cast<int>(printed.size()), c.printed);
    EXPECT_EQ(done_at, c.done_at);
    if (std::strchr(c.text, '|') == nullptr && std::strchr(c.text, '^') == nullptr) {
      for (size_t i = 0; i < printed.size(); i++) EXPECT_EQ(printed[i], 4 * static_cast<int>(i + 1));
    }
  }
}

TEST_F(MessageBox, APauseMakesTheNextWaitAboutSixteenTicks) {
  // One pause or a run of them: the same single pause after 'c'.
  for (const char* text : {"ab^cd", "ab^^^cd"}) {
    SCOPED_TRACE(text);
    the_message.deactivate();
    the_message.set(text, 0, 0, 0, -1);
    int done_at = 0;
    std::vector<int> printed = type_all(done_at);
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[1] - printed[0], 4);
    // 'c' follows the pause on the very next frame; 'd' waits the pause out.
    int gap = printed[3] - printed[2];
    EXPECT_GE(gap, 14);
    EXPECT_LE(gap, 17);
  }
}

TEST_F(MessageBox, LineBreakStartsALineBelowAtTheLeftMargin) {
  the_message.set("ab|c", 0, 0, 0, -1);
  int done_at = 0;
  type_all(done_at);
  EXPECT_EQ(the_message.cursor_y, 5 + text_height(the_message.text_font));
  EXPECT_EQ(the_message.cursor_x, 5 + text_length(the_message.text_font, "c"));
}

TEST_F(MessageBox, HeldCloseKeyTypesEveryTickAndNeverCloses) {
  for (int close_key : {KEY_SPACE, KEY_ENTER}) {
    SCOPED_TRACE(close_key);
    release_all_keys();
    the_message.deactivate();
    the_message.set("abc^^def", 0, 0, 0, -1);
    key[close_key] = 1;
    int done_at = 0;
    std::vector<int> printed = type_all(done_at);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 6, 7, 8}));  // the pauses count for nothing
    for (int i = 0; i < 300; i++) pass();
    EXPECT_TRUE(the_message.active_state());
    key[close_key] = 0;  // releasing the hurrying key does not close
    pass();
    EXPECT_TRUE(the_message.active_state());
    key[close_key] = 1;  // a fresh press...
    pass();
    pass();
    EXPECT_TRUE(the_message.active_state());
    key[close_key] = 0;  // ...closes on its release
    pass();
    EXPECT_FALSE(the_message.active_state());
  }
}

TEST_F(MessageBox, PressAndReleaseAfterTheTextClosesAndClearsIt) {
  for (int close_key : {KEY_SPACE, KEY_ENTER}) {
    SCOPED_TRACE(close_key);
    the_message.deactivate();
    the_message.set("Hi", 0, 0, 0, -1);
    int done_at = 0;
    type_all(done_at);
    ASSERT_GT(done_at, 0);
    EXPECT_FALSE(layer_is_empty());
    key[close_key] = 1;
    pass();
    EXPECT_TRUE(the_message.active_state());
    key[close_key] = 0;
    pass();
    EXPECT_FALSE(the_message.active_state());
    EXPECT_TRUE(layer_is_empty());
    EXPECT_EQ(the_message.char_index, 0);
    EXPECT_EQ(the_message.cursor_x, 5);
  }
}

TEST_F(MessageBox, TheBuildKeyIsTheHerosBinding) {
  the_player.key_build = KEY_B;
  the_message.set("", 0, 0, 0, -1);
  int done_at = 0;
  type_all(done_at);
  key[KEY_SPACE] = 1;  // no longer a close key
  pass();
  key[KEY_SPACE] = 0;
  pass();
  EXPECT_TRUE(the_message.active_state());
  key[KEY_B] = 1;
  pass();
  key[KEY_B] = 0;
  pass();
  EXPECT_FALSE(the_message.active_state());
}

TEST_F(MessageBox, BindingOutsideTheKeyArrayIsNoCloseKey) {
  the_player.key_build = KEY_MAX + 500;  // as a damaged save could hold
  the_message.set("x", 0, 0, 0, -1);
  int done_at = 0;
  type_all(done_at);
  EXPECT_EQ(done_at, 8);
}

TEST_F(MessageBox, ASecondSetWhileOpenIsIgnored) {
  char first[] = "first";
  the_message.set(first, 0, 0, 0, 3);
  std::strcpy(first, "xxxxx");  // the box keeps its own copy
  the_message.set("second", 0, 0, 0, 5);
  EXPECT_STREQ(the_message.text, "first");
  EXPECT_EQ(the_message.portrait, 3);
  int done_at = 0;
  type_all(done_at);
  the_message.set("third", 0, 0, 0, -1);  // complete but still open: ignored too
  EXPECT_STREQ(the_message.text, "first");
}

TEST_F(MessageBox, MarkerSwingsBetween450And455) {
  the_message.set("", 0, 0, 0, -1);
  int done_at = 0;
  type_all(done_at);
  int low = 1000, high = -1000;
  std::vector<int> seen;
  for (int i = 0; i < 40; i++) {
    pass();
    low = std::min(low, the_message.marker_y);
    high = std::max(high, the_message.marker_y);
    seen.push_back(the_message.marker_y);
  }
  EXPECT_EQ(low, 450);
  EXPECT_EQ(high, 455);
  for (size_t i = 1; i < seen.size(); i++) EXPECT_EQ(std::abs(seen[i] - seen[i - 1]), 1);
}

TEST_F(MessageBox, DeactivateClosesAtOnceAndTheNextTextStartsFresh) {
  the_message.set("abcdefgh|ijk", 0, 0, 0, 2);
  for (int i = 0; i < 30; i++) pass();
  the_message.deactivate();
  EXPECT_FALSE(the_message.active_state());
  EXPECT_TRUE(layer_is_empty());
  the_message.set("z", 0, 0, 0, -1);
  EXPECT_EQ(the_message.char_index, 0);
  EXPECT_EQ(the_message.cursor_x, 5);
  EXPECT_EQ(the_message.cursor_y, 5);
  EXPECT_EQ(the_message.portrait, -1);
  int done_at = 0;
  std::vector<int> printed = type_all(done_at);
  EXPECT_EQ(printed.size(), 1u);
}

TEST_F(MessageBox, APressCutShortByDeactivateDoesNotCloseTheNextText) {
  the_message.set("", 0, 0, 0, -1);
  int done_at = 0;
  type_all(done_at);
  key[KEY_ENTER] = 1;
  pass();  // pressed on a complete text; it would close on release
  the_message.deactivate();
  key[KEY_ENTER] = 0;
  pass();
  the_message.set("next", 0, 0, 0, -1);
  type_all(done_at);
  for (int i = 0; i < 10; i++) pass();
  EXPECT_TRUE(the_message.active_state());
}

// Drawing, against the data files' own pictures.
TEST_F(MessageBox, PortraitStandsOnThePanelAndMarkerShowsWhenDone) {
  BITMAP* face = datafile_bitmap(d_portraits, 0);
  BITMAP* marker = datafile_bitmap(d_system, 27);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(marker, nullptr);
  the_message.set("", 0, 0, 0, 0);
  clear_to_color(buffer, makecol(1, 2, 3));
  the_message.draw();
  int mask = bitmap_mask_color(face);
  int checked = 0;
  for (int y = 0; y < face->h; y++)
    for (int x = 0; x < face->w; x++) {
      int c = getpixel(face, x, y);
      if (c == mask) continue;
      ASSERT_EQ(getpixel(buffer, 53 + x, 316 - face->h + y), c) << x << "," << y;
      checked++;
    }
  EXPECT_GT(checked, 0);
  // The marker is not shown while typing, and is once the text is complete.
  int done_at = 0;
  type_all(done_at);
  clear_to_color(buffer, makecol(1, 2, 3));
  the_message.draw();
  checked = 0;
  int marker_mask = bitmap_mask_color(marker);
  for (int y = 0; y < marker->h; y++)
    for (int x = 0; x < marker->w; x++) {
      int c = getpixel(marker, x, y);
      if (c == marker_mask) continue;
      ASSERT_EQ(getpixel(buffer, 546 + x, the_message.marker_y + y), c);
      checked++;
    }
  EXPECT_GT(checked, 0);
}

TEST_F(MessageBox, ClosedBoxDrawsNothing) {
  clear_to_color(buffer, makecol(1, 2, 3));
  the_message.draw();
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(getpixel(buffer, x, y), makecol(1, 2, 3));
}

}  // namespace
