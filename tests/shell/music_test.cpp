// Finding the songs at start-up, headless: the music folder scanned, an empty
// folder, damaged songs, and the sample table played through the hero.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/datafile_check.h"
#include "game/shell/load_music.h"
#include "game/shell/music.h"
#include "tests/shell/music_midi.h"
#include "tests/support/headless.h"

namespace {

class MusicFolder : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    headless_allegro();
    dir = make_temp_dir("music");
    mkdir((dir + "/data").c_str(), 0755);
    mkdir((dir + "/data/music").c_str(), 0755);
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override { destroy_music(); }
};

TEST_F(MusicFolder, EverySongOfTheFolderIsLoadedAndNothingElse) {
  write_song(dir + "/data/music/one.mid", 2);
  write_song(dir + "/data/music/two.mid", 3);
  write_text_file(dir + "/data/music/notes.txt", "not a song");
  write_song(dir + "/data/elsewhere.mid", 2);
  load_music();
  EXPECT_EQ(music.size(), 2u);
  for (MIDI* m : music) EXPECT_NE(m, nullptr);
}

TEST_F(MusicFolder, AnEmptyFolderPlaysNothingAndIsNoError) {
  load_music();
  EXPECT_TRUE(music.empty());
  current_music = 7;
  change_music();
  check_change_music();
  EXPECT_EQ(current_music, 7);  // nothing was chosen
}

TEST_F(MusicFolder, AMissingFolderIsNoErrorEither) {
  rmdir((dir + "/data/music").c_str());
  load_music();
  EXPECT_TRUE(music.empty());
}

// A song the library cannot read is left out, and the game plays on.
TEST_F(MusicFolder, ASongTheLibraryCannotReadIsLeftOutWithItsName) {
  write_song(dir + "/data/music/good.mid", 2);
  write_damaged_song(dir + "/data/music/broken_tune.mid");
  ::testing::internal::CaptureStderr();
  load_music();
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(music.size(), 1u);
  EXPECT_NE(said.find("data/music/broken_tune.mid cannot be read as a MIDI song; the song is left out"),
            std::string::npos)
      << said;
}

// A line of data/checksums.txt for the file at `path`, as the build writes it.
std::string list_line(const std::string& name, const std::string& bytes) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", datafile_check::crc32(bytes.data(), bytes.size()));
  return name + " " + std::to_string(bytes.size()) + " " + crc + "\n";
}

// The songs the build made are checked against its list before the library
// reads them: one cut short or changed is left out; the player's own songs,
// which the list does not name, are read as they are.
TEST_F(MusicFolder, ASongOfTheBuildThatDiffersFromItsListIsLeftOut) {
  std::string whole = read_text_file(write_song(dir + "/data/music/whole.mid", 3));
  std::string cut = read_text_file(write_song(dir + "/data/music/cut.mid", 3));
  std::string changed = read_text_file(write_song(dir + "/data/music/changed.mid", 3));
  write_song(dir + "/data/music/players_own.mid", 2);
  write_text_file(dir + "/data/checksums.txt",
                  list_line("whole.mid", whole) + list_line("cut.mid", cut) + list_line("changed.mid", changed));
  write_text_file(dir + "/data/music/cut.mid", cut.substr(0, cut.size() / 2));
  changed[changed.size() - 6] ^= 0x40;  // a note changed: the library would read it happily
  write_text_file(dir + "/data/music/changed.mid", changed);
  ::testing::internal::CaptureStderr();
  load_music();
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(music.size(), 2u);  // whole.mid and the player's own
  for (const char* name : {"cut.mid", "changed.mid"})
    EXPECT_NE(said.find(std::string("data/music/") + name + " is damaged or from another build"), std::string::npos)
        << said;
  EXPECT_EQ(said.find("whole.mid"), std::string::npos) << said;
  EXPECT_EQ(said.find("players_own.mid"), std::string::npos) << said;
}

// The build lists every song it stages and the patch set, and they match.
TEST(StagedMusic, EverySongAndThePatchSetAreInTheListAndMatchIt) {
  std::vector<datafile_check::entry> list;
  ASSERT_TRUE(datafile_check::read_list(LUNEWICK_STAGE_DIR "/data/checksums.txt", list));
  std::vector<std::string> files = {LUNEWICK_STAGE_DIR "/patches.dat"};
  for (const auto& e : std::filesystem::directory_iterator(LUNEWICK_STAGE_DIR "/data/music"))
    files.push_back(e.path().string());
  EXPECT_GE(files.size(), 3u);
  for (const std::string& f : files) EXPECT_EQ(datafile_check::check(list, f.c_str()), "") << f;
}

}  // namespace
