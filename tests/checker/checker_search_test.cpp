// The level checker's search on small levels drawn for it: each solvable one
// in exactly the number of moves its layout needs, each unsolvable one proven
// so, and every solution found played back to the exit through the hero's
// real tick by the level tests' own solution player, and as a recording
// through the game's playback.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/solver/level_search.h"
#include "game/solver/state_space.h"
#include "game/story/recording_file.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/world/map.h"
#include "tests/checker/drawn_level.h"
#include "tests/levels/solution.h"
#include "tests/support/headless.h"

namespace {

struct search_case {
  const char* name;
  std::vector<std::string> rows;  // the bottom rows of the level, see drawn_level.h
  std::vector<level_file::teleport_record> teleports;
  verdict outcome;
  int moves;  // of a shortest solution
  const char* says = "";  // a move its solution must contain
};

// Each solvable level needs one kind of move, or one kind of block, to be
// solved in the fewest moves.
const search_case search_cases[] = {
    {"walk", {"@..E", "####"}, {}, verdict::solvable, 3},
    {"turn_then_walk", {"E..@", "####"}, {}, verdict::solvable, 4},
    // Off the ledge; the fall passes through the exit, which takes him.
    {"walk_off_a_ledge", {"@...", "#...", "....", ".E..", "####"}, {}, verdict::solvable, 1},
    // One row up onto the wall: an Up Block, then one step.
    {"up_block", {".E..", "@#..", "####"}, {}, verdict::solvable, 2},
    // A Standing Block bars the way under a low ceiling: destroy it and walk on.
    {"standing_block_destroyed", {".#..", "@SE.", "####"}, {}, verdict::solvable, 3},
    // The floor forbids a Down Block over the pit: a Standing Block over it,
    // an Up Block beside it, and over the top.
    {"standing_block_built", {"....", ".@.E", "#d.#"}, {}, verdict::solvable, 4},
    {"down_block_bridge", {"@.E.", "#.##"}, {}, verdict::solvable, 3},
    // He stands on an Up Block over the exit: looking up destroys it.
    {"up_block_destroyed", {"@#", "U#", "E#", "##"}, {}, verdict::solvable, 1},
    // The Crumbling Block goes once he has crossed it; back over the hole he
    // falls to the exit.
    {"crumbling_block", {"@...", "#C#.", ".E..", "####"}, {}, verdict::solvable, 4},
    // A wall too high to climb; the teleport carries him through.
    {"teleport", {"..#.", "..#.", "@.#.E", "#####"}, {{1, 13, 3, 13}}, verdict::solvable, 2},
    {"horizontal_tunnel", {"@==E", "#..#"}, {}, verdict::solvable, 3},
    // The only way down is the shaft: he walks over its top and falls through.
    {"vertical_tunnel", {"@...", "##|#", "##|#", "##E#", "####"}, {}, verdict::solvable, 2},
    // The Down Block he builds to cross to the Up Block must go again before
    // he can come back down that way: blocks are taken away as well as added.
    {"block_built_and_destroyed_again",
     {"##########", "##.dA....#", "##.#.##..#", "##D@..#..#", "###u.U..##", "###ED..S.#", "##########"},
     {{7, 9, 2, 13}},
     verdict::solvable,
     10,
     "destroy the Down Block"},
    // The exit behind a wall two rows high: one row is all he can climb.
    {"walled_in", {"..#.", "@.#E", "####"}, {}, verdict::unsolvable, 0},
    {"falls_out_at_once", {"@...", "....", "...E"}, {}, verdict::unsolvable, 0},
    // Two teleports that carry him to each other for ever.
    {"teleport_loop", {"@.E", "###"}, {{0, 13, 1, 13}, {1, 13, 0, 13}}, verdict::unsolvable, 0},
    // A gap two cells wide over All Restriction floor: nothing can be built.
    {"gap_over_all_restriction", {"@..E", "A..#"}, {}, verdict::unsolvable, 0},
    // A Vertical Tunnel cannot be walked into from the side, nor left so:
    // climbed over, it only swallows him.
    {"vertical_tunnel_from_the_side", {"@|E", "###"}, {}, verdict::unsolvable, 0},
};

class CheckerSearch : public ::testing::TestWithParam<search_case> {
 protected:
  void SetUp() override { checker_test_setup(); }
};

TEST_P(CheckerSearch, FindsAShortestSolutionOrProvesThereIsNone) {
  const search_case& c = GetParam();
  level_file::level lv = drawn_level(c.name, c.rows, c.teleports);
  ASSERT_EQ(start_cell_problem(lv), "");
  search_result r = search_level(lv);
  ASSERT_EQ(static_cast<int>(r.outcome), static_cast<int>(c.outcome)) << r.reason;
  EXPECT_EQ(static_cast<int>(r.moves.size()), c.moves) << solution_text(lv, r);
  EXPECT_NE(solution_text(lv, r).find(c.says), std::string::npos) << solution_text(lv, r);
  if (c.outcome != verdict::solvable) return;
  EXPECT_GE(r.states, 1);
  // The solution file, played on the level loaded from disk as the game loads it.
  std::string dir = make_temp_dir("checker-replay") + "/";
  write_level_file(dir + lv.file_name, lv);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  fresh_hero_for_replay();
  the_map.load_map(lv.file_name.c_str());
  solution s;
  std::string error;
  std::string text = solution_text(lv, r);
  ASSERT_TRUE(parse_solution(text, s, error)) << error << "\n" << text;
  std::string trace;
  play_result played = play_solution(s, &trace);
  EXPECT_EQ(played.deaths, 0) << trace;
  EXPECT_EQ(played.exits, 1) << text << trace;
  EXPECT_EQ(played.steps_played, static_cast<int>(s.steps.size())) << "the exit must come on the last line\n" << text;
  // The recording, written and read back as the game reads it, played
  // through the game's playback.
  recording_file::recording rec, back;
  ASSERT_TRUE(solution_recording(lv, r, dir, rec, error)) << error;
  std::string path = dir + c.name + ".lwm";
  ASSERT_TRUE(recording_file::write_file(path.c_str(), rec, error)) << error;
  std::vector<std::string> notes;
  ASSERT_TRUE(recording_file::read_file(path.c_str(), back, error, notes)) << error;
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(back.directory, dir);
  EXPECT_EQ(back.map_file, lv.file_name);
  EXPECT_TRUE(recording_takes_the_exit(back)) << text;
  // Its keys are what takes him there: without them he stays where he stands.
  for (recording_file::key_states& k : back.ticks) k = recording_file::key_states{};
  EXPECT_FALSE(recording_takes_the_exit(back)) << text;
  std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
}

// The whole graph agrees with the search: the same verdict, and the fewest
// moves from the first rest to a move that takes the exit is the solution's length.
TEST_P(CheckerSearch, TheWholeGraphAgreesWithTheSearch) {
  const search_case& c = GetParam();
  level_file::level lv = drawn_level(c.name, c.rows, c.teleports);
  state_graph g = explore_level(lv);
  ASSERT_EQ(static_cast<int>(g.outcome), static_cast<int>(c.outcome)) << g.reason;
  ASSERT_EQ(g.next.size(), g.changed.size());
  if (c.outcome != verdict::solvable || g.next.empty()) return;
  std::vector<int> depth(g.next.size(), -1);
  std::vector<std::size_t> queue{0};
  depth[0] = 0;
  int fewest = -1;
  for (std::size_t i = 0; i < queue.size() && fewest < 0; i++)
    for (std::int32_t to : g.next[queue[i]]) {
      if (to == state_graph::to_exit && fewest < 0) fewest = depth[queue[i]] + 1;
      if (to < 0 || depth[static_cast<std::size_t>(to)] >= 0) continue;
      depth[static_cast<std::size_t>(to)] = depth[queue[i]] + 1;
      queue.push_back(static_cast<std::size_t>(to));
    }
  EXPECT_EQ(fewest, c.moves);
}

// The mechanics each move of a shortest way used, gathered: exactly those
// the drawn level is made of (a walk or a turn uses none).
TEST_P(CheckerSearch, TheMovesOfAShortestWaySayWhatTheyUsed) {
  const search_case& c = GetParam();
  if (c.outcome != verdict::solvable) return;
  struct uses {
    const char* name;
    std::uint8_t mask;
  };
  const uses expected[] = {
      {"walk", 0},
      {"up_block", used_up_block},
      {"standing_block_destroyed", used_standing_block | used_break},
      {"standing_block_built", used_standing_block | used_up_block},
      {"down_block_bridge", used_down_block},
      {"up_block_destroyed", used_up_block | used_break},
      {"crumbling_block", used_crumbling},
      {"teleport", used_teleport},
      {"horizontal_tunnel", used_tunnel},
      {"vertical_tunnel", used_tunnel},
  };
  level_file::level lv = drawn_level(c.name, c.rows, c.teleports);
  state_graph g = explore_level(lv);
  ASSERT_EQ(g.used.size(), g.next.size());
  // Breadth first, keeping the mechanics gathered on the way to each state.
  std::vector<int> gathered(g.next.size(), -1);
  std::vector<std::size_t> queue{0};
  gathered[0] = 0;
  int at_exit = -1;
  for (std::size_t i = 0; i < queue.size() && at_exit < 0; i++)
    for (int m = 0; m < move_kinds && at_exit < 0; m++) {
      std::int32_t to = g.next[queue[i]][static_cast<std::size_t>(m)];
      int with = gathered[queue[i]] | g.used[queue[i]][static_cast<std::size_t>(m)];
      if (to == state_graph::to_exit) at_exit = with;
      if (to < 0 || gathered[static_cast<std::size_t>(to)] >= 0) continue;
      gathered[static_cast<std::size_t>(to)] = with;
      queue.push_back(static_cast<std::size_t>(to));
    }
  for (const uses& u : expected) {
    if (std::string(u.name) == c.name) {
      EXPECT_EQ(at_exit, u.mask);
    }
  }
}

// Each move's outcome found again by the cells it touched is the outcome
// of playing it: the whole graph is the same with the cache as without.
void expect_same_graph_without_cache(const level_file::level& lv) {
  state_graph cached = explore_level(lv);
  solver::move_cache_in_use = false;
  state_graph played = explore_level(lv);
  solver::move_cache_in_use = true;
  EXPECT_EQ(static_cast<int>(cached.outcome), static_cast<int>(played.outcome));
  EXPECT_EQ(cached.next, played.next);
  EXPECT_EQ(cached.changed, played.changed);
  EXPECT_EQ(cached.used, played.used);
}

TEST_P(CheckerSearch, TheMoveCacheChangesNothing) {
  const search_case& c = GetParam();
  expect_same_graph_without_cache(drawn_level(c.name, c.rows, c.teleports));
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckerSearch, ::testing::ValuesIn(search_cases),
                         [](const ::testing::TestParamInfo<search_case>& p) { return std::string(p.param.name); });

class CheckerSearchLimits : public ::testing::Test {
 protected:
  void SetUp() override { checker_test_setup(); }
};

// A search cut short proves nothing: "unknown", never "unsolvable".
TEST_F(CheckerSearchLimits, AStateLimitGivesUnknownNeverUnsolvable) {
  level_file::level walled = drawn_level("walled", {"..#.", "@.#E", "####"}, {});
  search_limits few;
  few.max_states = 2;
  EXPECT_EQ(static_cast<int>(search_level(walled, few).outcome), static_cast<int>(verdict::unknown));
  EXPECT_EQ(static_cast<int>(search_level(walled).outcome), static_cast<int>(verdict::unsolvable));
  state_graph cut = explore_level(walled, few);
  EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(verdict::unknown));
  // The states played so far stay, breadth first, for figures that can do with a part.
  state_graph whole = explore_level(walled);
  ASSERT_FALSE(cut.next.empty());
  ASSERT_LT(cut.next.size(), whole.next.size());
  for (std::size_t s = 0; s < cut.next.size(); s++) EXPECT_EQ(cut.next[s], whole.next[s]);
}

