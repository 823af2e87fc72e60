// Opening the display: the mode the settings ask for at 15 then 16 bits, then
// the other mode, so a desktop without a 640 x 480 full-screen mode still plays.
#include <allegro.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/shell/initialization.h"
#include "game/shell/settings.h"
#include "tests/support/headless.h"

namespace {

std::vector<std::pair<int, int>> tried;  // (card, depth) in the order asked
int opens_card = -1;                     // the one card that opens, at 16 bits only

int fake_mode(int card, int depth) {
  tried.push_back({card, depth});
  return (card == opens_card && depth == 16) ? 0 : -1;
}

struct display_case {
  const char* name;
  int screen_mode;
  int opens;
  bool opened;
  int mode_after;  // the mode the settings then record
  std::vector<std::pair<int, int>> order;
};

TEST(OpenDisplay, TriesTheWantedModeThenTheOther) {
  const int fs = GFX_AUTODETECT_FULLSCREEN, win = GFX_AUTODETECT_WINDOWED;
  const display_case cases[] = {
      {"full_screen_at_16_bits", 0, fs, true, 0, {{fs, 15}, {fs, 16}}},
      {"no_full_screen_falls_back_to_a_window", 0, win, true, 1, {{fs, 15}, {fs, 16}, {win, 15}, {win, 16}}},
      {"window_asked_for", 1, win, true, 1, {{win, 15}, {win, 16}}},
      {"no_window_falls_back_to_full_screen", 1, fs, true, 0, {{win, 15}, {win, 16}, {fs, 15}, {fs, 16}}},
      {"nothing_opens", 0, -1, false, 0, {{fs, 15}, {fs, 16}, {win, 15}, {win, 16}}},
  };
  headless_allegro();
  for (const display_case& c : cases) {
    SCOPED_TRACE(c.name);
    current_screen_mode = c.screen_mode;
    opens_card = c.opens;
    tried.clear();
    EXPECT_EQ(open_display(fake_mode), c.opened);
    EXPECT_EQ(tried, c.order);
    EXPECT_EQ(current_screen_mode, c.mode_after);
  }
  current_screen_mode = 0;
}

}  // namespace
