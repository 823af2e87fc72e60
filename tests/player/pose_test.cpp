// The pose chain of the keys: left and right before up and down, up before down.
#include "tests/player/hero_fixture.h"

#include <allegro.h>

#include <vector>

namespace {

// One tick of held keys and the pose it must leave.
struct pose_step {
  // The complete set held for this tick; a key not listed is released.
  std::vector<int> keys;
  bool ducking;
  bool looking_up;
  // Compared as a number: 1 is left, 0 is right.
  int facing_left;
};

struct pose_case {
  const char* name;
  // The steps run on one hero without a reset, so each pose starts from the one before.
  std::vector<pose_step> steps;
};

class PoseChain : public Hero, public ::testing::WithParamInterface<pose_case> {};

TEST_P(PoseChain, FollowsTheKeys) {
  play_level({"", "", "", "", "", "", "", "####################"}, 5, 6);
  int n = 0;
  for (const pose_step& s : GetParam().steps) {
    release_keys();
    // Set directly because hold takes an initializer list, not a vector; release_keys has done its
    // clearing.
    for (int k : s.keys) key[k] = 1;
    tick();
    n++;
    EXPECT_EQ(the_player.ducking != 0, s.ducking) << "tick " << n;
    EXPECT_EQ(the_player.looking_up != 0, s.looking_up) << "tick " << n;
    EXPECT_EQ(the_player.facing_left, s.facing_left) << "tick " << n;
    // Column 5 is pixel 160, and he must stay there: a direction held this briefly turns him
    // without starting a step.
    EXPECT_EQ(the_player.x, 160) << "tick " << n;
  }
}

// Both listing orders of up and down are tried, though key[] holds no order of pressing. With left
// added from standing, neither up nor down takes effect.
const pose_case pose_cases[] = {

        pose_case{"UpWinsOverDown", {{{KEY_UP, KEY_DOWN}, false, true, 0}, {{KEY_DOWN, KEY_UP}, false, true, 0}}},
        pose_case{"DownDucksAndReleaseStands", {{{KEY_DOWN}, true, false, 0}, {{}, false, false, 0}}},
        pose_case{"UpThenDownSwitches", {{{KEY_UP}, false, true, 0}, {{KEY_DOWN}, true, false, 0}}},
        // A direction held keeps the duck, even once down is released, and turns him.
        pose_case{"DirectionKeepsTheDuck",
                  {{{KEY_DOWN}, true, false, 0},
                   {{KEY_DOWN, KEY_LEFT}, true, false, 1},
                   {{KEY_LEFT}, true, false, 1},
                   {{KEY_LEFT}, true, false, 1},
                   {{}, false, false, 1}}},
        pose_case{"DirectionKeepsTheLookUp",
                  {{{KEY_UP}, false, true, 0}, {{KEY_UP, KEY_LEFT}, false, true, 1}, {{KEY_LEFT}, false, true, 1},
                   {{}, false, false, 1}}},
        pose_case{"DirectionBeatsUpAndDown", {{{KEY_UP, KEY_DOWN, KEY_LEFT}, false, false, 1}}}};

INSTANTIATE_TEST_SUITE_P(Keys, PoseChain, ::testing::ValuesIn(pose_cases),
                         [](const ::testing::TestParamInfo<pose_case>& i) { return std::string(i.param.name); });

TEST_F(Hero, UpOrDownResetTheTurnCounter) {
  play_level({"", "", "", "", "", "", "", "####################"}, 5, 6);
  // Facing left makes the right key a turn, and the counter starts from 0, so five ticks give
  // exactly 5.
  place(5, 6, true);
  hold({KEY_RIGHT});
  tick(5);
  EXPECT_EQ(the_player.turn_counter, 5);
  // This also lets go of right, which would otherwise take precedence over down.
  hold({KEY_DOWN});
  tick();
  EXPECT_EQ(the_player.turn_counter, 0);
}

}  // namespace
