// Crumbling Blocks: the tick on which one breaks, and what does not break it;
// blinking and the play-time clock.
#include <allegro.h>

#include "game/world/map.h"
#include "tests/player/hero_fixture.h"

namespace {

// The hero stands on a Crumbling Block at (5, 7) and steps right onto (6, *).
struct step_off_case {
  const char* name;
  const char* row7;
};

class StepOff : public Hero, public ::testing::WithParamInterface<step_off_case> {};

TEST_P(StepOff, TheBlockBreaksOnTheTickAfterTheStepEnds) {
  play_level({"", "", "", "", "", "", "", GetParam().row7, "####################"}, 5, 6);
  hold({KEY_RIGHT});
  // The first tick starts the step and the next 16 move him two pixels each: 160 + 32 = 192.
  tick();
  release_keys();
  tick(16);  // the step ends on this tick, the hero now clear of column 5
  EXPECT_EQ(the_player.x, 192);
  EXPECT_EQ(cell(5, 7), -9);
  // Cell value -9 is the whole Crumbling Block and -1 an empty cell; the change comes one tick
  // after he is clear of it.
  tick();
  EXPECT_EQ(cell(5, 7), -1);
  EXPECT_EQ(sounds(1), 1);
  // A crumbled block makes its sound but does not count as one he destroyed.
  EXPECT_EQ(the_player.blocks_destroyed, 0);
  EXPECT_FALSE(the_player.crumbling);
}

const step_off_case step_off_cases[] = {{"OntoAFloor", ".....C#"}, {"IntoAFall", ".....C."}};
INSTANTIATE_TEST_SUITE_P(Landing, StepOff, ::testing::ValuesIn(step_off_cases),
                         [](const ::testing::TestParamInfo<step_off_case>& i) { return std::string(i.param.name); });

TEST_F(Hero, TurningDuckingLookingUpAndRefusedPressesDoNotBreakIt) {
  play_level({"", "", "", "", "", "", "", "....#C#"}, 5, 6);
  the_map.block_layer[4][6] = 0;  // walls each side: he can only turn
  the_map.block_layer[6][6] = 0;
  const std::initializer_list<int> presses[] = {{KEY_LEFT}, {KEY_RIGHT}, {KEY_DOWN},          {KEY_UP},
                                                {KEY_SPACE}, {},        {KEY_UP, KEY_SPACE}, {KEY_DOWN, KEY_SPACE}};
  // Eight entries of 10 ticks over 20 rounds make 1600 ticks on the block, so slow wear would show
  // as well as an instant break.
  for (int round = 0; round < 20; round++)
    for (const auto& keys : presses) {
      hold(keys);
      tick(10);
    }
  EXPECT_EQ(cell(5, 7), -9);
  EXPECT_EQ(the_player.x, 160);
  EXPECT_EQ(sounds(1), 0);
}

TEST_F(Hero, WalkingStraightAcrossBreaksItOneStepLater) {
  play_level({"", "", "", "", "", "", "", "####C####"}, 3, 6);
  hold({KEY_RIGHT});
  // With the key held, the second step starts on the tick the first ends, so one starting tick
  // serves both: 96 + 32 + 32 = 160.
  tick(1 + 16 + 16);  // 3 -> 4 onto the block, 4 -> 5 off it
  EXPECT_EQ(the_player.x, 160);
  EXPECT_EQ(cell(4, 7), -9);
  // A third step is already under way by now, and the break must still come on the next tick.
  release_keys();
  tick();
  EXPECT_EQ(cell(4, 7), -1);
}

TEST_F(Hero, WalkingLeftOffItBreaksItTheSameWay) {
  play_level({"", "", "", "", "", "", "", "####C####"}, 4, 6);
  // 1 + 16 ticks leave no time for a turn, so he must face left before the key goes down.
  place(4, 6, true);
  hold({KEY_LEFT});
  tick(1 + 16);
  EXPECT_EQ(cell(4, 7), -9);
  release_keys();
  tick();
  EXPECT_EQ(cell(4, 7), -1);
}

TEST_F(Hero, TheFirstBlinkComesAfterThreeHundredTicksAndShutsTheEyesForFiveTicks) {
  play_level({"", "", "", "", "", "", "", "####################"}, 5, 6);
  place(5, 6);
  // The wait changes from blink to blink, so both fields are set by hand to make the tick of the
  // first one known.
  the_player.blink_timer = 0;
  the_player.blink_wait = 300;
  BITMAP* open_eyes = the_player.stand_sprite;
  BITMAP* shut_eyes = d_player_picture(0);
  // After 300 ticks the eyes are still open. Tick 301 shuts them, they stay shut through 305, and
  // 306 opens them.
  tick(300);
  EXPECT_FALSE(the_player.blinking);
  EXPECT_EQ(the_player.stand_sprite, open_eyes);
  for (int t = 0; t < 5; t++) {
    tick();
    EXPECT_TRUE(the_player.blinking) << t;
    EXPECT_EQ(the_player.stand_sprite, shut_eyes);
    EXPECT_EQ(the_player.duck_sprite, d_player_picture(2));
    EXPECT_EQ(the_player.look_up_sprite, d_player_picture(14));
  }
  tick();
  EXPECT_FALSE(the_player.blinking);
  EXPECT_EQ(the_player.stand_sprite, open_eyes);
  EXPECT_EQ(the_player.duck_sprite, d_player_picture(1));
  EXPECT_EQ(the_player.look_up_sprite, d_player_picture(13));
  EXPECT_EQ(the_player.blink_timer, 0);
  // The next wait is not a fixed number, so its bounds are checked, both included: 120 and 619
  // pass.
  EXPECT_GE(the_player.blink_wait, 120);
  EXPECT_LE(the_player.blink_wait, 619);
}

TEST_F(Hero, WalkingHoldsTheBlinkTimer) {
  play_level({"", "", "", "", "", "", "", "####################"}, 0, 6);
  place(0, 6);
  the_player.blink_timer = 0;
  hold({KEY_RIGHT});
  // Ten steps with the key held run on without a standing tick between them; one such tick would
  // move the timer off 0.
  tick(1 + 16 * 10);
  EXPECT_EQ(the_player.blink_timer, 0);  // each step starts before the blink is run
}

// The clock rolls ticks into seconds, minutes and hours, whatever the hero does.
struct clock_case {
  int h, m, s, t;
  int h2, m2, s2, t2;
};

class Clock : public Hero, public ::testing::WithParamInterface<clock_case> {};

TEST_P(Clock, RollsOver) {
  const clock_case& c = GetParam();
  the_player.time_hours = c.h;
  the_player.time_minutes = c.m;
  the_player.time_seconds = c.s;
  the_player.time_ticks = c.t;
  the_player.update_time_played();
  EXPECT_EQ(the_player.time_hours, c.h2);
  EXPECT_EQ(the_player.time_minutes, c.m2);
  EXPECT_EQ(the_player.time_seconds, c.s2);
  EXPECT_EQ(the_player.time_ticks, c.t2);
}

// 60 ticks make a second, and a carry runs through all fields in one call: 0:59:59 with 59 ticks
// becomes 1:00:00. Hours go on from 99 to 100 without wrapping.
INSTANTIATE_TEST_SUITE_P(Times, Clock,
                         ::testing::Values(clock_case{0, 0, 0, 0, 0, 0, 0, 1}, clock_case{0, 0, 0, 59, 0, 0, 1, 0},
                                           clock_case{0, 0, 59, 59, 0, 1, 0, 0}, clock_case{0, 59, 59, 59, 1, 0, 0, 0},
                                           clock_case{99, 59, 59, 59, 100, 0, 0, 0},
                                           clock_case{2, 30, 12, 58, 2, 30, 12, 59}));

TEST_F(Hero, PlayTimeKeepsCountingDuringTheAppearingAnimation) {
  make_level({"", "", "", "", "", "", "", "#####"}, 2, 6, 19, 0);
  the_map.load_map("a.map");
  tick(30);
  EXPECT_TRUE(the_player.teleport_anim_in_progress());
  EXPECT_EQ(the_player.time_ticks, 30);
  // 30 + 60 = 90 ticks, which is 1 second and 30 ticks.
  tick(60);
  EXPECT_EQ(the_player.time_seconds, 1);
  EXPECT_EQ(the_player.time_ticks, 30);
}

}  // namespace
