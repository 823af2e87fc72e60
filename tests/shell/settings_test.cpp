// The settings file: three numbers, read leniently, written in a fixed layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "game/shell/atomic_file.h"

#include "game/shell/randomize.h"
#include "game/shell/settings.h"
#include "tests/support/headless.h"

namespace {

// Checks how the settings file is read and written, and the range randomize draws from. The
// settings are the globals sound_vol, midi_vol and current_screen_mode, which read_settings fills
// and write_settings stores, so a case that compares values sets them itself first. Files go into
// temporary directories, and one case makes the atomic writer fail on purpose.
struct settings_case {
  const char* name;
  const char* text;  // nullptr: no file at all
  int sound, midi, mode;
};

// Reading ends at the first number that cannot be read, and the values from there on come out as
// 255, 255 and 0: "30\nsoft\n1" gives 30, 255, 0. Volumes that were read are clamped to 0..255,
// and a mode other than 0 becomes 1, so 7 and -2147483648 both give 1.
const settings_case settings_cases[] = {
    {"missing_file", nullptr, 255, 255, 0},
    {"empty_file", "", 255, 255, 0},
    {"two_values", "10\n20\n", 10, 20, 0},
    {"three_values", "10\n20\n1", 10, 20, 1},
    {"one_line_spaces", "0 51 1", 0, 51, 1},
    {"garbage_first", "loud\n20\n1", 255, 255, 0},
    {"garbage_second_stops_the_rest", "30\nsoft\n1", 30, 255, 0},
    {"extra_values_ignored", "1\n2\n1\n99\n", 1, 2, 1},
    {"volumes_out_of_range_clamped", "999\n-5\n0", 255, 0, 0},
    {"odd_screen_mode_means_window", "5\n5\n7", 5, 5, 1},
    // Numbers are read strictly: one too large for an int cannot be read, and
    // stops the reading there; the largest ones that fit are clamped.
    {"overflow_first", "99999999999\n20\n1", 255, 255, 0},
    {"overflow_just_past_int_max", "10\n2147483648\n1", 10, 255, 0},
    {"overflow_below_int_min_screen_mode", "10\n20\n-2147483649", 10, 20, 0},
    {"overflow_of_many_digits", "10\n20\n123456789012345678901234567890", 10, 20, 0},
    {"int_limits_clamped", "2147483647\n-2147483648\n-2147483648", 255, 0, 1},
    {"junk_after_a_number_stops_the_next", "12abc\n20\n1", 12, 255, 0},
    {"sign_alone", "-\n20\n1", 255, 255, 0},
    {"plus_sign_and_tabs", "\t+40\t\r\n+0\r\n1\r\n", 40, 0, 1},
    {"hex_is_not_read_as_hex", "0x10\n20\n1", 0, 255, 0},
};

class SettingsRead : public ::testing::TestWithParam<settings_case> {};

TEST_P(SettingsRead, GivesValuesOrDefaults) {
  const settings_case& c = GetParam();
  // The globals outlive each case, so a value left by the row before must not pass for one read
  // here.
  sound_vol = midi_vol = 255;
  current_screen_mode = 0;
  std::string path = make_temp_dir("settings") + "/settings.txt";
  // A null text leaves the path without a file, while an empty text still creates an empty one.
  if (c.text) write_text_file(path, c.text);
  read_settings(path.c_str());
  EXPECT_EQ(sound_vol, c.sound);
  EXPECT_EQ(midi_vol, c.midi);
  EXPECT_EQ(current_screen_mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsRead, ::testing::ValuesIn(settings_cases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SettingsWrite, LineFeedAfterTheFirstTwoOnlyAndReadsBack) {
  std::string path = make_temp_dir("settings") + "/settings.txt";
  sound_vol = 102;
  midi_vol = 0;
  current_screen_mode = 1;
  ASSERT_TRUE(write_settings(path.c_str()));
  EXPECT_EQ(read_text_file(path), "102\n0\n1");
  // These differ from the values written, so the checks below pass only if all three were read
  // back from the file.
  sound_vol = midi_vol = 7;
  current_screen_mode = 0;
  read_settings(path.c_str());
  EXPECT_EQ(sound_vol, 102);
  EXPECT_EQ(midi_vol, 0);
  EXPECT_EQ(current_screen_mode, 1);
}

TEST(SettingsWrite, UnwritablePlaceReportsFailure) {
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(write_settings("/nonexistent-dir/settings.txt"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("/nonexistent-dir/settings.txt"), std::string::npos);
}

TEST(SettingsWrite, GoesThroughTheAtomicWriterSoAFailedWriteKeepsTheOldFile) {
  using atomic_file::fail_step;
  std::string dir = make_temp_dir("settings");
  std::string path = dir + "/settings.txt";
  write_text_file(path, "51\n102\n1");
  sound_vol = midi_vol = 0;
  // Every step of the writer fails as safely (its own test); one failure shows
  // this file is written through it.
  atomic_file::fail_next_writes_at(fail_step::rename);
  std::string error;
  EXPECT_FALSE(write_settings(path.c_str(), error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(read_text_file(path), "51\n102\n1");
  // Counts the directory's entries: one means that settings.txt is alone and the failed write left
  // no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  // Switches the forced failure off again, so that it cannot reach a later write in the same
  // process.
  atomic_file::fail_next_writes_at(fail_step::none);
}

TEST(Randomize, StaysWithinAToAPlusBMinusOneAndReachesBothEnds) {
  bool seen_low = false, seen_high = false;
  // With five values to draw from, 2000 draws make missing 120 or 124 practically impossible if
  // the spread is even.
  for (int i = 0; i < 2000; i++) {
    int r = randomize(120, 5);
    ASSERT_GE(r, 120);
    ASSERT_LE(r, 124);
    seen_low |= (r == 120);
    seen_high |= (r == 124);
  }
  EXPECT_TRUE(seen_low);
  EXPECT_TRUE(seen_high);
  EXPECT_EQ(randomize(3, 1), 3);
  EXPECT_EQ(randomize(3, 0), 3);  // an empty choice never divides by zero
}

}  // namespace
