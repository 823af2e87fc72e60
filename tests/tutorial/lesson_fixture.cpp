// lesson_fixture.cpp -- driving a lesson through the game's real tick.
#include "tests/tutorial/lesson_fixture.h"

#include <cstring>
#include <stdexcept>

#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/save_load_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/do_logic.h"
#include "game/story/auto_script.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/story/tutorial_screen.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

const int k_up = KEY_UP, k_down = KEY_DOWN, k_left = KEY_LEFT, k_right = KEY_RIGHT, k_build = KEY_SPACE;

namespace {

lesson_screens_seen* seen_now = nullptr;
void title_seen() { seen_now->titles++; }
void intermission_seen() { seen_now->intermissions++; }
void wipe_seen() { seen_now->wipes++; }
void no_banner() {}
// The player leaves the save screen having let go of the save key.
void save_seen() {
  seen_now->saves++;
  key[the_player.key_save] = 0;
}

}  // namespace

void LessonTest::SetUp() {
  static bool ready = false;
  headless_datafiles();
  if (!ready) {
    if (!buffer) buffer = create_bitmap(640, 480);
    the_player.init_sprites();
    initialize_building_blocks();
    the_map.initialize();
    the_message.initialize();
    ready = true;
  }
  seen_now = &seen_screens;
  the_player_screens = {wipe_seen, intermission_seen, title_seen, no_banner, no_banner, no_banner};
  the_slot_screen_calls.save_game = save_seen;
  release_all_keys();
  the_player.key_up = KEY_UP;
  the_player.key_down = KEY_DOWN;
  the_player.key_left = KEY_LEFT;
  the_player.key_right = KEY_RIGHT;
  the_player.key_build = KEY_SPACE;
  the_player.key_restart = KEY_R;
  the_player.key_save = KEY_S;
  build_key_down = 0;
  key_F3_down = 0;
  close_message_key = 0;
  done_trigger = 0;
  the_player.clear_statistics();
  for (int& n : hero_sounds_played) n = 0;
}

void LessonTest::TearDown() {
  release_all_keys();
  tutorial_number = -1;
  tutorial_switch = 0;
  do_play_script = 0;
  the_message.deactivate();
  std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
  the_slot_screen_calls.save_game = save_game_screen;
  seen_now = nullptr;
}

void LessonTest::start(int n) { start_lesson(n); }

void LessonTest::frame(int n) {
  for (int i = 0; i < n; i++) {
    do_logic();
    the_message.draw();
  }
}

void LessonTest::hold(std::initializer_list<int> keys) {
  release_all_keys();
  for (int k : keys) key[k] = -1;
}

void LessonTest::close_box() {
  hold({});
  ASSERT_TRUE(frames_until([] { return the_message.text_done != 0; })) << "the box never finished typing";
  frame();  // a press counts once the box has seen every key up with its text done
  hold({KEY_ENTER});
  frame();
  hold({});
  frame();
  ASSERT_FALSE(box_open()) << "the box did not close";
}

void LessonTest::talk(std::initializer_list<lesson_text> texts) {
  for (const lesson_text& t : texts) {
    close_box();
    ASSERT_TRUE(frames_until([] { return box_open(); }, 200)) << "no message after the box closed; expected \""
                                                               << t.text << "\"";
    ASSERT_TRUE(shows(t));
  }
  close_box();
}

void LessonTest::press(std::initializer_list<int> keys, int ticks) {
  hold({});
  frame();  // the hero sees the keys up first, as between any two presses of a player
  hold(keys);
  frame(ticks);
  hold({});
}

::testing::AssertionResult LessonTest::shows(const lesson_text& t) {
  if (!the_message.active) return ::testing::AssertionFailure() << "the box is closed; expected \"" << t.text << "\"";
  if (!the_message.text || std::strncmp(the_message.text, t.text, std::strlen(t.text)) != 0)
    return ::testing::AssertionFailure() << "the box says \"" << (the_message.text ? the_message.text : "")
                                         << "\", not \"" << t.text << "...\"";
  if (the_message.portrait != t.portrait)
    return ::testing::AssertionFailure() << "portrait " << the_message.portrait << ", not " << t.portrait;
  return ::testing::AssertionSuccess();
}

bool LessonTest::box_open() { return the_message.active != 0; }

int LessonTest::cell(int c, int r) const { return the_map.block_layer[c][r]; }

const std::vector<recording_end> shipped_recordings = {
    // At the cliff's edge; the second demonstration starts here.
    {"data/levels/tutorial/", "lesson_1_1.lwm", 11, 9, 0, {}, "lesson_1_2.lwm"},
    // On the ground below the cliff; the player walks on to the exit.
    {"data/levels/tutorial/", "lesson_1_2.lwm", 12, 12, 0, {}},
    // Before the gap, whose cell (10, 7) his Down Block then fills.
    {"data/levels/tutorial/", "lesson_2_1.lwm", 9, 6, 0, {{10, 7, -1}}},
    // On the Up Restriction Block, the cells of his Standing Block (3, 4) and
    // Down Block (3, 5) ahead of him empty again.
    {"data/levels/tutorial/", "lesson_3_1.lwm", 2, 4, 0, {{2, 5, -8}, {3, 4, -1}, {3, 5, -1}}},
    // Home on the credits level's start, where he vanishes once the list is over.
    {"data/levels/original levels/", "credits.lwm", 1, 12, 0, {}},
};

void PrintTo(const recording_end& end, std::ostream* os) { *os << end.directory << end.file; }

const recording_end& recording_end_of(const std::string& file) {
  for (const recording_end& e : shipped_recordings)
    if (file == e.file) return e;
  throw std::invalid_argument("no shipped recording " + file);
}

::testing::AssertionResult ends_as(const recording_end& end) {
  const player& p = the_player;
  bool at_rest = !p.walking && !p.falling && !p.rising && !p.teleporting && !p.step_pixels;
  if (p.x != end.column * 32 || p.y != end.row * 32 || p.facing_left != end.facing_left || !at_rest)
    return ::testing::AssertionFailure() << end.file << ": the hero at x " << p.x << " y " << p.y << " facing_left "
                                         << p.facing_left << (at_rest ? ", at rest" : ", moving") << "; expected cell ("
                                         << end.column << ", " << end.row << ") facing_left " << end.facing_left
                                         << " at rest";
  for (const cell_code& c : end.cells)
    if (the_map.block_layer[c.column][c.row] != c.code)
      return ::testing::AssertionFailure() << end.file << ": cell (" << c.column << ", " << c.row << ") holds "
                                           << the_map.block_layer[c.column][c.row] << ", not " << c.code;
  return ::testing::AssertionSuccess();
}
