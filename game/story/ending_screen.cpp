// ending_screen.cpp -- the ending: its stages on the tick, the picture's
// fades, its dialogue and its loop.
#include "game/shell/quit_requests.h"
#include "game/story/ending_screen.h"

#include "game/shell/buffer.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/timer.h"
#include "game/story/message.h"
#include "game/story/story_scene.h"

// The voice (portrait 10) calls Nollo; his name slides into the dreamer's own,
// Noel, who wakes (portrait 5) at the desk where the game was being made.
const char* const ending_texts[ending_text_count] = {
    "^^^^Nollo.",
    "Nollo!^^!",
    "^^^^M^^^mm^^^^m^^^^p^^^h^^^.^^^.^^^.^^^.",
    "Nollo...^^^^^^^^^^^^^^Nolo.^^^^^^^^^^^^",
    "Nolo..^^^^.^^^^ Nol-el.....",
    "N..^^^N..^^^Noel!",
    "Mmph...",
    "Noel,^^^ wake up!!",
    "Wh.^^.^^.^^^^  What?^^^^^^^^^^^^^^^^|Was I sleeping?",
    "Oh^^^^.^^^^.^^^^. Not again!",
    "I must have fallen|asleep while programming!",
    "^^^^.^^^^.^^^^.what a weird dream I had.^^^^^^^.^^^^^^^^.",
};

namespace {

constexpr int waking_voice = 10;  // of d_portraits
constexpr int dreamer = 5;
constexpr int nobody = -1;

}  // namespace

const int ending_portraits[ending_text_count] = {
    waking_voice, waking_voice, nobody,  waking_voice, waking_voice, waking_voice,
    nobody,       waking_voice, dreamer, dreamer,      dreamer,      dreamer,
};

namespace {

constexpr int morning_picture = 5;  // of d_system

enum stage_kind { tell, fade_in, fade_out, finish };

struct stage_entry {
  stage_kind kind;
  int text;  // tell: the text's number from 1
};

// Stage n of the ending is stage_table[n].
const stage_entry stage_table[] = {
    {tell, 1},  {tell, 2},  {tell, 3},  {tell, 4},  {tell, 5}, {tell, 6}, {tell, 7}, {tell, 8}, {tell, 9},
    {fade_in, 0},  // the morning
    {tell, 10}, {tell, 11}, {tell, 12},
    {fade_out, 0},
    {finish, 0},
};
constexpr int stage_count = static_cast<int>(sizeof stage_table / sizeof stage_table[0]);

constexpr int stage_fade_in = 9;
constexpr int stage_fade_out = 13;
constexpr int fade_step = 2;

bool box_closed() { return !the_message.active_state(); }

void stage_step(ending_scene& s) {
  if (s.stage >= stage_count) return;
  const stage_entry& e = stage_table[s.stage];
  // The first text comes at once; every later stage waits for the box to close.
  if (s.stage > 0 && e.kind != finish && !box_closed()) return;
  switch (e.kind) {
    case tell:
      the_message.set(ending_texts[e.text - 1], 0, 0, 0, ending_portraits[e.text - 1]);
      s.stage++;
      break;
    case fade_in:
      s.fade += fade_step;
      if (s.fade > 254) {
        s.fade = 255;
        s.stage++;
      }
      break;
    case fade_out:
      s.fade -= fade_step;
      if (s.fade <= 0) {
        s.fade = 0;
        s.stage++;
      }
      break;
    case finish:
      s.done = -1;
      break;
  }
}

}  // namespace

void ending_start(ending_scene& s) {
  s = ending_scene();
  clear_bitmap(buffer);
}

void ending_tick(ending_scene& s) {
  if (key[KEY_ESC] || close_request_pending()) s.done = -1;  // no latch: Escape does nothing during the credits
  stage_step(s);
  the_message.calculate();
}

void draw_ending_frame(ending_scene& s) {
  clear_bitmap(buffer);
  bool closed = box_closed();
  if (s.stage == stage_fade_in && closed) draw_story_picture_faded(buffer, morning_picture, s.fade);
  if (s.stage > stage_fade_in && s.stage < stage_fade_out) draw_story_picture(buffer, morning_picture);
  if (s.stage == stage_fade_out) {
    if (closed)
      draw_story_picture_faded(buffer, morning_picture, s.fade);
    else
      draw_story_picture(buffer, morning_picture);
  }
  the_message.draw();
}

void ending_leave(ending_scene&) { the_message.deactivate(); }

void ending_screen() {
  ending_scene s;
  ending_start(s);
  play_story_song();
  while (!s.done) {
    while (speed_counter > 0) {
      ending_tick(s);
      note_tick_run(speed_counter);
    }
    if (take_frame_due()) {
      draw_ending_frame(s);  // also after Escape: one more frame
      show_buffer();
    }
    rest_until_tick_due();
  }
  ending_leave(s);
}
