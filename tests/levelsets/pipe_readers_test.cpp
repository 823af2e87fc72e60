// pipe_readers_test.cpp -- a named pipe (or a directory) where the game expects
// one of its files: every reader refuses it at once, never waits on it, and
// ends as it does for a file it cannot read.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/levelsets/save_game.h"
#include "game/player/key_bindings.h"
#include "game/player/key_bindings_file.h"
#include "game/player/player.h"
#include "game/shell/datafile_check.h"
#include "game/shell/regular_file.h"
#include "game/shell/settings.h"
#include "game/story/recording_file.h"
#include "game/world/level_file.h"
#include "tests/levelsets/levelsets_support.h"
#include "tests/support/base.h"

namespace {

// Puts a named pipe where the game expects one of its files and checks that the reader returns
// instead of waiting. Each row of pipe_cases gives the place and three steps: before prepares
// state, read calls the reader under a time limit, and check judges the outcome from globals and
// from what was printed on standard error. PipeReaders runs the rows through one test body, so a
// further reader needs just a new row. A separate test tries regular_file::open directly on
// ordinary and special paths.
struct pipe_case {
  const char* name;
  const char* pipe;  // where the pipe is made, below the working directory
  std::function<void()> before;
  std::function<void()> read;
  std::function<void(const std::string& said)> check;  // `said`: standard error of the read
};

// GoogleTest finds this overload by argument lookup and shows the row's name in its messages
// instead of raw bytes.
void PrintTo(const pipe_case& c, std::ostream* os) { *os << c.name; }

bool said(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Differs from the defaults in the first four keys and the last, so a reader that left the
// bindings alone would be noticed. The last is F2 because S, its default, is taken here by the
// second action.
int changed_keys[key_action_count] = {KEY_W, KEY_S, KEY_A, KEY_D, KEY_SPACE, KEY_R, KEY_M, KEY_F2};

bool keys_are(const int expected[key_action_count]) {
  int now[key_action_count];
  get_key_bindings(the_player, now);
  return std::equal(now, now + key_action_count, expected);
}

// read and check are separate functions without common locals, so results pass between them
// through these globals.
std::string recording_error;
std::string check_answer;
level_file::read_status level_status;
load_result loaded;
bool list_read;

// The expected ends differ: a refused settings file leaves the values in place, a refused bindings
// file brings back the default keys, and a refused save is still listed, as damaged.
const pipe_case pipe_cases[] = {
    {"game_settings", "data/settings.txt",
     [] {
       sound_vol = 102;
       midi_vol = 51;
       current_screen_mode = 1;
     },
     [] { read_settings("data/settings.txt"); },
     [](const std::string& err) {
       EXPECT_EQ(sound_vol, 102);
       EXPECT_EQ(midi_vol, 51);
       EXPECT_EQ(current_screen_mode, 1);
       EXPECT_TRUE(said(err, "data/settings.txt: not a regular file")) << err;
     }},
    {"key_bindings", "data/key_bindings.txt", [] { set_key_bindings(the_player, changed_keys); },
     [] { read_key_bindings_file("data/key_bindings.txt"); },
     [](const std::string& err) {
       EXPECT_TRUE(keys_are(default_key_bindings));
       EXPECT_TRUE(said(err, "data/key_bindings.txt: not a regular file")) << err;
     }},
    {"save_in_the_scan", "data/saves/Save_000.lws", [] {}, [] { load_saves(); },
     [](const std::string& err) {
       ASSERT_EQ(game_saves.size(), 1u);
       EXPECT_STREQ(game_saves[0].map_name, save_damaged_text);
       EXPECT_TRUE(said(err, "Save_000.lws")) << err;
     }},
    {"level_of_a_save_in_the_scan", "sets/mine/m1.map",
     [] {
       // The save itself is an ordinary file here. The pipe takes the place of the level it names,
       // sets/mine/m1.map, so the scan meets it one step later.
       make_dirs("data/saves");
       write_text_file("data/saves/Save_000.lws", "sets/mine/\nm1.map\nMine\nm1.map\nmine.lwl\n84\n85\n82\n83\n75\n18\n13\n19\n");
     },
     [] { load_saves(); },
     [](const std::string&) {
       ASSERT_EQ(game_saves.size(), 1u);
       EXPECT_STREQ(game_saves[0].map_name, save_set_missing_text);
     }},
    {"loaded_save", "data/saves/Save_001.lws", [] {}, [] { loaded = load_game("data/saves/Save_001.lws"); },
     [](const std::string& err) {
       EXPECT_EQ(loaded, load_unreadable);
       EXPECT_STREQ(loader_directory, loader_directory_hardcopy);
       EXPECT_TRUE(said(err, "Save_001.lws: not a regular file")) << err;
     }},
    {"level_set_file", "sets/pipe/pipe.lwl", [] {}, [] { load_level_sets(); },
     [](const std::string& err) {
       EXPECT_TRUE(level_sets.empty());
       EXPECT_TRUE(said(err, "sets/pipe/pipe.lwl: not a regular file, level set skipped")) << err;
     }},
    {"recording", "data/tutor.lwm", [] {},
     [] {
       recording_file::recording rec;
       std::vector<std::string> notes;
       // Cleared so that the message compared in check can only come from this read.
       recording_error.clear();
       EXPECT_FALSE(recording_file::read_file("data/tutor.lwm", rec, recording_error, notes));
     },
     [](const std::string&) { EXPECT_EQ(recording_error, "is not a regular file"); }},
    {"level_file", "data/level.map", [] {},
     [] {
       level_file::level lv;
       level_status = level_file::read_level_file("data/level.map", lv);
     },
     [](const std::string&) {
       EXPECT_EQ(level_status, level_file::read_status::not_a_file);
       EXPECT_FALSE(level_file_present("data/", "level.map"));
     }},
    {"data_file", "data/d_player.dat", [] {},
     [] { check_answer = datafile_check::check({{"d_player.dat", 10, 0}}, "data/d_player.dat"); },
     [](const std::string&) { EXPECT_TRUE(said(check_answer, "(it is not a regular file)")) << check_answer; }},
    {"checksum_list", "data/checksums.txt", [] {},
     [] {
       std::vector<datafile_check::entry> list;
       list_read = datafile_check::read_list("data/checksums.txt", list);
     },
     [](const std::string&) { EXPECT_FALSE(list_read); }},
};

class PipeReaders : public LevelSetsTest, public ::testing::WithParamInterface<pipe_case> {};

TEST_P(PipeReaders, RefuseAPipeAtOnceAsAnUnreadableFile) {
  const pipe_case& c = GetParam();
  write_chain("sets/mine", {"m1.map", "m2.map"});
  std::string pipe = c.pipe;
  make_dirs(pipe.substr(0, pipe.rfind('/')));
  // mkfifo fails when the name exists, as sets/mine/m1.map does after write_chain.
  std::remove(c.pipe);
  ASSERT_EQ(mkfifo(c.pipe, 0644), 0) << std::strerror(errno);
  c.before();
  ::testing::internal::CaptureStderr();
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so the
  // read runs under a limit.
  bool in_time = returns_within(10, c.pipe, c.read);
  // Fetched before the assertion, so that the capture has ended even when the test stops there.
  std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(in_time) << "the reader waited on the pipe " << c.pipe;
  c.check(err);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Places, PipeReaders, ::testing::ValuesIn(pipe_cases),
                         [](const auto& p) { return std::string(p.param.name); });

// The shared opener itself: what it opens and what it refuses, and why.
TEST(RegularFile, OpensOnlyARegularFile) {
  std::string dir = make_temp_dir("regular");
  write_text_file(dir + "/file.txt", "text");
  mkdir((dir + "/folder").c_str(), 0755);
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0644), 0);
  using regular_file::open_status;
  struct place {
    std::string path;
    open_status status;
  };
  // /dev/null can be opened but is a device, hence not_a_file. The last path treats a file as a
  // directory, so the open itself fails.
  for (const place& p : {place{dir + "/file.txt", open_status::opened}, place{dir + "/folder", open_status::not_a_file},
                         place{dir + "/pipe", open_status::not_a_file}, place{"/dev/null", open_status::not_a_file},
                         place{dir + "/none.txt", open_status::cannot_open},
                         place{dir + "/file.txt/below", open_status::cannot_open}}) {
    SCOPED_TRACE(p.path);
    // Starts as opened, so a refusal that left the status unset would fail the comparison.
    open_status status = open_status::opened;
    std::FILE* f = regular_file::open(p.path.c_str(), &status);
    EXPECT_EQ(status, p.status);
    EXPECT_EQ(f != nullptr, p.status == open_status::opened);
    if (f) {
      // Eight zeroed bytes for a four-byte file: the read must stop at 4, and a remaining zero
      // terminates the string.
      char text[8] = {};
      EXPECT_EQ(std::fread(text, 1, sizeof text, f), 4u);
      EXPECT_STREQ(text, "text");
      std::fclose(f);
    }
  }
}

}  // namespace
