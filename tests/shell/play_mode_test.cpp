// play_mode_test.cpp -- the game's command line: what it asks for, the files
// it refuses before the display opens, and the run's result line.
#include "game/shell/play_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "tests/support/base.h"

namespace {

// A fresh scratch directory holding the levels, level sets and unusable files that the command
// lines below name. The member dir gets its path before the constructor's body runs, so the body
// can write into it.
struct play_files {
  std::string dir = make_temp_dir("play_mode");

  play_files() {
    write_level_file(dir + "/one.map", level("One", "one.map", "two.map"));
    // The next map "end" closes the chain one.map, two.map, which good.lwl starts.
    write_level_file(dir + "/two.map", level("Two", "two.map", "end"));
    write_level_file(dir + "/loop.map", level("Loop", "loop.map", "loop.map"));
    // No gone.map is ever written, so the chain that broken.lwl starts breaks at its second level.
    write_level_file(dir + "/dangling.map", level("Dangling", "dangling.map", "gone.map"));
    write_text_file(dir + "/empty.map", "");
    write_text_file(dir + "/words.map", "A name\nwords.map\nend\nnot a number\n");
    write_text_file(dir + "/good.lwl", "one.map\nGood Set\n");
    write_text_file(dir + "/broken.lwl", "dangling.map\nBroken Set\n");
    write_text_file(dir + "/loops.lwl", "loop.map\nLoop Set\n");
    write_text_file(dir + "/blank.lwl", "");
    write_text_file(dir + "/bad.lwm", "not a recording\n");
    // A directory with a level's extension: its name looks right, so the refusal has to come from
    // what it is.
    mkdir((dir + "/folder.map").c_str(), 0700);
  }
  static level_file::level level(const char* name, const char* file, const char* next) {
    level_file::level lv;
    lv.map_name = name;
    lv.file_name = file;
    lv.next_map = next;
    return lv;
  }
};

using action = command_line::action;

// One command line and the answer it must get. An empty reason_has matches every reason, so those
// rows check the action alone.
struct case_row {
  std::vector<std::string> args;  // "DIR" stands for the scratch directory
  action what;
  const char* reason_has;  // a part of the refusal, or ""
};

TEST(PlayModeTest, CommandLinesAreReadOrRefusedWithTheirReason) {
  play_files files;
  // Some rows fix which answer wins when two could apply: -h after a playable file still gives the
  // help, and the path with 300 letters, which doesn't exist either, must be refused for its
  // length.
  const case_row rows[] = {
      {{}, action::start_game, ""},
      {{"--help"}, action::help, ""},
      {{"--play", "DIR/one.map", "-h"}, action::help, ""},
      {{"--play", "DIR/one.map"}, action::play, ""},
      {{"--play", "DIR/two.map"}, action::play, ""},
      {{"--play", "DIR/good.lwl"}, action::play, ""},
      {{"--fullscreen"}, action::refuse, "unknown option \"--fullscreen\""},
      {{"DIR/one.map"}, action::refuse, "give --play"},
      {{"--play"}, action::refuse, "--play needs a file"},
      {{"--play", "DIR/one.map", "DIR/two.map"}, action::refuse, "one file at a time"},
      {{"--play", "DIR/missing.map"}, action::refuse, "No such file"},
      {{"--play", "DIR/folder.map"}, action::refuse, "not a regular file"},
      {{"--play", "DIR/empty.map"}, action::refuse, "no cell"},
      {{"--play", "DIR/words.map"}, action::refuse, "no cell"},
      {{"--play", "DIR/broken.lwl"}, action::refuse, "gone.map: "},
      {{"--play", "DIR/loops.lwl"}, action::refuse, "comes back to"},
      {{"--play", "DIR/blank.lwl"}, action::refuse, "names no first level"},
      {{"--play", "DIR/missing.lwl"}, action::refuse, "No such file"},
      {{"--play", "DIR/bad.lwm"}, action::refuse, "cannot play"},
      {{"--play", "DIR/" + std::string(300, 'x') + "/one.map"}, action::refuse, "longer than the game's"},
  };
  for (const case_row& row : rows) {
    std::vector<std::string> args;
    for (std::string a : row.args) {
      // Searching backwards from position 0 matches only at the start of the argument. Dropping
      // three letters keeps the slash, so "DIR/one.map" becomes the scratch path followed by
      // "/one.map".
      if (a.rfind("DIR", 0) == 0) a = files.dir + a.substr(3);
      args.push_back(a);
    }
    command_line c = read_command_line(args);
    // The last argument labels a failure; back() must not be called on the empty command line of
    // the first row.
    std::string shown = args.empty() ? "(none)" : args.back();
    EXPECT_EQ(c.what, row.what) << shown << ": " << c.reason;
    EXPECT_NE(c.reason.find(row.reason_has), std::string::npos) << shown << ": " << c.reason;
  }
}

TEST(PlayModeTest, KindOfFileFollowsItsExtension) {
  play_files files;
  EXPECT_EQ(read_command_line({"--play", files.dir + "/good.lwl"}).file_kind, command_line::kind::level_set);
  EXPECT_EQ(read_command_line({"--play", files.dir + "/one.map"}).file_kind, command_line::kind::level);
}

// The help goes to standard output with status 0; a refusal to the error
// stream with a non-zero status, naming the program.
TEST(PlayModeTest, HelpAndRefusalsAnswerWithoutStartingTheGame) {
  // Nothing is put in this directory but the two captured streams, so nothing.map is sure to be
  // missing.
  std::string dir = make_temp_dir("play_mode_answers");
  std::FILE* out = std::fopen((dir + "/out").c_str(), "w+");
  std::FILE* err = std::fopen((dir + "/err").c_str(), "w+");
  ASSERT_TRUE(out && err);
  EXPECT_EQ(run_command_line(read_command_line({"--help"}), out, err), 0);
  EXPECT_NE(run_command_line(read_command_line({"--play", dir + "/nothing.map"}), out, err), 0);
  // Closing flushes what was written; read before this, the files could still look empty.
  std::fclose(out);
  std::fclose(err);
  EXPECT_NE(read_text_file(dir + "/out").find("--play FILE"), std::string::npos);
  std::string refused = read_text_file(dir + "/err");
  // The message must begin with this text, not just contain it; the system's reason after the last
  // colon is left open.
  EXPECT_EQ(refused.rfind("lunewick: cannot play " + dir + "/nothing.map: ", 0), 0u) << refused;
}

TEST(PlayModeTest, ResultLineNamesTheLevelTheOutcomeTicksAndRestarts) {
  // With no set name given, the line starts at the level's own name. One restart also checks the
  // singular form.
  play_result r;
  r.level_name = "First Light";
  r.level_file = "data/levels/s/start.map";
  r.reached_exit = true;
  r.ticks = 1234;
  r.restarts = 1;
  EXPECT_EQ(result_line(r), "\"First Light\" (data/levels/s/start.map): reached the exit, 1234 ticks played, 1 restart");
  // The same result is reused, so level, file and ticks carry over; the set name now adds the
  // "level 2 of" opening, and zero restarts takes the plural.
  r.reached_exit = false;
  r.restarts = 0;
  r.set_name = "My Set";
  r.level_number = 2;
  EXPECT_EQ(result_line(r),
            "level 2 of \"My Set\": \"First Light\" (data/levels/s/start.map): left before reaching the exit, "
            "1234 ticks played, 0 restarts");
}

}  // namespace
