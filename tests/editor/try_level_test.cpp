// try_level_test.cpp -- Play, Check and Watch from the editor: the programs
// started beside it, the scratch copy they get, the checker's verdicts as the
// status line tells them (the staged checker on small levels), and the map
// on screen left as it was.
#include "editor/try_level.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "editor/child_program.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"
#include "tests/editor/editor_test_support.h"

namespace {

void nap() {
  timespec t = {0, 10 * 1000 * 1000};
  nanosleep(&t, nullptr);
}

// Runs the job's ticks until it ends, at most `seconds`.
bool job_ends_within(double seconds) {
  for (int i = 0; i < seconds * 100 && running_job() != level_job::none; i++) {
    job_tick();
    nap();
  }
  return running_job() == level_job::none;
}

void write_script(const std::string& path, const std::string& body) {
  write_text_file(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

class TryLevel : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    install_fake_datafiles();
    dir = enter_temp_dir("try_level");
    check_max_states = 0;
  }
  void TearDown() override {
    stop_job();
    programs_folder.clear();
    check_max_states = 0;
  }
  // A floor of plain walls along the bottom row, the start at its left end.
  static void floor_level(int exit_column) {
    for (int c = 0; c < 20; c++) the_map.block_layer[c][14] = 0;
    the_map.start_x = 0;
    the_map.start_y = 13;
    the_map.exit_x = exit_column;
    the_map.exit_y = 13;
  }
};

TEST_F(TryLevel, AChildProgramIsWatchedWithoutWaitingAndStoppedOnRequest) {
  child_program c;
  std::string error;
  ASSERT_TRUE(start_child(c, {"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, error)) << error;
  for (int i = 0; i < 500 && !poll_child(c); i++) nap();
  EXPECT_EQ(c.status, 3);
  EXPECT_EQ(c.out, "out\n");
  EXPECT_EQ(c.err, "err\n");
  ASSERT_TRUE(start_child(c, {"/bin/sleep", "30"}, error)) << error;
  EXPECT_FALSE(poll_child(c));
  stop_child(c);
  EXPECT_EQ(c.pid, -1);
  EXPECT_EQ(c.status, -1) << "ended by a signal";
  EXPECT_FALSE(start_child(c, {dir + "/no-such-program"}, error));
  EXPECT_NE(error.find("no-such-program"), std::string::npos) << error;
}

// Play runs `lunewick --play` on a scratch copy of the map as it is on
// screen; the map on screen, its file and its saved state stay as they were.
TEST_F(TryLevel, PlayGivesTheGameAScratchCopyAndBringsBackItsResult) {
  programs_folder = dir + "/bin";
  mkdir(programs_folder.c_str(), 0755);
  write_script(programs_folder + "/lunewick",
               "echo \"$@\" > args.txt\n"
               "echo '\"Bridge\" (data/editor_scratch/level.map): reached the exit, 321 ticks played, 1 restart'\n");
  floor_level(5);
  copy_text(the_map.file_name, 256, "bridge.map");
  copy_text(the_map.next_map, 256, "river.map");
  copy_text(the_map.map_name, 32, "Bridge");
  ASSERT_TRUE(write_map_file("bridge.map"));
  mark_saved();
  the_map.block_layer[7][10] = 3;  // an unsaved change, played as it is
  map before = the_map;
  play_level();
  ASSERT_EQ(running_job(), level_job::play) << current_message();
  ASSERT_TRUE(job_ends_within(10));
  EXPECT_STREQ(current_message(), "Play: reached the exit, 321 ticks played, 1 restart");
  EXPECT_EQ(read_text_file("args.txt"), "--play data/editor_scratch/level.map\n");
  level_file::level scratch;
  ASSERT_TRUE(level_file::read_file(scratch_map, scratch));
  EXPECT_EQ(scratch.block_layer[7][10], 3) << "the unsaved change is played";
  EXPECT_EQ(scratch.file_name, "level.map");
  EXPECT_EQ(scratch.next_map, "end") << "the play ends with this level";
  EXPECT_TRUE(same_level(before, the_map));
  EXPECT_STREQ(the_map.file_name, "bridge.map");
  EXPECT_STREQ(the_map.next_map, "river.map");
  EXPECT_TRUE(map_changed()) << "still unsaved";
  EXPECT_EQ(read_text_file("bridge.map").find("\n3\n"), std::string::npos) << "the maker's file is untouched";
}

TEST_F(TryLevel, EscapeEndsARunningJobAndTheEditorGoesOn) {
  programs_folder = dir + "/bin";
  mkdir(programs_folder.c_str(), 0755);
  write_script(programs_folder + "/lunewick", "exec sleep 30\n");
  play_level();
  ASSERT_EQ(running_job(), level_job::play);
  job_tick();
  EXPECT_EQ(running_job(), level_job::play) << "no wait for the game";
  key[KEY_ESC] = 1;
  job_tick();
  key[KEY_ESC] = 0;
  EXPECT_EQ(running_job(), level_job::none);
  EXPECT_STREQ(current_message(), "Play stopped");
  programs_folder = dir + "/nowhere";
  play_level();
  EXPECT_EQ(running_job(), level_job::none);
  EXPECT_NE(std::string(current_message()).find("Cannot start"), std::string::npos) << current_message();
}

struct output_case {
  const char* name;
  std::string out, err;
  const char* text;
};

TEST_F(TryLevel, TheCheckersReportBecomesTheStatusLinesWords) {
  const std::string p = "data/editor_scratch/level.map";
  const output_case cases[] = {
      {"solvable", p + ": \"Bridge\": solvable in 12 moves (5,611 states explored, 0.05 s, 1 states/s)\n", "",
       "Solvable in 12 moves"},
      {"unsolvable", p + ": \"Pit\": UNSOLVABLE: no state the hero can reach leads to the exit (3 states explored)\n",
       "", "No way to the exit"},
      {"unsolvable with a reason",
       p + ": \"Pit\": UNSOLVABLE: the hero falls out of the level as soon as he appears (1 states explored)\n", "",
       "No way to the exit: the hero falls out of the level as soon as he appears"},
      {"unknown", p + ": \"Maze\": unknown: the search stopped at 1,000 states (1,000 states explored)\n", "",
       "Not decided within the limit"},
      {"refused", "", p + ": error: the start cell (0, 14) is inside a wall\n",
       "Not checked: the start cell (0, 14) is inside a wall"},
      {"with repairs", p + ": \"R\": solvable in 1 moves (1 states)\n",
       p + ": warning: 2 unknown block tile codes emptied (the game repairs this as it loads)\n",
       "Solvable in 1 move; the game mends: 2 unknown block tile codes emptied"},
  };
  for (const output_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(verdict_text(read_check_output(c.out, c.err), {}), c.text);
  }
  check_verdict v = read_check_output(cases[0].out, "");
  EXPECT_EQ(verdict_text(v, {"a.map names gone.map as its next map"}),
            "Solvable in 12 moves; a.map names gone.map as its next map");
}

// The one shared search, run by the staged checker beside the editor: its
// verdicts on small levels, the chain's faults with them, and Watch only for
// the map the proof was of.
TEST_F(TryLevel, CheckProvesTheMapOnScreenWithTheCheckersSearch) {
  programs_folder = LUNEWICK_STAGE_DIR;
  // A shipped level, as the checker's own table of the shipped levels gives it.
  level_file::level first;
  ASSERT_TRUE(level_file::read_file(LUNEWICK_STAGE_DIR "/data/levels/original levels/level1.map", first));
  the_map.from_level(first);
  load_repairs = "ends after 250 of its 300 cells";
  check_level();
  ASSERT_TRUE(job_ends_within(60));
  EXPECT_EQ(std::string(current_message()).rfind("Solvable in 17 moves", 0), 0u) << current_message();
  EXPECT_NE(std::string(current_message()).find("the game mends: its file was damaged (ends after 250 of its 300 cells)"),
            std::string::npos)
      << current_message();
  load_repairs.clear();

  the_map.flush();
  floor_level(4);
  check_level();
  ASSERT_EQ(running_job(), level_job::check) << current_message();
  ASSERT_TRUE(job_ends_within(60));
  EXPECT_EQ(std::string(current_message()).rfind("Solvable in 4 moves", 0), 0u) << current_message();
  EXPECT_NE(std::string(current_message()).find("W watches it"), std::string::npos) << current_message();
  EXPECT_TRUE(file_exists(scratch_recording, FA_ALL, nullptr));

  // A wall across the field and a floor nothing can be built on.
  for (int c = 0; c < 20; c++) the_map.block_layer[c][14] = -5;
  for (int r = 0; r < 14; r++) the_map.block_layer[10][r] = 0;
  the_map.exit_x = 15;
  mkdir("set", 0755);
  copy_text(last_filename, 256, "set/a.map");
  copy_text(the_map.file_name, 256, "a.map");
  copy_text(the_map.next_map, 256, "gone.map");
  watch_solution();
  EXPECT_NE(std::string(current_message()).find("changed since its proof"), std::string::npos) << current_message();
  check_level();
  ASSERT_TRUE(job_ends_within(60));
  std::string told = current_message();
  EXPECT_EQ(told.rfind("No way to the exit", 0), 0u) << told;
  EXPECT_NE(told.find("a.map names gone.map as its next map, but it is not in set/"), std::string::npos) << told;
  watch_solution();
  EXPECT_NE(std::string(current_message()).find("Nothing to watch"), std::string::npos) << current_message();
}

}  // namespace
