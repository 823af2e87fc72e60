// key_bindings_file_test.cpp -- the player's keys kept between runs: the file
// written byte for byte, read back, and every damaged form falling back to
// the defaults with a note naming the file.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/player/key_bindings_file.h"
#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "tests/support/headless.h"

namespace {

// Each test puts bindings on the global the_player, writes or reads a file in a temporary
// directory, and compares the hero's keys and the text on stderr with what is expected. The codes
// stand in the order up, down, left, right, build, restart, music, save. Most tests start from
// these chosen keys instead of the defaults, so that keys kept and keys replaced by defaults can
// be told apart.
const int chosen[key_action_count] = {KEY_W, KEY_X, KEY_A, KEY_D, KEY_B, KEY_ENTER, KEY_0, KEY_SLASH};

class KeyBindingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_allegro();
    // The directory is created but the file is not, which the test without a file relies on.
    path = make_temp_dir("keys") + "/key_bindings.txt";
    set_key_bindings(the_player, default_key_bindings);
  }
  // The hero is global, so keys left changed would carry over into other tests of the same run.
  void TearDown() override { set_key_bindings(the_player, default_key_bindings); }
  static std::vector<int> hero_keys() {
    int b[key_action_count];
    get_key_bindings(the_player, b);
    return std::vector<int>(b, b + key_action_count);
  }
  std::string path;
};

TEST_F(KeyBindingsFile, WrittenOneCodeALineAndReadBack) {
  set_key_bindings(the_player, chosen);
  std::string error;
  ASSERT_TRUE(write_key_bindings_file(path.c_str(), error)) << error;
  // Allegro counts letters from KEY_A = 1, so W is written as 23 and X as 24.
  EXPECT_EQ(read_text_file(path), "23\n24\n1\n4\n2\n67\n27\n74\n");
  // Without this reset the hero would still hold the chosen keys, and a read that did nothing
  // would pass.
  set_key_bindings(the_player, default_key_bindings);
  testing::internal::CaptureStderr();
  read_key_bindings_file(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(hero_keys(), std::vector<int>(chosen, chosen + key_action_count));
}

TEST_F(KeyBindingsFile, NoFileKeepsTheKeysSilently) {
  set_key_bindings(the_player, chosen);
  testing::internal::CaptureStderr();
  read_key_bindings_file(path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(hero_keys(), std::vector<int>(chosen, chosen + key_action_count));
}

// A file that is not eight whole numbers gives all eight defaults.
TEST_F(KeyBindingsFile, DamagedFilesGiveTheDefaultsWithANote) {
  // The note is a fragment that the message must contain, not its full text.
  struct damaged {
    const char* name;
    std::string text;
    const char* note;
  };
  // The binary text is given its length of 4, since its leading zero byte would otherwise end it
  // at once. The too large one holds eight good codes after 5000 spaces, so its size alone is what
  // condemns it.
  const damaged cases[] = {
      {"empty", "", "holds 0 key codes"},
      {"three_codes", "23 24 1", "holds 3 key codes"},
      {"a_word", "23\n24\n1\nfour\n2\n67\n27\n74\n", "the key for right is not a number"},
      {"trailing_letters", "23\n24\n1\n4\n2\n67\n27\n74x\n", "the key for save is not a number"},
      {"nine_codes", "23\n24\n1\n4\n2\n67\n27\n74\n9\n", "more than 8"},
      {"a_huge_number", "23\n24\n1\n4\n99999999999999999999\n67\n27\n74\n", "the key for build"},
      {"binary", std::string("\0\xff\x01\n", 4), "not a number"},
      {"too_large", std::string(5000, ' ') + "23 24 1 4 2 67 27 74", "too large"},
  };
  for (const damaged& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because the previous one left the defaults behind and would hide a
    // failed fallback.
    set_key_bindings(the_player, chosen);
    write_text_file(path, c.text);
    testing::internal::CaptureStderr();
    read_key_bindings_file(path.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_NE(err.find(c.note), std::string::npos) << err;
    EXPECT_EQ(hero_keys(), std::vector<int>(default_key_bindings, default_key_bindings + key_action_count));
  }
}

TEST_F(KeyBindingsFile, ADirectoryGivesTheDefaults) {
  set_key_bindings(the_player, chosen);
  // Something exists at the path but cannot be read as a file; unlike a missing file, this resets
  // the keys and is reported.
  std::filesystem::create_directory(path);
  testing::internal::CaptureStderr();
  read_key_bindings_file(path.c_str());
  EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
  EXPECT_EQ(hero_keys(), std::vector<int>(default_key_bindings, default_key_bindings + key_action_count));
}

// Codes that cannot be bound, or a key bound twice, give that action its default.
TEST_F(KeyBindingsFile, BadOrDuplicateCodesFallBackWithANote) {
  // The repair is per action here: build gets Space, restart keeps the first 67, music loses the
  // second and gets M, and the other five codes stay as read.
  write_text_file(path, "23\n24\n1\n4\n59\n67\n67\n74\n");  // Escape for build, Enter twice
  testing::internal::CaptureStderr();
  read_key_bindings_file(path.c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_EQ(hero_keys(), (std::vector<int>{KEY_W, KEY_X, KEY_A, KEY_D, KEY_SPACE, KEY_ENTER, KEY_M, KEY_SLASH}));
}

// A failed write keeps the old file and gives a reason.
TEST_F(KeyBindingsFile, AFailedWriteKeepsTheOldFile) {
  write_text_file(path, "old");
  set_key_bindings(the_player, chosen);
  atomic_file::fail_next_writes_at(atomic_file::fail_step::write);
  std::string error;
  EXPECT_FALSE(write_key_bindings_file(path.c_str(), error));
  // The failure setting is global and must be lifted before anything else writes. The check above
  // is an EXPECT, so a failure there still reaches this line.
  atomic_file::fail_next_writes_at(atomic_file::fail_step::none);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(read_text_file(path), "old");
}

}  // namespace
