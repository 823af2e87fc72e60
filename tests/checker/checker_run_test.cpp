// The level checker's run as a level maker meets it: level sets and
// directories walked along their chains, broken chains and damaged files
// reported, the exit status, and the solution files it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "checker/check_levels.h"
#include "checker/level_chain.h"
#include "game/story/recording_file.h"
#include "tests/checker/drawn_level.h"
#include "tests/levels/solution.h"
#include "tests/support/headless.h"

namespace fs = std::filesystem;

namespace {

struct run_output {
  int status = -1;
  std::string out, err;
};

std::string read_back(std::FILE* f) {
  std::string s;
  std::rewind(f);
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

run_output run(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  run_output r;
  r.status = check_levels(args, out, err);
  r.out = read_back(out);
  r.err = read_back(err);
  return r;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CheckerRun : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    checker_test_setup();
    dir = make_temp_dir("checker-run");
  }
  // A two-cell walk to the exit, named `name`, followed by `next`.
  void level(const std::string& name, const std::string& next, const std::string& in = "") {
    level_file::level lv = drawn_level(fs::path(name).stem().string(), {"@.E", "###"}, {});
    lv.file_name = name;
    lv.next_map = next;
    write_level_file((in.empty() ? dir : in) + "/" + name, lv);
  }
  void set_file(const std::string& name, const std::string& text) { write_text_file(dir + "/" + name, text); }
};

TEST_F(CheckerRun, ASoundSetIsWalkedInChainOrderAndProvenSolvable) {
  level("a.map", "b.map");
  level("b.map", "c.map");
  level("c.map", "end");
  set_file("set.lwl", "a.map\nMy Set\n");
  run_output r = run({dir + "/set.lwl"});
  EXPECT_EQ(r.status, status_solvable) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "level set \"My Set\", 3 levels, a.map to c.map")) << r.out;
  ASSERT_TRUE(has(r.out, "a.map: \"a\": solvable in 2 moves")) << r.out;
  EXPECT_LT(r.out.find("a.map: \"a\": solvable"), r.out.find("b.map: \"b\": solvable")) << r.out;
  EXPECT_TRUE(has(r.out, "3 levels checked: 3 solvable, 0 unsolvable, 0 unknown; 0 faults")) << r.out;
  EXPECT_EQ(r.err, "");
}

// Each broken chain is a fault, named after the file that holds the bad line;
// the maps that could be read are checked all the same.
struct chain_case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> maps;  // file, next
  std::string fault_file;
  std::string fault;
};

class CheckerChain : public CheckerRun, public ::testing::WithParamInterface<chain_case> {};

TEST_P(CheckerChain, IsReportedAsAFault) {
  const chain_case& c = GetParam();
  for (const auto& m : c.maps) level(m.first, m.second);
  set_file("set.lwl", "a.map\nBroken\n");
  run_output r = run({dir + "/set.lwl"});
  EXPECT_EQ(r.status, status_file_error) << r.out << r.err;
  EXPECT_TRUE(has(r.err, dir + "/" + c.fault_file + ": error: " + c.fault)) << r.err;
  EXPECT_TRUE(has(r.out, "a.map: \"a\": solvable")) << r.out;
}

const chain_case chain_cases[] = {
    {"loop", {{"a.map", "b.map"}, {"b.map", "a.map"}}, "b.map", "leads back to a.map: the chain of levels is a loop"},
    {"self_loop", {{"a.map", "a.map"}}, "a.map", "leads back to a.map"},
    {"missing_map", {{"a.map", "b.map"}}, "a.map", "names b.map as the next level, which does not exist"},
    {"no_end", {{"a.map", "b.map"}, {"b.map", ""}}, "b.map", "names no next level"},
    {"outside_directory", {{"a.map", "../a.map"}}, "a.map", "names \"../a.map\" as the next level, which is not a file name"},
};

INSTANTIATE_TEST_SUITE_P(Chains, CheckerChain, ::testing::ValuesIn(chain_cases),
                         [](const ::testing::TestParamInfo<chain_case>& p) { return std::string(p.param.name); });