// The search restores the hero from its own snapshots: a level searched after
// another finds the same as it does alone.
TEST_F(CheckerSearchLimits, ALevelSearchedAfterAnotherGivesTheSameResult) {
  level_file::level crumbling = drawn_level("crumbling", {"@...", "#C#.", ".E..", "####"}, {});
  search_result first = search_level(crumbling);
  search_level(drawn_level("walk", {"E..@", "####"}, {}));
  search_result again = search_level(crumbling);
  EXPECT_EQ(solution_text(crumbling, first), solution_text(crumbling, again));
  EXPECT_EQ(first.states, again.states);
}

// Each move of a solution says what it did, and its ticks add up to the
// key states of the whole solution.
TEST_F(CheckerSearchLimits, TheMovesSayWhatTheyDo) {
  level_file::level lv = drawn_level("standing", {"....", ".@.E", "#d.#"}, {});
  search_result r = search_level(lv);
  ASSERT_EQ(r.moves.size(), 4u);
  EXPECT_EQ(r.moves[0].what, "build a Standing Block at (2, 13)");
  EXPECT_EQ(r.moves[1].what, "build an Up Block at (1, 13), now at (1, 12)");
  EXPECT_EQ(r.moves[2].what, "walk right, now at (2, 12)");
  EXPECT_EQ(r.moves[3].what, "walk right, take the exit");
  std::vector<tick_keys> ticks = solution_ticks(r);
  int total = r.appear_ticks;
  for (const solution_move& m : r.moves) total += m.ticks;
  EXPECT_EQ(static_cast<int>(ticks.size()), total);
  EXPECT_EQ(ticks[static_cast<std::size_t>(r.appear_ticks)].build, 1);
}

