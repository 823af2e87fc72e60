// lesson.h -- the lesson machine: a lesson is a table of steps, and each tick
// the step numbered `tutorial_switch` may act once. The four lesson files
// hold the tables; tutorial.cpp runs them.
#pragma once

#include <vector>

// A message of the lesson: its text (black, '|' new line, '^' pause) and the
// d_portraits picture shown with it, -1 for none. A null text shows nothing.
struct lesson_text {
  const char* text = nullptr;
  int portrait = -1;
};

enum class step_kind {
  say,          // once the box is closed: shows the message, goes on
  say_at_once,  // shows the message and goes on, box open or not
  play,         // once the box is closed: starts the recording, goes on
  after_play,   // once the playback is over and the box closed: shows the message, goes on
  task,         // once the box is closed: tests its lines, in order
  task_any_time,  // tests its lines whether the box is open or not
  idle          // the last step: nothing more happens
};

// What a task's line does when its test holds.
enum class line_effect {
  warn,                 // shows the line's warning; the step stays
  success,              // shows the step's message and goes on
  success_controls_on,  // the same, and the hero's controls come back
  hold,                 // the hero's controls go off; the step stays
  hold_and_test_on,     // the controls go off, and the next lines are tested too
  wait                  // nothing this tick; the step stays
};

// Where a demonstration leaves the hero: his cell and facing, at rest, on
// the blocks of the lesson's own map (every demonstration leaves them so).
// A recording that cannot be read is stood in for by this end.
struct demonstration_end {
  int column = 0, row = 0, facing_left = 0;
};

struct task_line {
  bool (*test)();
  line_effect effect;
  lesson_text warning;  // for `warn`
};

struct lesson_step {
  int number = 0;
  step_kind kind = step_kind::idle;
  lesson_text text;                // the message said, or a task's success message
  const char* recording = nullptr;  // for `play`: the file in the lesson directory
  demonstration_end end;            // for `play`: where the recording leaves the hero
  std::vector<task_line> lines;    // for tasks
  int next = 0;
  bool controls_on = false;  // a `say` that also gives the hero his controls back
};

using lesson_table = std::vector<lesson_step>;

// Builders for the tables.
lesson_step say(int number, lesson_text text, int next);
lesson_step say_controls_on(int number, lesson_text text, int next);
lesson_step say_at_once(int number, lesson_text text, int next);
lesson_step play(int number, const char* recording, demonstration_end end, int next);
lesson_step after_play(int number, lesson_text text, int next);
lesson_step task(int number, std::vector<task_line> lines, lesson_text success, int next);
lesson_step task_any_time(int number, std::vector<task_line> lines, lesson_text success, int next);
lesson_step last_step(int number);

// The lessons' tables (lesson_steps: of lesson 1 to 4), for the tests.
const lesson_table& lesson_1_steps();
const lesson_table& lesson_2_steps();
const lesson_table& lesson_3_steps();
const lesson_table& lesson_4_steps();
const lesson_table& lesson_steps(int lesson);

// Lets the step numbered `tutorial_switch` act, once.
void run_lesson_step(const lesson_table& lesson);

// The tests a task's lines are made of.
bool up_key();     // the hero's bound keys, read from the key table
bool down_key();
bool left_key();
bool right_key();
bool build_key();
bool hero_in(int column, int row);     // the hero's top-left corner lies in that cell
bool cell_is(int column, int row, int code);  // the block layer's cell holds the code
bool block_anim_running();             // a build or destroy animation is still playing
