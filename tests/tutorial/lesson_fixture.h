// lesson_fixture.h -- the game headless with its real data, lesson maps and
// recordings, driven by whole game ticks and frames, keys written into key[].
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "game/story/lesson.h"

// What the stand-in screens saw.
struct lesson_screens_seen {
  int titles = 0, intermissions = 0, wipes = 0, saves = 0;
};

class LessonTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts lesson n as the tutorial menu does.
  void start(int n);
  // One game tick and one frame (the frame types the message box).
  void frame(int n = 1);
  // Holds exactly these keys (scancodes) from now on; none releases all.
  void hold(std::initializer_list<int> keys);
  // Runs frames with nothing held until the box has typed its text, then
  // presses Enter and releases it, so the box closes.
  void close_box();
  // Closes the box open now and each one after it, checking that they say
  // `texts` in order with their portraits; ends with the last one closed
  // and the frame after it run.
  void talk(std::initializer_list<lesson_text> texts);
  // After one frame with no key down, holds `keys` for `ticks` frames, then releases them.
  void press(std::initializer_list<int> keys, int ticks = 1);
  // Runs frames until `done` holds (at most `limit`); false when it never did.
  template <class pred>
  bool frames_until(pred done, int limit = 2000) {
    for (int i = 0; i < limit; i++) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  // The box shows a text that begins with this one, and this portrait.
  static ::testing::AssertionResult shows(const lesson_text& t);
  static bool box_open();
  int cell(int c, int r) const;

  lesson_screens_seen seen_screens;
};

// Where a shipped recording leaves the hero when its playback is over, and
// the cells its lesson's next step then tests: one row per recording of the
// staged tree, read by the lessons' tests and by the test that plays each
// recording to its end.
struct cell_code {
  int column, row, code;
};
struct recording_end {
  const char* directory;  // as the game names it
  const char* file;
  int column, row, facing_left;
  std::vector<cell_code> cells;
  const char* next = nullptr;  // the recording played next, from where this one leaves him
};
extern const std::vector<recording_end> shipped_recordings;
void PrintTo(const recording_end& end, std::ostream* os);  // its file name, in test names and failures
const recording_end& recording_end_of(const std::string& file);
// The hero stands at rest in the row's cell with its facing, and its cells hold their codes.
::testing::AssertionResult ends_as(const recording_end& end);

// The hero's bound keys as the lessons read them.
extern const int k_up, k_down, k_left, k_right, k_build;
