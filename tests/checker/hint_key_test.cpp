// F2 in play: asked for, the hint waits for the hero's rest, searches a
// slice a tick (a slow stand-in search never holds a tick up), shows its
// answer and drops it when the hero moves on; a second F2 or another level
// cancels; no hints in the lessons, a playback or the credits. Its marker
// and line are drawn the same on every backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game/player/player.h"
#include "game/shell/hint_key.h"
#include "game/solver/state_space.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"
#include "tests/checker/drawn_level.h"
#include "tests/support/headless.h"

namespace {

using clock_type = std::chrono::steady_clock;

// A search that needs `stand_in_needs` seconds of work, done in half
// milliseconds, each slice stopping at its deadline; then it answers
// `stand_in_answer`. Each slice's deadline is noted.
double stand_in_needs = 0;
hint_result stand_in_answer;
clock_type::time_point stand_in_deadline;

class stand_in_search : public hint_work {
 public:
  bool work(clock_type::time_point deadline) override {
    stand_in_deadline = deadline;
    while (done_ < stand_in_needs && clock_type::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      done_ += 0.0005;
    }
    return done_ >= stand_in_needs;
  }
  hint_result result() const override { return stand_in_answer; }

 private:
  double done_ = 0;
};

std::unique_ptr<hint_work> start_stand_in(const hint_limits&) {
  return std::unique_ptr<hint_work>(new stand_in_search);
}

void press_f2() {
  key[KEY_F2] = 1;
  hint_key();
  key[KEY_F2] = 0;
  hint_key();  // seen up: the latch opens again
}

class HintKey : public ::testing::Test {
 protected:
  void SetUp() override {
    checker_test_setup();
    cancel_hint();
    hint_search_start = start_hint_search;
    tutorial_number = 0;
    do_play_script = 0;
    credits_active = 0;
    start_level({"@.E", "###"});
  }
  void TearDown() override {
    cancel_hint();
    hint_search_start = start_hint_search;
  }
  // A drawn level, the hero at rest on it; "in play" from the file the_map names.
  void start_level(const std::vector<std::string>& rows) {
    solver::search_scope scope;
    solver::start_search_level(drawn_level("hint", rows, {}));
    int ticks = 0;
    solver::play_until_rest(nullptr, ticks);
    std::snprintf(the_map.loaded_path, sizeof the_map.loaded_path, "levels/hint.map");
  }
  // Ticks until the phase is `phase`, at most `most`; the ticks it took.
  int tick_until(hint_phase phase, int most) {
    for (int t = 1; t <= most; t++) {
      hint_tick();
      if (current_hint_phase() == phase) return t;
    }
    return -1;
  }
};

TEST_F(HintKey, F2ShowsTheNextMoveOnceTheHeroRests) {
  press_f2();
  EXPECT_EQ(current_hint_phase(), hint_phase::waiting);
  ASSERT_GT(tick_until(hint_phase::showing, 5), 0);
  EXPECT_EQ(static_cast<int>(current_hint().outcome), static_cast<int>(hint_outcome::next_move));
  EXPECT_EQ(hint_text(), "Press RIGHT (2 moves to the exit)");
  EXPECT_EQ(current_hint().cell_x, 1);
  // Shown for a few seconds, then gone.
  EXPECT_EQ(tick_until(hint_phase::idle, hint_show_ticks + 1), hint_show_ticks);
}

TEST_F(HintKey, TheHintWaitsWhileTheHeroIsUnderWay) {
  the_player.walking = -1;
  press_f2();
  for (int t = 0; t < 10; t++) hint_tick();
  EXPECT_EQ(current_hint_phase(), hint_phase::waiting);
  the_player.walking = 0;
  EXPECT_GT(tick_until(hint_phase::showing, 5), 0);
}

// The player's own keys name the move and the restart.
TEST_F(HintKey, TheLinesUseThePlayersKeys) {
  hint_search_start = start_stand_in;
  stand_in_needs = 0;
  struct text_case {
    hint_result answer;
    const char* text;
  };
  hint_result down_block;
  down_block.outcome = hint_outcome::next_move;
  down_block.kind = move_kind::build_down;
  down_block.moves_to_exit = 1;
  hint_result no_way;
  no_way.outcome = hint_outcome::no_way;
  hint_result late;
  late.outcome = hint_outcome::out_of_time;
  const text_case cases[] = {
      {down_block, "Press S + B (1 move to the exit)"},
      {no_way, "No way to the exit from here: press T to try again"},
      {late, "No hint found in time"},
  };
  player keep = the_player;
  the_player.key_down = KEY_S;
  the_player.key_build = KEY_B;
  the_player.key_restart = KEY_T;
  for (const text_case& c : cases) {
    stand_in_answer = c.answer;
    press_f2();
    ASSERT_GT(tick_until(hint_phase::showing, 5), 0);
    EXPECT_EQ(hint_text(), c.text);
    cancel_hint();
  }
  the_player = keep;
}

// A search that needs half a second of work: each tick gives it a slice
// that ends hint_slice_ms after the tick's start, so the work is spread over
// many ticks and the game goes on meanwhile. (The ticks' own times are
// checked by their median: a shared machine may stall any one of them.)
TEST_F(HintKey, ASlowSearchNeverHoldsATickUp) {
  hint_search_start = start_stand_in;
  stand_in_needs = 0.5;
  stand_in_answer = hint_result();
  stand_in_answer.outcome = hint_outcome::out_of_time;
  press_f2();
  std::vector<double> took;
  const std::string before(reinterpret_cast<const char*>(&the_player), sizeof the_player);
  while (current_hint_phase() != hint_phase::showing && took.size() < 1000) {
    auto start = clock_type::now();
    hint_tick();
    auto end = clock_type::now();
    took.push_back(std::chrono::duration<double>(end - start).count());
    if (current_hint_phase() == hint_phase::searching) {
      ASSERT_LE(stand_in_deadline - start, std::chrono::milliseconds(hint_slice_ms + 1));
    }
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(&the_player), sizeof the_player), before);
  }
  EXPECT_EQ(current_hint_phase(), hint_phase::showing);
  EXPECT_GE(took.size(), static_cast<std::size_t>(0.5 / (hint_slice_ms / 1000.0)));
  std::sort(took.begin(), took.end());
  EXPECT_LT(took[took.size() / 2], hint_slice_ms / 1000.0 + 0.005) << "a tick's share of the search, well inside 16.7 ms";
}

