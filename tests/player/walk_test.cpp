// Walking, turning, the step conditions and the step count, tick by tick.
#include "tests/player/hero_fixture.h"

#include <allegro.h>

#include "game/world/map.h"

namespace {

const rows_t floor_at_7 = {"", "", "", "", "", "", "", "####################"};

class Walk : public Hero {
 protected:
  void SetUp() override {
    Hero::SetUp();
    play_level(floor_at_7, 5, 6);
  }
};

// Steps on both sides: the map and the moves of a case drawn going right are
// mirrored for the left-hand run.
class WalkAhead : public BothSides {
 protected:
  void SetUp() override {
    BothSides::SetUp();
    play_level(floor_at_7, 5, 6);
    place_ahead(5, 6);
  }
};

TEST_P(WalkAhead, AStepLastsSixteenTicksAndMovesOneTile) {
  hold({ahead_key()});
  tick();  // the step is started by the keys, after this tick's movement
  EXPECT_TRUE(the_player.walking);
  EXPECT_EQ(the_player.x, px(160));
  release_keys();
  tick(15);
  EXPECT_EQ(the_player.x, px(190));
  EXPECT_TRUE(the_player.walking);
  tick();
  EXPECT_EQ(the_player.x, px(192));
  EXPECT_FALSE(the_player.walking);
  EXPECT_EQ(the_player.step_pixels, 0);
  EXPECT_EQ(the_player.facing_left, left() ? 1 : 0);
  tick(20);
  EXPECT_EQ(the_player.x, px(192));
  EXPECT_EQ(the_player.steps_taken, 1);
}

TEST_P(WalkAhead, HoldingKeepsSteppingWithoutPause) {
  hold({ahead_key()});
  tick(1 + 16 * 3);
  EXPECT_EQ(the_player.x, px(160 + 96));
  EXPECT_TRUE(the_player.walking);  // the fourth step began on the tick the third ended
  tick();
  EXPECT_EQ(the_player.x, px(160 + 98));
  EXPECT_EQ(the_player.steps_taken, 4);
}

// Which steps count toward steps_taken: from a floor into an empty cell only.
TEST_P(WalkAhead, StepsCountOnlyFromAFloorIntoAnEmptyCell) {
  play_level(drawn({"", "", "", "", "", "", ".....H.H.", "#####.###"}), col(4), 6);
  place_ahead(4, 6);
  // A step is counted on the tick it starts.
  hold({ahead_key()});
  tick();  // 4 -> 5: into a Horizontal Tunnel
  EXPECT_EQ(the_player.steps_taken, 0);
  tick(16);  // 5 -> 6: from inside the tunnel over a gap, nothing under him
  EXPECT_EQ(the_player.x, px(160));
  EXPECT_EQ(the_player.y, 192);
  EXPECT_EQ(the_player.steps_taken, 0);
  tick(16);  // 6 -> 7: into a tunnel again
  EXPECT_EQ(the_player.steps_taken, 0);
  tick(16);  // 7 -> 8: from a floor into an empty cell
  EXPECT_EQ(the_player.x, px(224));
  EXPECT_EQ(the_player.steps_taken, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, WalkAhead, ::testing::Values(side::right, side::left), side_name);

TEST_F(Walk, ATurnIsImmediateAndTheFirstStepStartsOnTheEighthTickHeld) {
  place(5, 6, true);
  hold({KEY_RIGHT});
  for (int t = 1; t <= 7; t++) {
    tick();
    EXPECT_EQ(the_player.facing_left, 0) << "tick " << t;
    EXPECT_FALSE(the_player.walking) << "tick " << t;
    EXPECT_EQ(the_player.turn_counter, t);
  }
  tick();
  EXPECT_TRUE(the_player.walking);
  EXPECT_EQ(the_player.x, 160);
}

TEST_F(Walk, ATapOnlyTurnsAndTheNextPressWalksAtOnce) {
  place(5, 6, true);
  hold({KEY_RIGHT});
  tick(7);
  release_keys();
  tick(3);
  EXPECT_EQ(the_player.facing_left, 0);
  EXPECT_EQ(the_player.x, 160);
  EXPECT_EQ(the_player.turn_counter, 0);
  hold({KEY_RIGHT});
  tick();
  EXPECT_TRUE(the_player.walking);
}

TEST_F(Walk, GoingStraightToTheOtherKeyAtTheEndOfAStepTurnsAndStartsAStep) {
  hold({KEY_RIGHT});
  tick();  // the counter is above the delay and stays there during the step
  hold({KEY_LEFT});
  tick(16);
  EXPECT_EQ(the_player.x, 192);
  EXPECT_EQ(the_player.facing_left, 1);
  EXPECT_TRUE(the_player.walking);
  tick();
  EXPECT_EQ(the_player.x, 190);
}

// What lies in the cell ahead decides whether a held key steps.
struct ahead_case {
  char ahead;
  bool steps;
};

class WalkInto : public Hero, public ::testing::WithParamInterface<ahead_case> {};

TEST_P(WalkInto, OnlyEmptyCellsAndHorizontalTunnelsLetHimStep) {
  std::string row6 = "......";
  row6[4] = GetParam().ahead;
  row6[2] = GetParam().ahead;
  play_level({"", "", "", "", "", "", row6, "####################"}, 3, 6);
  for (bool left : {false, true}) {
    place(3, 6, left);
    hold({left ? KEY_LEFT : KEY_RIGHT});
    tick(3);
    EXPECT_EQ(the_player.walking != 0 || the_player.x != 96, GetParam().steps) << "left " << left;
    EXPECT_EQ(the_player.facing_left, left ? 1 : 0);
    release_keys();
    tick(20);
  }
  if (!GetParam().steps) {
    EXPECT_EQ(the_player.steps_taken, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, WalkInto,
                         ::testing::Values(ahead_case{'.', true}, ahead_case{'H', true}, ahead_case{'#', false},
                                           ahead_case{'U', false}, ahead_case{'S', false}, ahead_case{'D', false},
                                           ahead_case{'A', false}, ahead_case{'C', false}, ahead_case{'V', false}));

TEST_F(Walk, TheGridsEdgesStopAStep) {
  place(19, 6, false);
  hold({KEY_RIGHT});
  tick(20);
  EXPECT_EQ(the_player.x, 608);
  place(0, 6, true);
  hold({KEY_LEFT});
  tick(20);
  EXPECT_EQ(the_player.x, 0);
  EXPECT_EQ(the_player.steps_taken, 0);
}

TEST_F(Walk, AHeroInsideAVerticalTunnelCannotWalkOut) {
  play_level({"", "", "", "", "", "", ".....V", ".....#"}, 5, 6);
  for (int k : {KEY_RIGHT, KEY_LEFT}) {
    hold({k});
    tick(20);
    EXPECT_EQ(the_player.x, 160);
  }
}

TEST_F(Walk, TheExitCellRefusesAStep) {
  the_map.exit_x = 160;
  the_map.exit_y = 192;
  for (int k : {KEY_RIGHT, KEY_LEFT}) {
    place(5, 6, k == KEY_LEFT);
    hold({k});
    the_player.process_keys();
    EXPECT_FALSE(the_player.walking);
  }
}

TEST_F(Walk, DuckingOrLookingUpNeverStepsButTurns) {
  for (int pose : {KEY_DOWN, KEY_UP}) {
    place(5, 6, true);
    hold({pose});
    tick();
    hold({pose, KEY_RIGHT});
    tick(20);
    EXPECT_EQ(the_player.x, 160);
    EXPECT_EQ(the_player.facing_left, 0);
    release_keys();
    tick();
  }
}

}  // namespace
