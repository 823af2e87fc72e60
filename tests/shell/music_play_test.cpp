// Songs really played: through the bundled software synthesizer on a null
// sound device, and without digital audio, where the game retries without
// MIDI and keeps the song timing. Needs a display (the library's timer) and
// is run by music_play.sh, which sets up the X server and the sound device.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "build_settings.h"
#include "game/shell/initialization.h"
#include "game/shell/music.h"
#include "tests/shell/music_midi.h"
#include "tests/support/headless.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Waits up to `seconds` for `done`; false on timeout.
template <class F>
bool wait_for(double seconds, F done) {
  auto end = clock_type::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (clock_type::now() > end) return false;
    rest(5);
  }
  return true;
}

class Songs : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = make_temp_dir("songs"); }
  void TearDown() override {
    stop_midi();
    destroy_music();
  }
  void add_song(int notes) {
    MIDI* m = load_midi(write_song(dir + "/s" + std::to_string(music.size()) + ".mid", notes).c_str());
    ASSERT_NE(m, nullptr);
    music.push_back(m);
  }
};

// A song of two half-second notes advances, ends, and the next check starts another.
void a_song_advances_and_ends(std::vector<MIDI*>&) {
  change_music();
  ASSERT_TRUE(wait_for(2, [] { return midi_pos >= 1; })) << "midi_pos " << midi_pos;
  auto started = clock_type::now();
  ASSERT_TRUE(wait_for(5, [] { return midi_pos < 0; })) << "midi_pos " << midi_pos;
  double seconds = std::chrono::duration<double>(clock_type::now() - started).count();
  EXPECT_GT(seconds, 0.2);
  check_change_music();
  EXPECT_TRUE(wait_for(2, [] { return midi_pos >= 0; }));
}

class Synth : public Songs {};

TEST_F(Synth, TheBundledPatchesGiveTheSoftwareSynthesizer) {
  ASSERT_TRUE(install_game_sound()) << allegro_error;
  ASSERT_NE(digi_driver, nullptr);
  EXPECT_NE(digi_driver->id, DIGI_NONE) << "no digital audio: " << digi_driver->name;
  ASSERT_NE(midi_driver, nullptr);
  EXPECT_EQ(midi_driver->id, MIDI_DIGMID) << midi_driver->name;
  add_song(2);
  a_song_advances_and_ends(music);
  remove_sound();
}

TEST_F(Synth, ASingleSongRestartsOnEveryChange) {
  ASSERT_TRUE(install_game_sound()) << allegro_error;
  add_song(8);
  change_music();
  ASSERT_TRUE(wait_for(3, [] { return midi_pos >= 2; }));
  change_music();  // the music key
  EXPECT_EQ(current_music, 0);
  EXPECT_LT(midi_pos, 2);
  EXPECT_GE(midi_pos, 0);
  remove_sound();
}

// A patch set cut short or changed (the synthesizer crashes or hangs on such
// a file as a song plays) is refused before the library reads it: the game
// starts with digital sound and no MIDI, and says which file it refused.
TEST_F(Synth, ADamagedPatchSetIsRefusedAndTheGamePlaysWithoutMidi) {
  const char* list = LUNEWICK_STAGE_DIR "/data/checksums.txt";
  std::string whole = read_text_file(std::getenv("LUNEWICK_PATCHES"));
  ASSERT_GT(whole.size(), 100000u);
  std::string changed = whole;
  for (std::size_t i = 4096; i < changed.size(); i += changed.size() / 64) changed[i] = static_cast<char>(~changed[i]);
  for (const std::string& bytes : {whole.substr(0, whole.size() / 2), changed}) {
    SCOPED_TRACE(bytes.size());
    std::string patches = dir + "/patches.dat";
    write_text_file(patches, bytes);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(install_game_sound(patches, list)) << allegro_error;
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(patches + " is damaged or from another build"), std::string::npos) << said;
    EXPECT_NE(said.find("the game plays without music"), std::string::npos) << said;
    ASSERT_NE(digi_driver, nullptr);
    EXPECT_NE(digi_driver->id, DIGI_NONE);
    ASSERT_NE(midi_driver, nullptr);
    EXPECT_EQ(midi_driver->id, MIDI_NONE) << midi_driver->name;
    add_song(2);
    a_song_advances_and_ends(music);  // the songs keep time, so song changes go on
    stop_midi();
    destroy_music();
    remove_sound();
  }
  // The whole patch set passes the check, and is the file the library then reads.
  std::string patches = dir + "/patches.dat";
  write_text_file(patches, whole);
  ASSERT_TRUE(install_game_sound(patches, list)) << allegro_error;
  EXPECT_EQ(midi_driver->id, MIDI_DIGMID) << midi_driver->name;
  EXPECT_EQ(std::string(get_config_string("sound", "patches", "")), patches);
  // Played last: the device's capture, which music_play.sh reads, is made
  // afresh at each installation.
  add_song(2);
  a_song_advances_and_ends(music);
  stop_midi();
  remove_sound();
  use_patches(std::getenv("LUNEWICK_PATCHES"));
}

class NoAudio : public Songs {};

// With the patches found but no digital audio, the library's MIDI synthesizer
// cannot start and the first installation fails; the game retries without
// MIDI, and songs still keep time, so song changes go on as usual.
TEST_F(NoAudio, TheGameRetriesWithoutMidiAndKeepsTheSongTiming) {
  ASSERT_NE(install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr), 0) << "this machine has digital audio";
  ASSERT_TRUE(install_game_sound()) << allegro_error;
  ASSERT_NE(midi_driver, nullptr);
  EXPECT_EQ(midi_driver->id, MIDI_NONE);
  add_song(2);
  a_song_advances_and_ends(music);
  remove_sound();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (install_allegro(SYSTEM_AUTODETECT, &errno, std::atexit) != 0) {
    std::fprintf(stderr, "these tests need a display (run them through music_play.sh)\n");
    return 1;
  }
  install_timer();
  const char* patches = std::getenv("LUNEWICK_PATCHES");
  use_patches(patches ? patches : LUNEWICK_STAGE_DIR "/patches.dat");
  int result = RUN_ALL_TESTS();
  allegro_exit();
  return result;
}
