// Playback of recordings, tick by tick: the recorded start restored on the
// first tick, the keys written at the hero's bindings, the end and F3 giving
// the keys back, the pause during a teleport, and the loader's refusals.
#include <allegro.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/story/auto_script.h"
#include "game/story/key_script.h"
#include "game/world/map.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/base.h"

namespace {

using recording_file::recording;

class Playback : public Hero {
 protected:
  void SetUp() override {
    Hero::SetUp();
    do_play_script = 0;
    script_time = 0;
    key_F3_down = 0;
    make_level({"", "", "", "", "", "", "####################", "####################"}, 1, 5, 19, 0, "a.map");
  }
  void TearDown() override {
    do_play_script = 0;
    key[KEY_F3] = 0;
    Hero::TearDown();
  }

  // A recording in the test's level `map`: the hero at (c, r), `ticks` records
  // holding `keys` (key_script bits), the map's own blocks.
  recording make_recording(int c, int r, int ticks, int keys = 0, const std::string& map = "a.map") {
    recording rec;
    rec.directory = dir;
    rec.map_file = map;
    rec.hero.x = c * 32;
    rec.hero.y = r * 32;
    for (int i = 0; i < ticks; i++) {
      recording_file::key_states k{};
      for (int b = 0; b < 5; b++) k[static_cast<std::size_t>(b)] = (keys >> b) & 1 ? -1 : 0;
      rec.ticks.push_back(k);
    }
    for (int x = 0; x < 20; x++) rec.tiles[x][6] = rec.tiles[x][7] = 0;
    return rec;
  }

  std::string save(const recording& rec, const std::string& name = "r.lwm") {
    std::string error;
    EXPECT_TRUE(recording_file::write_file((dir + name).c_str(), rec, error)) << error;
    return dir + name;
  }

