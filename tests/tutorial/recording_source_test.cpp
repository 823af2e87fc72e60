// The recording builder: its source format, and recordings made by playing
// the source through the hero's logic, starting after another, checked
// against where the source expects the hero.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "game/story/auto_script.h"
#include "game/world/map.h"
#include "tests/player/hero_fixture.h"
#include "tests/support/base.h"
#include "tools/make_recording/recording_source.h"

namespace {

// Two stages are checked here. Parser tests hand parse_recording_source literal text and compare
// the filled recording_source, or the exact error for a bad source. Builder tests go through
// files: the fixture makes a small level, source() writes a source file naming it, and
// build_recording plays that file, filling the recording, the hero's end and an error text. The
// recording's hero and tiles are the state before its first tick, while the end is the state after
// the last one.
TEST(RecordingSource, ReadsItsFieldsAndKeys) {
  recording_source src;
  std::string error;
  ASSERT_TRUE(parse_recording_source("; a comment\ndirectory: data/levels/tutorial/\nmap: lesson1.map\n"
                                     "start: 5 9 left\nexpect: 11 9 right  # the edge\n\nwait 20\nhold right+space 3\n",
                                     src, error))
      << error;
  EXPECT_EQ(src.directory, "data/levels/tutorial/");
  EXPECT_EQ(src.map_file, "lesson1.map");
  EXPECT_TRUE(src.has_start);
  EXPECT_EQ(src.start.column, 5);
  EXPECT_EQ(src.start.facing_left, 1);
  EXPECT_TRUE(src.has_expect);
  EXPECT_EQ(src.expect.column, 11);
  EXPECT_EQ(src.expect.facing_left, 0);
  // An ASSERT, since the lines below index keys[0] and keys[1]. The comment, the fields and the
  // blank line add no entries.
  ASSERT_EQ(src.keys.size(), 2u);
  EXPECT_EQ(src.keys[0].keys, 0);
  EXPECT_EQ(src.keys[0].ticks, 20);
  // Keys joined by '+' become one mask, and "space" is read as the build key.
  EXPECT_EQ(src.keys[1].keys, key_script::right | key_script::build);
  // Comment and blank lines count: the hold is the eighth line of the text, though only the second
  // key entry.
  EXPECT_EQ(src.keys[1].line, 8);
}

// One refused source. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. The error is compared whole, line prefix included.
struct bad_source {
  const char* name;
  const char* text;
  const char* error;
};

// Lets GoogleTest print a failing case by its name; it is found through the type's own namespace.
std::ostream& operator<<(std::ostream& os, const bad_source& b) { return os << b.name; }

class BadSource : public ::testing::TestWithParam<bad_source> {};

TEST_P(BadSource, IsRefusedSayingWhere) {
  recording_source src;
  std::string error;
  EXPECT_FALSE(parse_recording_source(GetParam().text, src, error));
  EXPECT_EQ(error, GetParam().error);
}

// Faults of a single line carry its number; those of the source as a whole, such as a missing map
// or start together with after, carry none. Column 20 is the first one off the 20-column grid.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSource,
    ::testing::Values(
        bad_source{"NoMap", "directory: a/\nwait 3\n", "a source names its directory and its map"},
        bad_source{"DirectoryWithoutSlash", "directory: a\nmap: m\n", "line 1: the directory must end in '/'"},
        bad_source{"UnknownField", "directory: a/\nmap: m\nspeed: 3\n", "line 3: unknown field \"speed\""},
        bad_source{"StartOffTheGrid", "directory: a/\nmap: m\nstart: 20 3 left\n",
                   "line 3: start needs a column, a row and left or right"},
        bad_source{"ExpectWithoutFacing", "directory: a/\nmap: m\nexpect: 2 3\n",
                   "line 3: expect needs a column, a row and left or right"},
        bad_source{"BadKeyLine", "directory: a/\nmap: m\nhold jump 3\n", "line 3: cannot read \"hold jump 3\""},
        bad_source{"StartAndAfter", "directory: a/\nmap: m\nstart: 1 1 left\nafter: x.txt\n",
                   "a source starts either after another or at a place of its own"}),
    [](const ::testing::TestParamInfo<bad_source>& p) { return std::string(p.param.name); });

