// Every level of the shipped sets is completable: its solution, played
// through the hero's real tick, brings him to the exit; and each set's whole
// chain, from its first map through the third lines to "end", plays through.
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

// The shipped sets: the folder of a set's levels under assets/levels/ is also
// the folder of its solutions under solutions/.
const std::string levels_root = LEVELS_ROOT;
const std::string solutions_root = SOLUTIONS_ROOT;
const std::vector<std::string> set_folders = {"original levels", "lantern trials", "moonwell depths"};

std::string levels_dir(const std::string& set) { return levels_root + set + "/"; }
std::string solutions_dir(const std::string& set) { return solutions_root + set + "/"; }

// A set's first map: line 1 of the level-set file beside its maps; the
// built-in set has none and starts at level1.map.
std::string first_map(const std::string& set) {
  for (const fs::directory_entry& e : fs::directory_iterator(levels_dir(set))) {
    if (e.path().extension() != ".lwl") continue;
    std::string text = read_text_file(e.path().string());
    return text.substr(0, text.find('\n'));
  }
  return "level1.map";
}

struct level_case {
  std::string set;   // folder of the set
  std::string stem;  // level4 for level4.map and its solution level4.txt
};

// Solution files are named after their level: level4.txt solves level4.map.
std::vector<level_case> solution_cases(const std::string& set) {
  std::vector<level_case> cases;
  for (const fs::directory_entry& e : fs::directory_iterator(solutions_dir(set)))
    if (e.path().extension() == ".txt") cases.push_back({set, e.path().stem().string()});
  std::sort(cases.begin(), cases.end(), [](const level_case& a, const level_case& b) { return a.stem < b.stem; });
  return cases;
}

solution read_solution(const std::string& set, const std::string& stem) {
  solution s;
  std::string error;
  std::string path = solutions_dir(set) + stem + ".txt";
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
    fresh_hero();
  }
  static void play_set(const std::string& set) {
    std::snprintf(loader_directory, sizeof loader_directory, "%s", levels_dir(set).c_str());
  }
  void TearDown() override {
    std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
  }
};

class LevelSolution : public Levels, public ::testing::WithParamInterface<level_case> {};

TEST_P(LevelSolution, BringsTheHeroToTheExit) {
  const std::string& set = GetParam().set;
  const std::string map_file = GetParam().stem + ".map";
  ASSERT_TRUE(fs::exists(levels_dir(set) + map_file)) << "no level for the solution " << GetParam().stem;
  solution s = read_solution(set, GetParam().stem);
  play_set(set);
  the_map.load_map(map_file.c_str());
  // The exit loads the next level, and a missing one would end the program.
  const std::string next = the_map.next_map;
  ASSERT_TRUE(next == "end" || fs::exists(levels_dir(set) + next)) << map_file << " names a missing " << next;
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

std::string stem_name(const ::testing::TestParamInfo<level_case>& p) { return p.param.stem; }
INSTANTIATE_TEST_SUITE_P(OriginalLevels, LevelSolution, ::testing::ValuesIn(solution_cases("original levels")),
                         stem_name);
INSTANTIATE_TEST_SUITE_P(LanternTrials, LevelSolution, ::testing::ValuesIn(solution_cases("lantern trials")),
                         stem_name);
INSTANTIATE_TEST_SUITE_P(MoonwellDepths, LevelSolution, ::testing::ValuesIn(solution_cases("moonwell depths")),
                         stem_name);

class LevelSet : public Levels, public ::testing::WithParamInterface<std::string> {};

// The game's own chain: from the set's first map the next level is whatever
// the third line of the level just completed names, loaded by the hero's exit.
TEST_P(LevelSet, TheChainPlaysThroughFromTheFirstMapToTheEnd) {
  const std::string set = GetParam();
  play_set(set);
  const std::string first = first_map(set);
  ASSERT_TRUE(fs::exists(levels_dir(set) + first)) << set << " starts at a missing " << first;
  the_map.load_map(first.c_str());
  std::vector<std::string> chain;
  for (;;) {
    const std::string current = the_map.file_name;
    const std::string next = the_map.next_map;
    ASSERT_EQ(std::count(chain.begin(), chain.end(), current), 0) << "the chain comes back to " << current;
    chain.push_back(current);
    const std::string stem = fs::path(current).stem().string();
    ASSERT_TRUE(fs::exists(solutions_dir(set) + stem + ".txt")) << "no solution for " << current;
    // The exit loads the next level, and a missing one would end the program.
    ASSERT_TRUE(next == "end" || fs::exists(levels_dir(set) + next)) << current << " names a missing " << next;
    play_result r = play_solution(read_solution(set, stem));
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
  EXPECT_GE(chain.size(), 3u);
  // Every level of the folder is on the chain (the credits level plays apart).
  for (const fs::directory_entry& e : fs::directory_iterator(levels_dir(set))) {
    std::string name = e.path().filename().string();
    if (e.path().extension() != ".map" || name == "credits.map") continue;
    EXPECT_EQ(std::count(chain.begin(), chain.end(), name), 1) << name << " is not on the chain";
  }
}

// A set's level-set file: two lines, its first map and the set's name.
TEST_P(LevelSet, ItsLevelSetFileNamesItsFirstMapAndItsName) {
  const std::string set = GetParam();
  if (set == "original levels") GTEST_SKIP() << "the built-in set is known to the game without a file";
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(levels_dir(set)))
    if (e.path().extension() == ".lwl") files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u) << set;
  const std::string text = read_text_file(files[0].string());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << files[0];
  EXPECT_EQ(text.find('\r'), std::string::npos) << files[0];
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_TRUE(fs::exists(levels_dir(set) + first)) << files[0] << " names a missing " << first;
}

// Each level file as shipped: nothing the game would have to repair, its own
// name on its second line, a name for the banner, and the hero starting on
// an open cell with firm ground somewhere below him.
TEST_P(LevelSet, EveryLevelFileIsSoundAsItStands) {
  int maps = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(levels_dir(GetParam()))) {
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
  EXPECT_GE(maps, 3);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSet, ::testing::ValuesIn(set_folders),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string name;
                           for (char c : p.param)
                             if (c != ' ') name += c;
                           return name;
                         });

}  // namespace
