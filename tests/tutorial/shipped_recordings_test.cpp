// Each recording of the staged tree, played from its start to its end by the
// game's own tick, leaves the hero and the blocks as the step after it needs
// (the rows of `shipped_recordings`). A lesson map changed without its
// recording made again fails here.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player.h"
#include "game/shell/do_logic.h"
#include "game/story/auto_script.h"
#include "game/story/recording_file.h"
#include "game/story/tutorial.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/tutorial/lesson_fixture.h"

namespace {

class ShippedRecording : public LessonTest, public ::testing::WithParamInterface<recording_end> {
 protected:
  // The recording as its file holds it.
  static recording_file::recording read(const std::string& path) {
    recording_file::recording rec;
    std::string error;
    std::vector<std::string> notes;
    EXPECT_TRUE(recording_file::read_file(path.c_str(), rec, error, notes)) << path << ": " << error;
    EXPECT_TRUE(notes.empty()) << path << ": " << (notes.empty() ? "" : notes.front());
    return rec;
  }
};

TEST_P(ShippedRecording, PlaysToItsEndAndLeavesWhatTheNextStepNeeds) {
  const recording_end& end = GetParam();
  const std::string path = std::string(end.directory) + end.file;
  const recording_file::recording rec = read(path);
  ASSERT_FALSE(HasFailure());
  load_auto_script_no_dialog(path.c_str());
  const int restarts = the_player.restarts;
  int ticks = 0;
  while (do_play_script && ticks < 2 * recording_file::capacity) {
    frame();
    ticks++;
  }
  ASSERT_FALSE(do_play_script) << "still playing after " << ticks << " ticks";
  EXPECT_GT(ticks, static_cast<int>(rec.ticks.size())) << "every recorded tick was played";
  EXPECT_TRUE(the_player.controls_enabled) << "the end gives the controls back";
  EXPECT_TRUE(ends_as(end));
  EXPECT_EQ(the_player.restarts, restarts) << "he never fell out of the level";
  EXPECT_EQ(seen_screens.titles + seen_screens.intermissions + seen_screens.wipes, 0) << "nor took its exit";

  if (!end.next) return;
  SCOPED_TRACE(std::string("the next recording, ") + end.next);
  const recording_file::recording next = read(std::string(end.directory) + end.next);
  EXPECT_EQ(next.hero.x, the_player.x);
  EXPECT_EQ(next.hero.y, the_player.y);
  EXPECT_EQ(next.hero.facing_left, the_player.facing_left);
  EXPECT_EQ(next.hero.falling, the_player.falling);
  EXPECT_EQ(next.hero.ducking, the_player.ducking);
  EXPECT_EQ(next.hero.looking_up, the_player.looking_up);
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) EXPECT_EQ(next.tiles[c][r], cell(c, r)) << "cell (" << c << ", " << r << ")";
}

std::string row_name(const ::testing::TestParamInfo<recording_end>& p) {
  std::string name = p.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Staged, ShippedRecording, ::testing::ValuesIn(shipped_recordings), row_name);

// The hero's place, pose and controls, the running build animations and the
// block layer: everything a lesson's next step may test.
std::vector<int> hero_and_blocks() {
  const player& p = the_player;
  std::vector<int> v = {p.x,       p.y,      p.facing_left, p.falling, p.ducking, p.looking_up, p.walking,
                        p.rising, p.step_pixels, p.controls_enabled, static_cast<int>(the_build_block_anim.size())};
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) v.push_back(the_map.block_layer[c][r]);
  return v;
}

std::vector<recording_end> lesson_recordings() {
  std::vector<recording_end> rows;
  for (const recording_end& e : shipped_recordings)
    if (std::string(e.file).rfind("lesson_", 0) == 0) rows.push_back(e);
  return rows;
}

class SkippedDemonstration : public ShippedRecording {};

// F3 in a lesson, at any moment of a demonstration (before its first tick,
// early, halfway, on its last recorded tick), skips it to its end: on the
// tick of the press the hero, his controls and the blocks are as the whole
// recording leaves them when watched.
TEST_P(SkippedDemonstration, F3AtAnyMomentEndsItAsWatchedToTheEnd) {
  const recording_end& end = GetParam();
  const std::string path = std::string(end.directory) + end.file;
  const int ticks = static_cast<int>(read(path).ticks.size());
  ASSERT_FALSE(HasFailure());
  tutorial_number = end.file[7] - '0';  // "lesson_N_..."
  load_auto_script_no_dialog(path.c_str());
  ASSERT_TRUE(frames_until([] { return !do_play_script; }, 2 * recording_file::capacity));
  const std::vector<int> watched = hero_and_blocks();
  ASSERT_TRUE(ends_as(end));

  for (int moment : {0, 1, ticks / 4, ticks / 2, ticks - 1}) {
    SCOPED_TRACE("F3 at tick " + std::to_string(moment));
    key_F3_down = 0;
    load_auto_script_no_dialog(path.c_str());
    ASSERT_TRUE(frames_until([moment] { return script_time >= moment; }));
    ASSERT_TRUE(do_play_script);
    hold({KEY_F3});
    frame();
    hold({});
    EXPECT_FALSE(do_play_script);
    EXPECT_EQ(hero_and_blocks(), watched);
    EXPECT_EQ(seen_screens.titles + seen_screens.intermissions + seen_screens.wipes, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Staged, SkippedDemonstration, ::testing::ValuesIn(lesson_recordings()), row_name);

}  // namespace