TEST_F(CheckerRun, ASetWhoseFirstMapIsMissingIsAFault) {
  set_file("set.lwl", "first.map\nEmpty\n");
  run_output r = run({dir + "/set.lwl"});
  EXPECT_EQ(r.status, status_file_error);
  EXPECT_TRUE(has(r.err, "set.lwl: error: names first.map as the next level, which does not exist")) << r.err;
}

// A directory without a level-set file (as the built-in set's) is walked from
// each map no other names; a loop of its own is found too.
TEST_F(CheckerRun, ADirectoryIsWalkedFromTheMapsNoOtherNames) {
  level("level2.map", "level10.map");
  level("level10.map", "end");
  level("level1.map", "level2.map");
  run_output r = run({dir});
  EXPECT_EQ(r.status, status_solvable) << r.err;
  EXPECT_TRUE(has(r.out, "a chain of 3 levels, level1.map to level10.map")) << r.out;
  level("x.map", "y.map");
  level("y.map", "x.map");
  r = run({dir});
  EXPECT_EQ(r.status, status_file_error);
  EXPECT_TRUE(has(r.err, "y.map: error: leads back to x.map")) << r.err;
  EXPECT_TRUE(has(r.out, "5 levels checked: 5 solvable")) << r.out;
}

// The game's credits level lies where the built-in set lies, and its exit is
// out of reach on purpose: it is named and left alone, wherever the tree is.
// A map of the same name anywhere else is a level like any other.
TEST_F(CheckerRun, TheCreditsStageIsNamedAndNotSearched) {
  std::string set_dir = dir + "/tree/data/levels/original levels";
  fs::create_directories(set_dir);
  level("level1.map", "end", set_dir);
  level_file::level stage = drawn_level("credits", {"..#.", "@.#E", "####"}, {});
  stage.file_name = "credits.map";
  write_level_file(set_dir + "/credits.map", stage);
  run_output r = run({dir + "/tree/data/levels"});
  EXPECT_EQ(r.status, status_solvable) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "credits.map: the credits' stage")) << r.out;
  EXPECT_TRUE(has(r.out, "1 level checked: 1 solvable")) << r.out;
  EXPECT_TRUE(is_credits_stage(set_dir + "/credits.map"));
  EXPECT_FALSE(is_credits_stage(set_dir + "/level1.map"));
  write_level_file(dir + "/credits.map", stage);
  EXPECT_FALSE(is_credits_stage(dir + "/credits.map"));
  EXPECT_EQ(run({dir + "/credits.map"}).status, status_unsolvable);
}

// The reader's repairs are warnings: the level is checked as the game would play it.
TEST_F(CheckerRun, ADamagedLevelIsCheckedAsRepairedWithWarnings) {
  level_file::level lv = drawn_level("damaged", {"@.E", "###"}, {});
  lv.block_layer[5][5] = 99999;
  lv.teleports.push_back({40, 2, 1, 1});
  write_level_file(dir + "/damaged.map", lv);
  run_output r = run({dir + "/damaged.map"});
  EXPECT_EQ(r.status, status_solvable) << r.err;
  EXPECT_TRUE(has(r.err, "damaged.map: warning: 1 unknown block tile codes emptied")) << r.err;
  EXPECT_TRUE(has(r.err, "damaged.map: warning: teleport (40, 2) to (1, 1) lies off the level, removed")) << r.err;
  EXPECT_TRUE(has(r.out, "damaged.map: \"damaged\": solvable in 2 moves")) << r.out;
  // Cut in the middle of its cells: the rest are empty, as the game leaves them.
  std::string text = read_text_file(dir + "/damaged.map");
  set_file("damaged.map", text.substr(0, text.size() / 2));
  r = run({dir + "/damaged.map"});
  EXPECT_TRUE(has(r.err, "damaged.map: warning: the file ends after 148 of its 300 cells; the rest are empty")) << r.err;
  EXPECT_EQ(r.status, status_solvable) << r.out;
}

