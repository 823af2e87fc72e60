// The difficulty profile on small drawn levels whose states are few enough
// to count by hand: their dead ends, the tempting wrong moves along the
// shortest solution, the builds and breaks among its moves, and the
// mechanics a solution cannot do without.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/solver/level_profile.h"
#include "tests/checker/drawn_level.h"

namespace {

struct profile_case {
  const char* name;
  std::vector<std::string> rows;  // see drawn_level.h
  std::vector<level_file::teleport_record> teleports;
  long states, dead_ends;
  int moves, decisions, tempting;
  std::uint8_t avoidable;  // mechanics some solution does without
};

const profile_case profile_cases[] = {
    // A Crumbling Block bridges a hole over a pit; nothing can be built on
    // the red floor. Before it is crossed: two cells and the bridge, each
    // facing either way (6 states); once it has given way, the two cells
    // behind (4, dead), the two beyond (4) and the pit (2, dead). No single
    // move of the five steps right leads into a dead end: crossing back, a
    // turn comes first.
    {"bridge_broken_too_early", {"@....E", "AACAAA", "AA.AAA", "AAAAAA"}, {}, 16, 6, 5, 0, 0,
     used_tunnel | used_teleport | used_up_block | used_standing_block | used_down_block | used_break},
    // The exit lies behind the hero; the door ahead carries him into a shut
    // cell on the red ceiling. Two cells of the passage and the shut cell,
    // each facing either way: 6 states, the shut cell's two dead. The first
    // step tempts: a walk on, and he is shut in.
    {"door_that_leads_away",
     {"AAAAAAAA", "A.AAAAAA", "AAAAAAAA", "E.@....A", "AAAAAAAA"},
     {{3, 13, 1, 11}}, 6, 2, 3, 0, 1,
     used_tunnel | used_teleport | used_up_block | used_standing_block | used_down_block | used_crumbling | used_break},
    // An Up Block on the one floor that allows it lifts the hero into a low
    // hall to the left, and walls the corridor to the exit: once he has
    // dropped off it into the hall, nothing lifts him back onto it (the
    // hall's floor allows no block). Without the block: five cells, each
    // facing either way (10 states); on it, facing either way (2); behind
    // it in the hall, two cells (4, dead). The way right takes no block, and
    // no single move from it is a trap: the rise can still be undone.
    {"block_that_walls_the_way",
     {"AAAAAAAA", "A...AAAA", "A..@..EA", "AAAsAAAA"}, {}, 16, 4, 3, 0, 0,
     used_tunnel | used_teleport | used_up_block | used_standing_block | used_down_block | used_crumbling | used_break},
};

class LevelProfile : public ::testing::TestWithParam<profile_case> {
 protected:
  void SetUp() override { checker_test_setup(); }
};

TEST_P(LevelProfile, CountsWhatItsLayoutHolds) {
  const profile_case& c = GetParam();
  level_file::level lv = drawn_level(c.name, c.rows, c.teleports);
  state_graph g = explore_level(lv);
  level_profile p = profile_graph(g);
  ASSERT_EQ(static_cast<int>(p.outcome), static_cast<int>(verdict::solvable)) << p.reason;
  EXPECT_TRUE(p.complete);
  EXPECT_EQ(p.states, c.states);
  EXPECT_EQ(p.dead_ends, c.dead_ends);
  EXPECT_EQ(p.moves, c.moves);
  EXPECT_EQ(p.decisions, c.decisions);
  EXPECT_EQ(p.tempting, c.tempting);
  EXPECT_EQ(mechanic_names(p.avoidable), mechanic_names(c.avoidable));
  EXPECT_EQ(p.score, difficulty_score(p));
}

// Across the gap a Down Block serves in the fewest moves (one decision among
// three), but a longer way does without it: a Standing Block in the gap, an
// Up Block on it. Without both kinds the gap cannot be crossed.
TEST(LevelProfileMechanics, AGapNeedsOneOfTwoBlocks) {
  checker_test_setup();
  level_file::level lv = drawn_level("gap", {"@.E.", "#.##"}, {});
  state_graph g = explore_level(lv);
  level_profile p = profile_graph(g);
  ASSERT_EQ(static_cast<int>(p.outcome), static_cast<int>(verdict::solvable));
  EXPECT_EQ(p.moves, 3);
  EXPECT_EQ(p.decisions, 1);
  EXPECT_EQ(mechanic_names(p.shortest_uses), "down");
  EXPECT_TRUE(solvable_without(g, used_down_block));
  EXPECT_FALSE(solvable_without(g, used_down_block | used_standing_block));
  EXPECT_TRUE(solvable_without(g, used_teleport | used_tunnel | used_crumbling));
  EXPECT_EQ(mechanic_names(p.avoidable), "tunnel teleport up standing down crumbling break");
}

// Past its limit the profile is counted over the states explored: every dead
// end it names is one, and a solution beyond them is found by the search.
TEST(LevelProfileMechanics, ALevelPastTheLimitIsProfiledOverWhatWasExplored) {
  checker_test_setup();
  level_file::level lv = drawn_level("bridge", {"@....E", "AACAAA", "AA.AAA", "AAAAAA"}, {});
  search_limits few;
  few.max_states = 3;
  level_profile cut = profile_level(lv, few), whole = profile_level(lv);
  EXPECT_FALSE(cut.complete);
  ASSERT_EQ(static_cast<int>(cut.outcome), static_cast<int>(verdict::solvable)) << cut.reason;
  EXPECT_EQ(cut.moves, whole.moves);
  EXPECT_LE(cut.dead_ends, whole.dead_ends);
  EXPECT_LT(cut.states, whole.states);
  EXPECT_FALSE(cut.way_known);
}

TEST(LevelProfileMechanics, MechanicNamesReadBackAndAWrongOneIsNamed) {
  std::uint8_t bits = 0;
  std::string bad;
  ASSERT_TRUE(parse_mechanics("tunnel, crumbling  up", bits, bad));
  EXPECT_EQ(bits, used_tunnel | used_crumbling | used_up_block);
  EXPECT_EQ(mechanic_names(bits), "tunnel up crumbling");
  EXPECT_TRUE(parse_mechanics("", bits, bad));
  EXPECT_EQ(bits, 0);
  EXPECT_FALSE(parse_mechanics("up ladder", bits, bad));
  EXPECT_EQ(bad, "ladder");
}

// The score: the weights of the figures, rounded to a tenth.
TEST(LevelProfileMechanics, TheScoreWeighsEachFigure) {
  level_profile p;
  p.decisions = 8;
  p.tempting = 3;
  p.moves = 30;
  p.states = 1000;
  p.dead_ends = 250;
  EXPECT_DOUBLE_EQ(difficulty_score(p), 8 * 3.0 + 3 * 2.0 + 30 * 0.2 + 10 * 0.25);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelProfile, ::testing::ValuesIn(profile_cases),
                         [](const ::testing::TestParamInfo<profile_case>& p) { return std::string(p.param.name); });

}  // namespace
