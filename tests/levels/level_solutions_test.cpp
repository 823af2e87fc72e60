// Every level of the built-in set is completable: its solution, played
// through the hero's real tick, brings him to the exit; and the whole chain,
// from level1.map through the third lines to "end", plays through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/world/level_file.h"
#include "game/world/map.h"
#include "tests/levels/solution.h"
#include "tests/support/headless.h"

namespace fs = std::filesystem;

namespace {

const std::string levels_dir = LEVELS_DIR;
const std::string solutions_dir = SOLUTIONS_DIR;

// Solution files are named after their level: level4.txt solves level4.map.
std::vector<std::string> solution_names() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(solutions_dir))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

solution read_solution(const std::string& stem) {
  solution s;
  std::string error;
  std::string path = solutions_dir + stem + ".txt";
  EXPECT_TRUE(parse_solution(read_text_file(path), s, error)) << path << ": " << error;
  return s;
}

// The hero as a new game leaves him: facing right, no keys, no statistics.
void fresh_hero() {
  release_all_keys();
  the_player.facing_left = 0;
  the_player.turn_counter = 0;
  build_key_down = 0;
  the_player.blocks_created = the_player.blocks_destroyed = the_player.steps_taken = 0;
  the_player.restarts = 0;
}

class Levels : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool ready = false;
    headless_datafiles();
    if (!ready) {
      the_map.initialize();
      the_player.init_sprites();
      ready = true;
    }
    std::snprintf(loader_directory, sizeof loader_directory, "%s", levels_dir.c_str());
    fresh_hero();
  }
  void TearDown() override {
    std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
  }
};

class LevelSolution : public Levels, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelSolution, BringsTheHeroToTheExit) {
  const std::string map_file = GetParam() + ".map";
  ASSERT_TRUE(fs::exists(levels_dir + map_file)) << "no level for the solution " << GetParam();
  solution s = read_solution(GetParam());
  the_map.load_map(map_file.c_str());
  // The exit loads the next level, and a missing one would end the program.
  const std::string next = the_map.next_map;
  ASSERT_TRUE(next == "end" || fs::exists(levels_dir + next)) << map_file << " names a missing " << next;
  std::string trace;
  play_result r = play_solution(s, &trace);
  EXPECT_EQ(r.deaths, 0) << trace;
  ASSERT_EQ(r.exits, 1) << "the hero ends at " << hero_state() << "\n" << trace;
  EXPECT_EQ(r.completed[0], map_file);
  // The last line is the one on which he leaves; lines after it would be dead weight.
  EXPECT_EQ(r.steps_played, static_cast<int>(s.steps.size())) << trace;
  // Each level starts as the one before left him, facing right; a solution
  // that turns him away would play differently in the chain.
  EXPECT_EQ(the_player.facing_left, 0);
}

INSTANTIATE_TEST_SUITE_P(OriginalLevels, LevelSolution, ::testing::ValuesIn(solution_names()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

// The game's own chain: from level1.map the next level is whatever the third
// line of the level just completed names, loaded by the hero's exit.
TEST_F(Levels, TheChainFromLevel1PlaysThroughToTheEnd) {
  the_map.load_map("level1.map");
  std::vector<std::string> chain;
  for (;;) {
    const std::string current = the_map.file_name;
    const std::string next = the_map.next_map;
    ASSERT_EQ(std::count(chain.begin(), chain.end(), current), 0) << "the chain comes back to " << current;
    chain.push_back(current);
    const std::string stem = fs::path(current).stem().string();
    ASSERT_TRUE(fs::exists(solutions_dir + stem + ".txt")) << "no solution for " << current;
    // The exit loads the next level, and a missing one would end the program.
    ASSERT_TRUE(next == "end" || fs::exists(levels_dir + next)) << current << " names a missing " << next;
    play_result r = play_solution(read_solution(stem));
    ASSERT_EQ(r.exits, 1) << current << ": the hero ends at " << hero_state();
    EXPECT_EQ(r.completed[0], current);
    EXPECT_EQ(r.deaths, 0) << current;
    if (next == "end") {
      EXPECT_EQ(r.endings, 1) << "the last level leads to the ending";
      EXPECT_TRUE(r.credits) << "and then to the credits level";
      break;
    }
    ASSERT_EQ(r.endings, 0) << current;
    ASSERT_EQ(r.titles, 0) << current;
    ASSERT_EQ(the_map.file_name, next) << "after " << current;
  }
  EXPECT_GE(chain.size(), 6u);
  // Every level of the folder is on the chain (the credits level plays apart).
  for (const fs::directory_entry& e : fs::directory_iterator(levels_dir)) {
    std::string name = e.path().filename().string();
    if (e.path().extension() != ".map" || name == "credits.map") continue;
    EXPECT_EQ(std::count(chain.begin(), chain.end(), name), 1) << name << " is not on the chain";
  }
}

// Each level file as shipped: nothing the game would have to repair, its own
// name on its second line, a name for the banner, and the hero starting on
// an open cell with firm ground somewhere below him.
TEST_F(Levels, EveryLevelFileIsSoundAsItStands) {
  int maps = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(levels_dir)) {
    if (e.path().extension() != ".map") continue;
    maps++;
    const std::string name = e.path().filename().string();
    std::FILE* f = std::fopen(e.path().c_str(), "rb");
    ASSERT_NE(f, nullptr) << name;
    level_file::level lv;
    std::vector<std::string> notes = level_file::read(f, lv);
    std::fclose(f);
    for (const std::string& n : level_file::repair(lv, loaded_picture_counts())) notes.push_back(n);
    EXPECT_TRUE(notes.empty()) << name << ": " << (notes.empty() ? "" : notes[0]);
    EXPECT_EQ(lv.file_name, name);
    EXPECT_FALSE(lv.map_name.empty()) << name;
    ASSERT_TRUE(level_file::on_grid(lv.start_x, lv.start_y)) << name;
    EXPECT_EQ(lv.block_layer[lv.start_x][lv.start_y], level_file::empty) << name;
    ASSERT_TRUE(level_file::on_grid(lv.exit_x, lv.exit_y)) << name;
    EXPECT_LT(lv.block_layer[lv.exit_x][lv.exit_y], 0) << name << ": the exit is inside a wall";
    bool ground = false;
    for (int y = lv.start_y + 1; y < level_file::rows; y++) ground = ground || lv.block_layer[lv.start_x][y] != -1;
    EXPECT_TRUE(ground) << name << ": the hero would fall out at once";
  }
  EXPECT_GE(maps, 6);
}

}  // namespace