struct file_fault_case {
  const char* name;
  std::string contents;  // of bad.map
  std::string fault;
};

class CheckerFileFault : public CheckerRun, public ::testing::WithParamInterface<file_fault_case> {};

TEST_P(CheckerFileFault, IsReportedWithExitStatusThree) {
  const file_fault_case& c = GetParam();
  set_file("bad.map", c.contents);
  run_output r = run({dir + "/bad.map"});
  EXPECT_EQ(r.status, status_file_error) << r.out << r.err;
  EXPECT_TRUE(has(r.err, "bad.map: error: " + c.fault)) << r.err;
}

// The text of a sound level file named bad.map, changed by `change`.
std::string bad_level_text(void (*change)(level_file::level&)) {
  level_file::level lv = drawn_level("bad", {"@.E", "###"}, {});
  change(lv);
  std::FILE* f = std::tmpfile();
  level_file::write(f, lv);
  return read_back(f);
}

const file_fault_case file_fault_cases[] = {
    {"empty", "\n", "holds no level: the file ends before its first cell"},
    {"header_only", "Name\nbad.map\nend\n1\n13\n", "holds no level"},
    {"start_in_a_wall", bad_level_text([](level_file::level& lv) { lv.block_layer[0][13] = 0; }),
     "the start cell (0, 13) holds a wall: the hero cannot stand in it"},
    {"start_in_a_block", bad_level_text([](level_file::level& lv) { lv.block_layer[0][13] = -3; }),
     "the start cell (0, 13) holds a solid block"},
    {"another_name_on_line_two", bad_level_text([](level_file::level& lv) { lv.file_name = "other.map"; }),
     "its second line names \"other.map\", not its own file name bad.map: a restart or a fall would load that file"},
};

INSTANTIATE_TEST_SUITE_P(Files, CheckerFileFault, ::testing::ValuesIn(file_fault_cases),
                         [](const ::testing::TestParamInfo<file_fault_case>& p) { return std::string(p.param.name); });

TEST_F(CheckerRun, ExitStatusTellsSolvableUnsolvableUnknownAndFaultsApart) {
  level("walk.map", "end");
  level_file::level walled = drawn_level("walled", {"..#.", "@.#E", "####"}, {});
  write_level_file(dir + "/walled.map", walled);
  EXPECT_EQ(run({dir + "/walk.map"}).status, status_solvable);
  run_output r = run({dir + "/walled.map"});
  EXPECT_EQ(r.status, status_unsolvable);
  EXPECT_TRUE(has(r.out, "walled.map: \"walled\": UNSOLVABLE: no state the hero can reach leads to the exit")) << r.out;
  r = run({"--max-states", "1", dir + "/walled.map"});
  EXPECT_EQ(r.status, status_unknown);
  EXPECT_TRUE(has(r.out, "unknown: the search stopped at its limit of 1 states")) << r.out;
  // The worst finding wins: a fault over an unsolvable level over an unknown one.
  EXPECT_EQ(run({dir + "/walk.map", dir + "/walled.map"}).status, status_unsolvable);
  // A level proven unsolvable beside one whose search gave up: the unsolvable one wins.
  write_level_file(dir + "/wide.map", drawn_level("wide", {"....................", "@..................E",
                                                           "####################"}, {}));
  const char* limit = "40";
  ASSERT_EQ(run({"--max-states", limit, dir + "/walled.map"}).status, status_unsolvable);
  ASSERT_EQ(run({"--max-states", limit, dir + "/wide.map"}).status, status_unknown);
  EXPECT_EQ(run({"--max-states", limit, dir + "/walled.map", dir + "/wide.map"}).status, status_unsolvable);
  EXPECT_EQ(run({"--max-states", limit, dir + "/wide.map", dir + "/walled.map"}).status, status_unsolvable);
  EXPECT_EQ(run({dir + "/walled.map", dir + "/missing.map"}).status, status_file_error);
  EXPECT_EQ(run({"--max-states"}).status, status_file_error);
  EXPECT_EQ(run({"--max-states", "lots", dir}).status, status_file_error);
  EXPECT_EQ(run({}).status, status_file_error);
  EXPECT_EQ(run({"--help"}).status, status_solvable);
}