// Shipped levels whose whole graphs are small (11,000 to 53,000 states),
// with teleports, Crumbling Blocks and all three blocks.
TEST_F(CheckerSearchLimits, TheMoveCacheChangesNothingOnShippedLevels) {
  const char* const levels[] = {"original levels/level13.map", "lantern trials/trial8.map",
                                "lantern trials/trial9.map"};
  for (const char* name : levels) {
    SCOPED_TRACE(name);
    level_file::level lv;
    ASSERT_TRUE(level_file::read_file((std::string("data/levels/") + name).c_str(), lv));
    level_file::repair(lv, loaded_picture_counts());
    expect_same_graph_without_cache(lv);
  }
}

TEST(CheckerStartCell, AStartCellInsideAWallOrBlockIsRefused) {
  level_file::level lv = drawn_level("start", {"@..E", "####"}, {});
  EXPECT_EQ(start_cell_problem(lv), "");
  lv.block_layer[lv.start_x][lv.start_y] = 3;
  EXPECT_NE(start_cell_problem(lv).find("holds a wall"), std::string::npos);
  lv.block_layer[lv.start_x][lv.start_y] = level_file::crumbling_block;
  EXPECT_NE(start_cell_problem(lv).find("holds a solid block"), std::string::npos);
  lv.block_layer[lv.start_x][lv.start_y] = level_file::horizontal_tunnel;
  EXPECT_EQ(start_cell_problem(lv), "");
}

}  // namespace
