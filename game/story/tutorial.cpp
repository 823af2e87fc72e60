// tutorial.cpp -- the lesson in play and the machine that runs its steps.
#include "game/story/tutorial.h"

#include <cstdio>
#include <string>
#include <utility>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/keys.h"
#include "game/story/auto_script.h"
#include "game/story/lesson.h"
#include "game/story/message.h"
#include "game/story/tutorial_screen.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

int tutorial_number = -1;
int tutorial_switch = 0;
char tutorial_location[256] = "data/levels/tutorial/";
char tutorial_level_1[256] = "lesson1.map";
char tutorial_level_2[256] = "lesson2.map";
char tutorial_level_3[256] = "lesson3.map";
char tutorial_level_4[256] = "lesson4.map";

void check_tutorial() {
  switch (tutorial_number) {
    case 1: check_tutorial_1(); break;
    case 2: check_tutorial_2(); break;
    case 3: check_tutorial_3(); break;
    case 4: check_tutorial_4(); break;
    default: break;
  }
}

const lesson_table& lesson_steps(int lesson) {
  switch (lesson) {
    case 1: return lesson_1_steps();
    case 2: return lesson_2_steps();
    case 3: return lesson_3_steps();
    default: return lesson_4_steps();
  }
}

// ---- Building the tables ----------------------------------------------------

namespace {

lesson_step spoken(int number, step_kind kind, lesson_text text, int next) {
  lesson_step s;
  s.number = number;
  s.kind = kind;
  s.text = text;
  s.next = next;
  return s;
}

lesson_step with_lines(int number, step_kind kind, std::vector<task_line> lines, lesson_text success, int next) {
  lesson_step s = spoken(number, kind, success, next);
  s.lines = std::move(lines);
  return s;
}

}  // namespace

lesson_step say(int number, lesson_text text, int next) { return spoken(number, step_kind::say, text, next); }

lesson_step say_controls_on(int number, lesson_text text, int next) {
  lesson_step s = say(number, text, next);
  s.controls_on = true;
  return s;
}

lesson_step say_at_once(int number, lesson_text text, int next) {
  return spoken(number, step_kind::say_at_once, text, next);
}

lesson_step play(int number, const char* recording, demonstration_end end, int next) {
  lesson_step s = spoken(number, step_kind::play, {}, next);
  s.recording = recording;
  s.end = end;
  return s;
}

lesson_step after_play(int number, lesson_text text, int next) {
  return spoken(number, step_kind::after_play, text, next);
}

lesson_step task(int number, std::vector<task_line> lines, lesson_text success, int next) {
  return with_lines(number, step_kind::task, std::move(lines), success, next);
}

lesson_step task_any_time(int number, std::vector<task_line> lines, lesson_text success, int next) {
  return with_lines(number, step_kind::task_any_time, std::move(lines), success, next);
}

lesson_step last_step(int number) { return spoken(number, step_kind::idle, {}, number); }

// ---- Running a step ---------------------------------------------------------

namespace {

// Every lesson message is black text; a box already open drops it. The hero
// reads no keys while the box is open, so a turn he was counting when it
// opened is dropped: a tap after it turns him again instead of walking.
void show(const lesson_text& t) {
  if (!t.text) return;
  if (!the_message.active_state()) the_player.turn_counter = 0;
  the_message.set(t.text, 0, 0, 0, t.portrait);
}

void go_on(const lesson_step& s) { tutorial_switch = s.next; }

// Said when a demonstration's recording cannot be read.
const lesson_text demonstration_lost = {
    "Oops! I can't show you this|one: its recording is damaged.|Let's go on from where it|would have left me.", 19};

// The hero stands at the demonstration's end, at once, his controls on.
void stand_at(const demonstration_end& end) {
  player& p = the_player;
  p.flush();
  p.x = end.column * 32;
  p.y = end.row * 32;
  p.facing_left = end.facing_left;
  p.step_pixels = 0;
  p.turn_counter = 0;
  p.rising = 0;
  p.teleport_anim_running = 0;
  p.in_anim_running = 0;
  p.alpha = 255;
  p.controls_enabled = -1;
}

// A demonstration whose recording cannot be read: a notice, and the lesson
// goes on from where the demonstration leaves the hero, on the lesson's own
// blocks read again from its map. When that map cannot be read either, the
// lesson is over: the lesson menu opens with the notice.
void go_on_without(const lesson_step& s, const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "%s: %s; the lesson goes on without its demonstration\n", path.c_str(), reason.c_str());
  std::string why;
  if (the_map.try_reload(why)) {
    stand_at(s.end);
    show(demonstration_lost);
    return;
  }
  tutorial_notice = path + ": " + reason;
  std::fprintf(stderr, "%s: %s\n", the_map.loaded_path, why.c_str());
  tutorial_number = -1;
  tutorial_switch = 0;
  if (!the_title_screens.tutorial()) the_player_screens.title();
}

void start_recording(const lesson_step& s) {
  std::string path = std::string(loader_directory) + s.recording;
  std::string reason;
  if (!try_load_auto_script(path.c_str(), reason)) go_on_without(s, path, reason);
}

// The first line whose test holds acts; `hold_and_test_on` lets the next ones be tested too.
void run_task(const lesson_step& s) {
  for (const task_line& line : s.lines) {
    if (!line.test()) continue;
    switch (line.effect) {
      case line_effect::warn: show(line.warning); return;
      case line_effect::success_controls_on: the_player.controls_enabled = -1; [[fallthrough]];
      case line_effect::success: show(s.text); go_on(s); return;
      case line_effect::hold: the_player.controls_enabled = 0; return;
      case line_effect::hold_and_test_on: the_player.controls_enabled = 0; break;
      case line_effect::wait: return;
    }
  }
}

const lesson_step* find_step(const lesson_table& lesson, int number) {
  for (const lesson_step& s : lesson)
    if (s.number == number) return &s;
  return nullptr;
}

}  // namespace

void run_lesson_step(const lesson_table& lesson) {
  const lesson_step* s = find_step(lesson, tutorial_switch);
  if (!s) return;
  bool box_closed = !the_message.active_state();
  switch (s->kind) {
    case step_kind::say:
      if (!box_closed) return;
      show(s->text);
      if (s->controls_on) the_player.controls_enabled = -1;
      go_on(*s);
      return;
    case step_kind::say_at_once: show(s->text); go_on(*s); return;
    case step_kind::play:
      if (!box_closed) return;
      go_on(*s);
      start_recording(*s);
      return;
    case step_kind::after_play:
      if (do_play_script || !box_closed) return;
      show(s->text);
      go_on(*s);
      return;
    case step_kind::task:
      if (box_closed) run_task(*s);
      return;
    case step_kind::task_any_time: run_task(*s); return;
    case step_kind::idle: return;
  }
}

// ---- The tests of the tasks -------------------------------------------------

bool up_key() { return scancode_down(the_player.key_up); }
bool down_key() { return scancode_down(the_player.key_down); }
bool left_key() { return scancode_down(the_player.key_left); }
bool right_key() { return scancode_down(the_player.key_right); }
bool build_key() { return scancode_down(the_player.key_build); }

bool hero_in(int column, int row) { return the_player.x / 32 == column && the_player.y / 32 == row; }

bool cell_is(int column, int row, int code) {
  return column >= 0 && column < 20 && row >= 0 && row < 15 && the_map.block_layer[column][row] == code;
}

bool block_anim_running() { return !the_build_block_anim.empty(); }