TEST_F(CheckerRun, WritesEachSolutionForTheLevelTests) {
  level("first.map", "end");
  std::string out_dir = make_temp_dir("checker-solutions");
  run_output r = run({"--solutions", out_dir, "--moves", dir + "/first.map"});
  EXPECT_EQ(r.status, status_solvable) << r.err;
  EXPECT_TRUE(has(r.out, "  1. walk right, now at (1, 13)\n  2. walk right, take the exit\n")) << r.out;
  std::string text = read_text_file(out_dir + "/first.txt");
  solution s;
  std::string error;
  ASSERT_TRUE(parse_solution(text, s, error)) << error;
  EXPECT_EQ(s.steps.size(), 5u) << text;
  EXPECT_TRUE(has(text, "# first (first.map): a shortest solution, 2 moves")) << text;
  // Beside it the same solution as a recording the game plays back.
  recording_file::recording rec;
  std::vector<std::string> notes;
  ASSERT_TRUE(recording_file::read_file((out_dir + "/first.lwm").c_str(), rec, error, notes)) << error;
  EXPECT_EQ(rec.map_file, "first.map");
  EXPECT_GT(rec.ticks.size(), 0u);
  EXPECT_EQ(run({"--solutions", dir + "/nowhere", dir + "/first.map"}).status, status_file_error);
}

TEST(CheckerNames, FileNamesAreOrderedAsPeopleCount) {
  EXPECT_TRUE(natural_less("level2.map", "level10.map"));
  EXPECT_FALSE(natural_less("level10.map", "level2.map"));
  EXPECT_TRUE(natural_less("a.map", "b.map"));
  EXPECT_TRUE(natural_less("level02.map", "level3.map"));
  EXPECT_FALSE(natural_less("x", "x"));
}

}  // namespace

namespace {

// The profile of each level, and a level whose idea names a mechanic that a
// solution can do without failed as a shortcut.
TEST_F(CheckerRun, TheProfileGivesItsFiguresAndFailsAShortcut) {
  level("walk.map", "end");
  std::string folder = fs::path(dir).filename().string();
  set_file("needs.txt", "# the idea of each level\n" + folder + "/walk.map: \n");
  run_output r = run({"--profile", "--needs", dir + "/needs.txt", dir + "/walk.map"});
  EXPECT_EQ(r.status, status_solvable) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "solvable in 2 moves, 0 of them builds or breaks; 0 steps with a tempting wrong move; "
                         "0 of 64 states are dead ends; score 0.4")) << r.out;
  EXPECT_TRUE(has(r.out, "profile,map,name,moves,decisions,tempting,dead_ends,states,complete,score,"
                         "shortest_uses,avoidable\n")) << r.out;
  EXPECT_TRUE(has(r.out, "profile," + dir + "/walk.map,walk,2,0,0,0,64,1,0.4,,tunnel teleport up standing down crumbling break\n")) << r.out;
  // A walk needs no teleport.
  set_file("needs.txt", folder + "/walk.map: teleport\n");
  r = run({"--profile", "--needs", dir + "/needs.txt", dir + "/walk.map"});
  EXPECT_EQ(r.status, status_unsolvable) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "walk.map: SHORTCUT: its idea needs, but a solution does without: teleport")) << r.out;
  EXPECT_TRUE(has(r.out, "1 level solvable without a mechanic its idea needs")) << r.out;
  // A needs file that cannot be read, or names what is no mechanic, is a fault of the command line.
  set_file("needs.txt", folder + "/walk.map: ladder\n");
  r = run({"--profile", "--needs", dir + "/needs.txt", dir + "/walk.map"});
  EXPECT_EQ(r.status, status_file_error);
  EXPECT_TRUE(has(r.err, "line 1 names \"ladder\", which is no mechanic")) << r.err;
  EXPECT_EQ(run({"--needs", dir + "/needs.txt", dir + "/walk.map"}).status, status_file_error);
}

}  // namespace
