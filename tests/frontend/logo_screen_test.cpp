// logo_screen_test.cpp -- the logo's fade: 128 ticks in, 120 held, 128 out.
#include <allegro.h>
#include <gtest/gtest.h>

#include "game/frontend/logo_screen.h"
#include "game/shell/buffer.h"
#include "tests/frontend/frontend_support.h"

namespace {

TEST(Logo, FadesInHoldsAndFadesOut) {
  logo_fade f;
  int ticks = 0, first_full = -1, last_full = -1;
  while (!f.done && ticks < 10000) {
    logo_tick(f);
    ticks++;
    if (f.darkness <= 0) {
      if (first_full < 0) first_full = ticks;
      last_full = ticks;
    }
  }
  EXPECT_EQ(first_full, 128);
  // The tick that reaches full strength is the first of the 120 held.
  EXPECT_EQ(last_full - first_full + 1, 120);
  EXPECT_EQ(ticks - last_full, 128);
  EXPECT_GE(f.darkness, 255);
}

TEST(Logo, FrameIsBlackAtTheStartAndTheLogoAtFullStrength) {
  frontend_headless();
  BITMAP* logo = system_picture(17);
  ASSERT_NE(logo, nullptr);
  logo_fade f;
  draw_logo_frame(buffer, f);
  for (int y = 0; y < 480; y += 11)
    for (int x = 0; x < 640; x += 11) ASSERT_EQ(getpixel(buffer, x, y), makecol(0, 0, 0));
  f.darkness = -1;
  draw_logo_frame(buffer, f);
  EXPECT_TRUE(sprite_drawn_at(buffer, logo, 0, 0));
}

}  // namespace
