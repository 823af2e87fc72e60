// Falling, tunnels, the bottom row and rising, tick by tick.
#include "tests/player/hero_fixture.h"

#include <allegro.h>

#include "game/world/map.h"

namespace {

// What stops a fall: the hero drops from row 2 in column 5 onto row 9.
struct landing_case {
  char at_row_9;
  bool holds;
};

class FallOnto : public Hero, public ::testing::WithParamInterface<landing_case> {};

TEST_P(FallOnto, AFallStopsExactlyOnTheRowAboveTheFirstSolidCell) {
  std::string row9 = ".....";
  row9[4] = GetParam().at_row_9;
  play_level({"", "", "", "", "", "", "", "", "", row9, "....#"}, 4, 2);
  place(4, 2);  // the tick his appearing ended already moved him
  for (int t = 1; t <= 96; t++) {
    tick();
    ASSERT_TRUE(the_player.falling) << "tick " << t;
    ASSERT_EQ(the_player.y, 64 + 2 * t);
  }
  tick();
  if (GetParam().holds) {
    EXPECT_FALSE(the_player.falling);
    EXPECT_EQ(the_player.y, 256);
  } else {
    EXPECT_TRUE(the_player.falling);  // through to the wall under row 9
    tick(15);
    EXPECT_EQ(the_player.y, 288);
    tick();
    EXPECT_FALSE(the_player.falling);
    EXPECT_EQ(the_player.y, 288);
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, FallOnto,
                         ::testing::Values(landing_case{'#', true}, landing_case{'U', true}, landing_case{'S', true},
                                           landing_case{'D', true}, landing_case{'A', true}, landing_case{'u', true},
                                           landing_case{'C', true}, landing_case{'H', true},
                                           landing_case{'V', false}, landing_case{'.', false}));

TEST_F(Hero, AHeroInsideAHorizontalTunnelOverAGapDoesNotFall) {
  play_level({"", "", "", "", "", "", "....H"}, 4, 6);
  tick(50);
  EXPECT_FALSE(the_player.falling);
  EXPECT_EQ(the_player.y, 192);
}

TEST_F(Hero, AHeroStandingInAVerticalTunnelFallsOnThroughMoreTunnel) {
  play_level({"", "", "", "", "", "", "....V", "....V", "....#"}, 4, 6);
  tick(16);
  EXPECT_EQ(the_player.y, 224);
  tick(5);
  EXPECT_EQ(the_player.y, 224);
  EXPECT_FALSE(the_player.falling);
}

// Walking off a floor, on both sides: the column that carries him is the one
// under the edge he trails with.
class WalkOff : public BothSides {};

TEST_P(WalkOff, IntoAHorizontalTunnelOverAGapHoldsHim) {
  play_level(drawn({"", "", "", "", "", "", ".....HH", "#####.."}), col(4), 6);
  place_ahead(4, 6);
  hold({ahead_key()});
  tick(17);  // the second step starts on the tick the first ends
  release_keys();
  tick(16 + 20);
  EXPECT_EQ(the_player.x, px(192));
  EXPECT_EQ(the_player.y, 192);
}

// Until the step has ended his trailing edge is still over the ledge: he
// falls only on the tick after it.
TEST_P(WalkOff, ALedgeHeFallsOnlyOnceTheStepHasEnded) {
  play_level(drawn({"", "", "", "", "", "", "", "#####"}), col(4), 6);
  place_ahead(4, 6);
  hold({ahead_key()});
  tick();
  release_keys();
  for (int t = 1; t <= 16; t++) {
    tick();
    ASSERT_FALSE(the_player.falling) << "tick " << t;
    ASSERT_EQ(the_player.x, px(128 + 2 * t)) << "tick " << t;
    ASSERT_EQ(the_player.y, 192) << "tick " << t;
  }
  tick();
  EXPECT_TRUE(the_player.falling);
  EXPECT_EQ(the_player.x, px(160));
  EXPECT_EQ(the_player.y, 194);
}

INSTANTIATE_TEST_SUITE_P(Sides, WalkOff, ::testing::Values(side::right, side::left), side_name);

TEST_F(Hero, TheBottomRowNeverHoldsHim) {
  play_level({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "HHHHH"}, 2, 14);
  // Even on a Horizontal Tunnel in the bottom row he falls, two pixels a tick.
  place(2, 14);
  tick();
  EXPECT_TRUE(the_player.falling);
  EXPECT_EQ(the_player.y, 450);
}

TEST_F(Hero, ARiseLastsSixteenTicksAndEndsOnTheNewUpBlock) {
  play_level({"", "", "", "", "", "", "", "####"}, 2, 6);
  hold({KEY_UP, KEY_SPACE});
  tick();
  EXPECT_TRUE(the_player.rising);
  EXPECT_EQ(cell(2, 6), -2);
  release_keys();
  for (int t = 1; t <= 15; t++) {
    tick();
    ASSERT_TRUE(the_player.rising) << t;
    ASSERT_EQ(the_player.y, 192 - 2 * t);
  }
  tick();
  EXPECT_FALSE(the_player.rising);
  EXPECT_FALSE(the_player.looking_up);
  EXPECT_EQ(the_player.y, 160);
  tick(30);
  EXPECT_EQ(the_player.y, 160);
  EXPECT_FALSE(the_player.falling);
}

}  // namespace