class Builder : public Hero {
 protected:
  void SetUp() override {
    // The floor is row 6, with a gap at columns 10 and 11 for the hero to fall through; without a
    // start field he begins at column 2, row 5.
    Hero::SetUp();
    do_play_script = 0;
    make_level({"", "", "", "", "", "#...................", "##########..########", "##########..########"}, 2,
               5, 19, 0, "m.map");
  }
  void TearDown() override {
    do_play_script = 0;
    Hero::TearDown();
  }
  std::string source(const std::string& name, const std::string& body) {
    write_text_file(dir + name, "directory: " + dir + "\nmap: m.map\n" + body);
    return dir + name;
  }
};

TEST_F(Builder, PlaysTheKeysFromTheMapsStartAndRecordsThem) {
  recording_file::recording rec;
  played_end end;
  std::string error;
  ASSERT_TRUE(build_recording(source("a.txt", "expect: 5 5 right\nwait 2\nhold right 47\n"), rec, end, error)) << error;
  EXPECT_EQ(rec.directory, dir);
  EXPECT_EQ(rec.map_file, "m.map");
  EXPECT_EQ(rec.hero.x, 2 * 32);
  EXPECT_EQ(rec.hero.facing_left, 0);
  // 2 ticks of waiting plus 47 of holding make 49; ticks[1] is thus the last idle one and ticks[2]
  // the first with right held.
  ASSERT_EQ(rec.ticks.size(), 49u);
  EXPECT_EQ(rec.ticks[1][recording_file::key_right], 0);
  EXPECT_EQ(rec.ticks[2][recording_file::key_right], -1);
  EXPECT_EQ(rec.tiles[0][7], the_map.block_layer[0][7]);
  EXPECT_EQ(end.x, 5 * 32);
  EXPECT_FALSE(do_play_script);
}

TEST_F(Builder, StartsWhereAnotherRecordingLeftTheHeroAndItsBlocks) {
  // The returned path is not needed: the second source names this file itself in its after field.
  source("first.txt", "start: 4 5 left\nwait 1\nhold right 8\nwait 20\npress space\nwait 20\n");
  recording_file::recording rec;
  played_end end;
  std::string error;
  ASSERT_TRUE(build_recording(source("second.txt", "after: first.txt\nexpect: 5 5 right\nwait 30\n"), rec, end, error))
      << error;
  EXPECT_EQ(rec.hero.x, 5 * 32) << "the first turned him and walked one step";
  EXPECT_EQ(rec.hero.facing_left, 0);
  // Tiles are indexed column first: he stands at column 5 facing right, so the block is at column
  // 6 of his row.
  EXPECT_EQ(rec.tiles[6][5], -3) << "the Standing Block the first one built";
}

TEST_F(Builder, RefusesARecordingThatEndsElsewhereOrLosesTheHero) {
  recording_file::recording rec;
  played_end end;
  std::string error;
  EXPECT_FALSE(build_recording(source("a.txt", "expect: 9 5 left\nhold right 10\n"), rec, end, error));
  EXPECT_NE(error.find("the hero ends at column 3, row 5, facing right, not at column 9, row 5, facing left"),
            std::string::npos)
      << error;
  // Walking left from column 12 brings him over the gap at column 11, and the long wait gives him
  // time to drop out of the level.
  EXPECT_FALSE(build_recording(source("b.txt", "start: 12 5 right\nhold left 40\nwait 200\n"), rec, end, error));
  EXPECT_NE(error.find("the hero falls out of the level"), std::string::npos) << error;
  // A source that starts after itself would never reach a beginning; the limit on the chain's
  // length ends it with an error.
  EXPECT_FALSE(build_recording(source("c.txt", "after: c.txt\n"), rec, end, error));
  EXPECT_NE(error.find("more than 8 sources start after each other"), std::string::npos) << error;
  // Written directly because source() always names m.map.
  write_text_file(dir + "d.txt", "directory: " + dir + "\nmap: none.map\n");
  EXPECT_FALSE(build_recording(dir + "d.txt", rec, end, error));
  EXPECT_NE(error.find("none.map: no such level"), std::string::npos) << error;
}

}  // namespace