// What ends a hint before its time.
TEST_F(HintKey, ASecondF2ALevelChangeOrAMoveEndsIt) {
  hint_search_start = start_stand_in;
  stand_in_answer = hint_result();
  stand_in_answer.outcome = hint_outcome::next_move;
  struct end_case {
    const char* name;
    double needs;  // of the stand-in search: long enough to be cut short, or none
    void (*what)();
  };
  const end_case cases[] = {
      {"second F2 while searching", 10, [] { press_f2(); }},
      {"another level while searching", 10,
       [] { std::snprintf(the_map.loaded_path, sizeof the_map.loaded_path, "levels/other.map"); }},
      {"the hero turned while it shows", 0, [] { the_player.facing_left = 1; }},
      {"a block built while it shows", 0, [] { the_map.block_layer[5][5] = level_file::standing_block; }},
  };
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.name);
    start_level({"@.E", "###"});
    stand_in_needs = c.needs;
    press_f2();
    ASSERT_GT(tick_until(c.needs > 0 ? hint_phase::searching : hint_phase::showing, 5), 0);
    c.what();
    hint_tick();
    EXPECT_EQ(current_hint_phase(), hint_phase::idle);
  }
}

TEST_F(HintKey, NoHintsInALessonAPlaybackOrTheCredits) {
  int* flags[] = {&tutorial_number, &do_play_script, &credits_active};
  for (int* flag : flags) {
    *flag = 1;
    press_f2();
    EXPECT_EQ(current_hint_phase(), hint_phase::idle);
    *flag = 0;
  }
}

// The marker and the line are opaque: over a black and a white backdrop the
// pixels they cover are the same, and the marker's ring is yellow.
TEST_F(HintKey, TheMarkerAndTheLineReadOnEveryBackdrop) {
  press_f2();
  ASSERT_GT(tick_until(hint_phase::showing, 5), 0);
  BITMAP* on_black = create_bitmap(640, 480);
  BITMAP* on_white = create_bitmap(640, 480);
  clear_to_color(on_black, makecol(0, 0, 0));
  clear_to_color(on_white, makecol(255, 255, 255));
  draw_hint(on_black);
  draw_hint(on_white);
  int c = current_hint().cell_x, r = current_hint().cell_y;
  EXPECT_EQ(getpixel(on_black, c * 32 + 1, r * 32 + 16), makecol(255, 230, 0));
  EXPECT_EQ(getpixel(on_white, c * 32 - 2, r * 32 + 16), makecol(0, 0, 0));
  // The line sits above the cell, in the banner's colours.
  int covered = 0, differing = 0;
  for (int y = 0; y < r * 32 - 2; y++)
    for (int x = 0; x < 640; x++) {
      int black = getpixel(on_black, x, y), white = getpixel(on_white, x, y);
      if (black == makecol(0, 0, 0) && white == makecol(255, 255, 255)) continue;  // backdrop
      covered++;
      differing += black != white;
    }
  EXPECT_GT(covered, 500);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(on_black);
  destroy_bitmap(on_white);
}

}  // namespace