  // The hero's part of the game's tick, then the playback, then the map.
  void playback_tick(int n = 1) {
    for (int i = 0; i < n; i++) {
      the_player.do_logic();
      play_script();
      the_map.animate();
    }
  }
};

TEST_F(Playback, LoadingPutsTheRecordingsLevelInPlayWithTheHeroStandingAtOnce) {
  make_level({"", "", "", "", "", "", "", "", "####################"}, 2, 7, 19, 0, "b.map");
  the_map.load_map("a.map");
  std::snprintf(loader_directory, sizeof loader_directory, "elsewhere/");
  load_auto_script_no_dialog(save(make_recording(3, 7, 5, 0, "b.map")).c_str());
  EXPECT_STREQ(loader_directory, dir.c_str());
  EXPECT_STREQ(the_map.file_name, "b.map");
  EXPECT_EQ(the_map.block_layer[0][8], 0) << "the recording's own level is loaded";
  EXPECT_EQ(the_player.x, 2 * 32) << "on the map's start until the first tick";
  EXPECT_TRUE(do_play_script);
  EXPECT_EQ(script_time, 0);
  EXPECT_FALSE(the_player.teleport_anim_running);
  EXPECT_FALSE(the_player.in_anim_running);
  EXPECT_FALSE(the_player.controls_enabled);
}

// A level of the same file name from another directory in play is not the
// recording's level: the recording's own is loaded.
TEST_F(Playback, LoadsItsOwnLevelWhenAnotherOfTheSameNameIsInPlay) {
  std::string other = make_temp_dir("other") + "/";
  level_file::level lv = make_level({"", "", "", "", "", "", "", "", "", "####################"}, 4, 8, 19, 0, "a.map");
  write_level_file(other + "a.map", lv);
  make_level({"", "", "", "", "", "", "####################"}, 1, 5, 19, 0, "a.map");
  std::snprintf(loader_directory, sizeof loader_directory, "%s", other.c_str());
  the_map.load_map("a.map");
  ASSERT_EQ(the_map.block_layer[0][9], 0);
  load_auto_script_no_dialog(save(make_recording(3, 5, 5)).c_str());
  EXPECT_STREQ(loader_directory, dir.c_str());
  EXPECT_EQ(the_map.block_layer[0][6], 0) << "the recording's own level is loaded";
  EXPECT_EQ(the_map.block_layer[0][9], -1);
  std::error_code ignored;
  std::filesystem::remove_all(other, ignored);
}

TEST_F(Playback, FirstTickRestoresTheHeroAndTheBlocks) {
  recording rec = make_recording(6, 5, 3);
  rec.hero.facing_left = 1;
  rec.hero.ducking = -1;
  rec.tiles[9][5] = -3;
  load_auto_script_no_dialog(save(rec).c_str());
  the_map.block_layer[12][5] = -2;  // built before the first tick: the recording's layer replaces it
  playback_tick();
  EXPECT_EQ(the_player.x, 6 * 32);
  EXPECT_EQ(the_player.y, 5 * 32);
  EXPECT_EQ(the_player.facing_left, 1);
  EXPECT_EQ(cell(9, 5), -3);
  EXPECT_EQ(cell(12, 5), -1);
  EXPECT_EQ(script_time, 1);
  EXPECT_FALSE(the_player.ducking) << "tick 0 holds no key: the hero's own key handling stands him up";
}

TEST_F(Playback, RecordedKeysGoToTheHerosBoundKeysAndDriveHim) {
  the_player.key_right = KEY_D;
  the_player.key_build = KEY_B;
  load_auto_script_no_dialog(save(make_recording(3, 5, 40, key_script::right)).c_str());
  playback_tick();
  EXPECT_TRUE(key[KEY_D]);
  EXPECT_FALSE(key[KEY_RIGHT]);
  EXPECT_FALSE(key[KEY_B]);
  EXPECT_TRUE(the_player.walking) << "playback runs the hero's key handling itself";
  playback_tick(16);
  EXPECT_EQ(the_player.x, 4 * 32);
}

TEST_F(Playback, DamagedBindingsAreNeverWritten) {
  the_player.key_up = KEY_MAX + 50;
  the_player.key_left = -7;
  the_player.key_right = 0;
  load_auto_script_no_dialog(save(make_recording(3, 5, 4, key_script::up | key_script::left | key_script::right)).c_str());
  playback_tick(5);  // under the sanitizers a write outside the table fails here
  EXPECT_FALSE(key[0]);
  EXPECT_FALSE(do_play_script);
}

TEST_F(Playback, HeroDoesNotReadTheRealKeysDuringAPlayback) {
  load_auto_script_no_dialog(save(make_recording(3, 5, 30)).c_str());
  playback_tick();
  key[KEY_RIGHT] = 1;
  for (int i = 0; i < 10; i++) the_player.do_logic();
  EXPECT_FALSE(the_player.walking);
  EXPECT_EQ(the_player.x, 3 * 32);
}

TEST_F(Playback, AZeroTickRecordingRestoresAndEndsOnTheFirstTick) {
  load_auto_script_no_dialog(save(make_recording(7, 5, 0)).c_str());
  playback_tick();
  EXPECT_EQ(the_player.x, 7 * 32);
  EXPECT_FALSE(do_play_script);
  EXPECT_TRUE(the_player.controls_enabled);
}

TEST_F(Playback, TheEndGivesTheControlsBackAndReleasesTheKeys) {
  load_auto_script_no_dialog(save(make_recording(3, 5, 10, key_script::right)).c_str());
  playback_tick(10);
  EXPECT_TRUE(do_play_script);
  EXPECT_TRUE(key[KEY_RIGHT]);
  EXPECT_FALSE(the_player.controls_enabled);
  playback_tick();
  EXPECT_FALSE(do_play_script);
  EXPECT_TRUE(the_player.controls_enabled);
  EXPECT_FALSE(key[KEY_RIGHT]) << "a key the recording held does not stay down after it";
}

TEST_F(Playback, F3StopsEachPlaybackOncePerPress) {
  load_auto_script_no_dialog(save(make_recording(3, 5, 100, key_script::right)).c_str());
  playback_tick(5);
  key[KEY_F3] = 1;
  playback_tick();
  EXPECT_FALSE(do_play_script);
  EXPECT_EQ(script_time, 0);
  EXPECT_FALSE(key[KEY_RIGHT]) << "the five action keys are released";
  EXPECT_FALSE(the_player.controls_enabled) << "F3 does not give the controls back";

  // Still held while the next playback starts: the latch keeps it from acting.
  load_auto_script_no_dialog(save(make_recording(3, 5, 100, key_script::right)).c_str());
  playback_tick(3);
  EXPECT_TRUE(do_play_script);
  key[KEY_F3] = 0;
  playback_tick();
  key[KEY_F3] = 1;
  playback_tick();
  EXPECT_FALSE(do_play_script) << "a new press stops the second playback too";
}

TEST_F(Playback, ATeleportPausesThePlaybackForTheWholeCarry) {
  make_level({"", "", "", "", "", "", "####################", "####################"}, 1, 5, 19, 0, "t.map", "end",
             {{4, 5, 12, 5}});
  load_auto_script_no_dialog(save(make_recording(3, 5, 60, key_script::right, "t.map")).c_str());
  playback_tick(17);  // one step onto the entrance; the key still held does not walk him on
  ASSERT_EQ(the_player.x, 4 * 32);
  playback_tick();
  ASSERT_TRUE(the_player.teleporting);
  int paused_at = script_time;
  int carry = 0;
  while (the_player.teleporting || the_player.teleport_anim_running) {
    EXPECT_EQ(script_time, paused_at);
    playback_tick();
    ASSERT_LT(++carry, 200);
  }
  EXPECT_EQ(carry, 84) << "vanishing and appearing, 42 ticks each";
  EXPECT_EQ(the_player.x, 12 * 32);
  EXPECT_EQ(script_time, paused_at + 1) << "it goes on with the next recorded tick as he stands whole again";
}

TEST_F(Playback, TheGamesTickPlaysTheRecordingRightAfterTheHero) {
  load_auto_script_no_dialog(save(make_recording(3, 5, 20, key_script::right)).c_str());
  game_tick();
  EXPECT_EQ(script_time, 1);
  EXPECT_EQ(the_player.x, 3 * 32);
  EXPECT_TRUE(the_player.walking);
}

// The game ends through its fatal path; the message goes to stdout, here joined to stderr.
class PlaybackDeath : public Playback {
 protected:
  void SetUp() override {
    Playback::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  // In the dying child: the stand-in data files are not the library's to free.
  static void load_and_die(const std::string& path) {
    dup2(2, 1);
    d_player = nullptr;
    d_tiles = nullptr;
    load_auto_script_no_dialog(path.c_str());
  }
};

TEST_F(PlaybackDeath, AMissingRecordingEndsTheGame) {
  EXPECT_EXIT(load_and_die(dir + "none.lwm"), ::testing::ExitedWithCode(1),
              "none.lwm: cannot be opened(.|\n)*Could not load\n.*none.lwm\nautoscript!");
}

TEST_F(PlaybackDeath, ADamagedRecordingEndsTheGameSayingWhy) {
  write_text_file(dir + "bad.lwm", "data/levels/tutorial/\nlesson1.map\n6000\n");
  EXPECT_EXIT(load_and_die(dir + "bad.lwm"), ::testing::ExitedWithCode(1),
              "bad.lwm: line 3: 6000 ticks(.|\n)*autoscript!");
}

TEST_F(PlaybackDeath, ARecordingWhoseLevelIsMissingEndsTheGameAsAMissingMapDoes) {
  std::string path = save(make_recording(3, 5, 5, 0, "gone.map"));
  EXPECT_EXIT(load_and_die(path), ::testing::ExitedWithCode(1), "Could Not load map!\n.*gone.map");
}

}  // namespace
