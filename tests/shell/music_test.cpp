// Finding the songs at start-up, headless: the music folder scanned, an empty
// folder, a damaged song, and the sample table played through the hero.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

// The program stops the common way; under no display the message goes to
// standard output, which the death test reads from standard error.
TEST_F(MusicFolder, ADamagedSongStopsStartUpWithItsName) {
  write_song(dir + "/data/music/good.mid", 2);
  write_damaged_song(dir + "/data/music/broken_tune.mid");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        load_music();
      },
      ::testing::ExitedWithCode(1), "Could not load midi file\n.*broken_tune\\.mid\\.");
}

}  // namespace
