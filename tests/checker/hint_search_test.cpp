// The hint's search: from every resting state along each shipped level's
// solution it gives the first move of a shortest way (played, the way left
// is one move shorter); dead states are proven so; a limit says so; and
// searching in slices leaves the game as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/player/player.h"
#include "game/player/player_anims.h"
#include "game/shell/keys.h"
#include "game/solver/hint_search.h"
#include "game/solver/state_space.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/checker/drawn_level.h"
#include "tests/support/headless.h"

namespace fs = std::filesystem;

namespace {

// The level started and played until the hero first rests.
void start_at_rest(const level_file::level& lv) {
  solver::search_scope scope;
  solver::start_search_level(lv);
  int ticks = 0;
  ASSERT_EQ(static_cast<int>(solver::play_until_rest(nullptr, ticks)), static_cast<int>(solver::ending::rest));
}

// One move played on the game's hero from where he rests.
solver::ending play_move(move_kind kind) {
  solver::search_scope scope;
  tick_keys press = solver::press_of(kind, the_player.facing_left);
  int ticks = 0;
  return solver::play_until_rest(&press, ticks);
}

// The hero and the blocks, to come back to after trying a move.
struct saved_game {
  player hero = the_player;
  int layer[20][15];
  saved_game() { std::memcpy(layer, the_map.block_layer, sizeof layer); }
  void put_back() const {
    the_player = hero;
    std::memcpy(the_map.block_layer, layer, sizeof layer);
  }
};

std::vector<std::string> staged_levels() {
  std::vector<std::string> maps;
  std::string root = std::string(LUNEWICK_STAGE_DIR) + "/data/levels";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.path().extension() == ".map" && e.path().stem() != "credits")
      maps.push_back(fs::relative(e.path(), LUNEWICK_STAGE_DIR).string());
  std::sort(maps.begin(), maps.end());
  return maps;
}

std::string test_name(const std::string& path) {
  std::string s = fs::path(path).parent_path().filename().string() + "_" + fs::path(path).stem().string();
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

class HintAlongSolution : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { checker_test_setup(); }
};

TEST_P(HintAlongSolution, EveryRestingStateGetsTheFirstMoveOfAShortestWay) {
  level_file::level lv;
  ASSERT_TRUE(level_file::read_file(GetParam().c_str(), lv));
  level_file::repair(lv, loaded_picture_counts());
  search_result r = search_level(lv);
  ASSERT_EQ(static_cast<int>(r.outcome), static_cast<int>(verdict::solvable)) << r.reason;
  int n = static_cast<int>(r.moves.size());
  start_at_rest(lv);
  for (int i = 0; i < n; i++) {
    SCOPED_TRACE("before move " + std::to_string(i + 1) + " of " + std::to_string(n));
    hint_result h = find_hint();
    ASSERT_EQ(static_cast<int>(h.outcome), static_cast<int>(hint_outcome::next_move));
    EXPECT_EQ(h.moves_to_exit, n - i);
    EXPECT_EQ(h.facing_left, the_player.facing_left);
    // The hint's move, then the way from there: one move shorter.
    saved_game here;
    solver::ending e = play_move(h.kind);
    if (n - i == 1) {
      EXPECT_EQ(static_cast<int>(e), static_cast<int>(solver::ending::exit));
    } else {
      ASSERT_EQ(static_cast<int>(e), static_cast<int>(solver::ending::rest));
      hint_result next = find_hint();
      ASSERT_EQ(static_cast<int>(next.outcome), static_cast<int>(hint_outcome::next_move));
      EXPECT_EQ(next.moves_to_exit, n - i - 1);
    }
    here.put_back();
    // On along the checker's own solution.
    e = play_move(r.moves[static_cast<std::size_t>(i)].kind);
    if (i + 1 < n) {
      ASSERT_EQ(static_cast<int>(e), static_cast<int>(solver::ending::rest));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, HintAlongSolution, ::testing::ValuesIn(staged_levels()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return test_name(p.param); });

struct dead_case {
  const char* name;
  std::vector<std::string> rows;  // see drawn_level.h
  std::vector<move_kind> moves;   // played from the first rest before asking
};

// On the left the exit; on the right a Crumbling Block over a hole in the
// floor, and All Restriction floor beyond it, where nothing can be built.
const std::vector<std::string> bridge = {"E.@....", "###CAA."};

const dead_case dead_cases[] = {
    // The exit behind a wall two rows high: one row is all he can climb.
    {"walled_in", {"..#.", "@.#E", "####"}, {}},
    // Over the bridge the wrong way: it gives way behind him.
    {"broken_bridge", bridge, {move_kind::walk, move_kind::walk}},
};

class HintDeadState : public ::testing::TestWithParam<dead_case> {
 protected:
  void SetUp() override { checker_test_setup(); }
};

TEST_P(HintDeadState, SaysThereIsNoWay) {
  const dead_case& c = GetParam();
  start_at_rest(drawn_level(c.name, c.rows, {}));
  for (move_kind m : c.moves) ASSERT_EQ(static_cast<int>(play_move(m)), static_cast<int>(solver::ending::rest));
  hint_result h = find_hint();
  EXPECT_EQ(static_cast<int>(h.outcome), static_cast<int>(hint_outcome::no_way));
  EXPECT_GE(h.states, 1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HintDeadState, ::testing::ValuesIn(dead_cases),
                         [](const ::testing::TestParamInfo<dead_case>& p) { return std::string(p.param.name); });

class HintSearch : public ::testing::Test {
 protected:
  void SetUp() override { checker_test_setup(); }
};

// Before the bridge broke there was a way: back left, three moves.
TEST_F(HintSearch, TheBridgeLevelIsSolvableBeforeItBreaks) {
  start_at_rest(drawn_level("bridge", bridge, {}));
  hint_result h = find_hint();
  ASSERT_EQ(static_cast<int>(h.outcome), static_cast<int>(hint_outcome::next_move));
  EXPECT_EQ(static_cast<int>(h.kind), static_cast<int>(move_kind::turn));
  EXPECT_EQ(h.moves_to_exit, 3);
  EXPECT_EQ(h.cell_x, 2);
  EXPECT_EQ(h.cell_y, 13);
}

// The marker goes where the move acts: the cell walked into, the block built.
TEST_F(HintSearch, TheMarkerIsOnTheCellTheMoveActsOn) {
  struct marker_case {
    const char* name;
    std::vector<std::string> rows;
    move_kind kind;
    int x, y;
  };
  const marker_case cases[] = {
      {"walk", {"@.E", "###"}, move_kind::walk, 1, 13},
      {"down_block", {"@.E", "#.#"}, move_kind::build_down, 1, 14},
      {"up_block", {".E", "@#", "##"}, move_kind::build_up, 0, 13},
  };
  for (const marker_case& c : cases) {
    SCOPED_TRACE(c.name);
    start_at_rest(drawn_level(c.name, c.rows, {}));
    hint_result h = find_hint();
    ASSERT_EQ(static_cast<int>(h.outcome), static_cast<int>(hint_outcome::next_move));
    EXPECT_EQ(static_cast<int>(h.kind), static_cast<int>(c.kind));
    EXPECT_EQ(h.cell_x, c.x);
    EXPECT_EQ(h.cell_y, c.y);
  }
}

// A search cut short proves nothing: out of time, never "no way".
TEST_F(HintSearch, ALimitPassedSaysOutOfTime) {
  start_at_rest(drawn_level("walled", {"..#.", "@.#E", "####"}, {}));
  hint_limits few;
  few.max_states = 2;
  EXPECT_EQ(static_cast<int>(find_hint(few).outcome), static_cast<int>(hint_outcome::out_of_time));
  EXPECT_EQ(static_cast<int>(find_hint().outcome), static_cast<int>(hint_outcome::no_way));
  // The time limit holds within one long slice too.
  level_file::level lv;
  ASSERT_TRUE(level_file::read_file("data/levels/original levels/level9.map", lv));
  level_file::repair(lv, loaded_picture_counts());
  start_at_rest(lv);
  hint_limits no_time;
  no_time.max_seconds = 0.0005;
  hint_result h = find_hint(no_time);
  EXPECT_EQ(static_cast<int>(h.outcome), static_cast<int>(hint_outcome::out_of_time));
  EXPECT_LT(h.seconds, 0.25);  // far short of the whole search, even on a loaded machine
}

// Every global the hero's tick touches, as bytes, to compare before and after a slice.
std::string game_bytes() {
  std::string s(reinterpret_cast<const char*>(&the_player), sizeof the_player);
  s.append(reinterpret_cast<const char*>(the_map.block_layer), sizeof the_map.block_layer);
  s.append(reinterpret_cast<const char*>(&build_key_down), sizeof build_key_down);
  s.append(reinterpret_cast<const char*>(&the_player_screens), sizeof the_player_screens);
  s.append(reinterpret_cast<const char*>(hero_sounds_played), sizeof hero_sounds_played);
  s += std::to_string(the_build_block_anim.size()) + "/" + std::to_string(hero_sounds_muted);
  s += scancode_source ? "table" : "keyboard";
  for (int k = 0; k < KEY_MAX; k++) s += key[k] ? '1' : '0';
  return s;
}

// Slices of a millisecond through a whole search on a shipped level whose
// search takes tens of them: the game as it was after every one, the random
// numbers untouched, and the slices ending at their deadline (their median:
// a shared machine may stall any one of them). The first slice is due as it
// starts, so it takes the fewest steps a slice takes, and the search goes
// on into later slices however fast the machine.
TEST_F(HintSearch, SlicesLeaveTheGameAsTheyFoundIt) {
  level_file::level lv;
  ASSERT_TRUE(level_file::read_file("data/levels/lantern trials/trial20.map", lv));
  level_file::repair(lv, loaded_picture_counts());
  start_at_rest(lv);
  key[KEY_LEFT] = 1;  // the player holds a key the search presses too
  start_block_anim(anim_up_create, 3, 4, true);
  const std::string before = game_bytes();
  std::srand(7);
  int expected_rand = std::rand();
  std::srand(7);
  std::unique_ptr<hint_work> w = start_hint_search();
  std::vector<double> took;
  for (bool done = false; !done;) {
    auto start = std::chrono::steady_clock::now();
    done = w->work(took.empty() ? start : start + std::chrono::milliseconds(1));
    took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ASSERT_EQ(game_bytes(), before) << "after slice " << took.size();
  }
  EXPECT_EQ(std::rand(), expected_rand);
  ASSERT_GT(took.size(), 1u);
  std::sort(took.begin(), took.end());
  EXPECT_LT(took[took.size() / 2], 0.003);
  EXPECT_EQ(static_cast<int>(w->result().outcome), static_cast<int>(hint_outcome::next_move));
  key[KEY_LEFT] = 0;
  the_build_block_anim.clear();
}

}  // namespace
