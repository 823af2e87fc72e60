// introduction_screen.cpp -- the introduction: its stages on the tick, its
// cross-fades, its texts and its loop.
#include "game/shell/buffer.h"
#include "game/story/introduction_screen.h"

#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/game_quit.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/shell/translucent.h"
#include "game/story/message.h"
#include "game/story/story_scene.h"
#include "game/world/map.h"

const char* const introduction_texts[introduction_text_count] = {
    "There exists a world^^^^^.^^^^^.^^^^^.",
    "A world where reality can be|completely altered^^^^^.^^^^^.^^^^^.",
    "A world in which its visitors|can completely shape their|surroundings^^^^^.^^^^^.^^^^^.",
    "This is the world of dreams,|the place its dwellers call \"Lunewick\".",
    "Every living being, great or small,|can dream up a world of its very own.",
    "This little creature, however, has|a magnificent world of dreams, lit by|lanterns, with strict rules and|"
    "limitations. Unlike other",
    "Dreamers, this little one creates|an intricate world where everything|is held together by what is|"
    "known as Dream Power.",
    "This little creature is Nollo.",
    "This is Nollo's world^^^^^.^^^^^^.^^^^^.|It is called^^^^^ Nollo's Lanternland.",
    "But Nollo has trapped himself in|his own world of dreams, and he|won't be able to wake up unless|"
    "he finds his way out!",
    "What dreamt worlds will await him?",
    "This begins Nollo's journey....",
};

namespace {

// Pictures of d_system.
constexpr int picture_dream_world = 9;
constexpr int picture_dreamer = 10;
constexpr int picture_nollos_world = 11;

constexpr int stars = 0;          // the map's background: the star backdrop
constexpr int twilight = 1;       // the map's background: picture 1 of d_backgrounds
constexpr int no_background = -1; // the map's background: nothing drawn

constexpr int opening_wait = 255;  // ticks over the stars before the first text

// What a stage does once it may act.
enum stage_kind { wait_over_stars, tell, fade_in, finish };

struct stage_entry {
  stage_kind kind;
  int value;           // tell: the text's number from 1; fade_in: the fade's step
  int background_after;  // fade_in: the map's background once the fade is over
};

// Stage n of the introduction is stage_table[n].
const stage_entry stage_table[] = {
    {wait_over_stars, 0, 0},
    {tell, 1, 0},  {tell, 2, 0},  {tell, 3, 0},
    {fade_in, 4, twilight},  // the stars give way to the twilight backdrop
    {tell, 4, 0},  {tell, 5, 0},
    {fade_in, 2, no_background},  // the world of dreams
    {tell, 6, 0},  {tell, 7, 0},
    {fade_in, 2, no_background},  // the dreamer
    {tell, 8, 0},  {tell, 9, 0},
    {fade_in, 2, no_background},  // Nollo in his world
    {tell, 10, 0}, {tell, 11, 0}, {tell, 12, 0},
    {fade_in, 2, no_background},  // to white
    {finish, 0, 0},
};
constexpr int stage_count = static_cast<int>(sizeof stage_table / sizeof stage_table[0]);

// Stages of the frame rules.
constexpr int stage_backdrop_fade = 4;
constexpr int stage_first_picture_fade = 7;
constexpr int stage_second_picture_fade = 10;
constexpr int stage_third_picture_fade = 13;
constexpr int stage_white_fade = 17;

bool box_closed() { return !the_message.active_state(); }

void stage_step(introduction_scene& s) {
  if (s.stage >= stage_count) return;
  const stage_entry& e = stage_table[s.stage];
  switch (e.kind) {
    case wait_over_stars:
      if (++s.wait >= opening_wait) {
        s.wait = opening_wait;
        s.stage++;
      }
      break;
    case tell:
      // The first text comes at once; every later one once the last is closed.
      if (s.stage > 1 && !box_closed()) return;
      the_message.set(introduction_texts[e.value - 1], 0, 0, 0, -1);
      s.stage++;
      break;
    case fade_in:
      if (!box_closed()) return;
      s.fade += e.value;
      if (s.fade > 254) {
        the_map.background = e.background_after;
        s.fade = 0;
        s.stage++;
      }
      break;
    case finish:
      s.done = -1;
      break;
  }
}

// The twilight backdrop, one pixel further on each frame, over the stars.
void draw_backdrop_fade(BITMAP* bmp, introduction_scene& s) {
  the_map.background = twilight;
  the_map.bg_scroll++;
  the_map.draw_background(s.scratch);
  the_map.background = stars;
  draw_translucent_sprite(bmp, s.scratch, 0, 0, s.fade);
  set_trans_blender(0, 0, 0, 0);
  clear_bitmap(s.scratch);
}

// The picture of this stage whole, and the next one fading in over it.
void draw_pictures(BITMAP* bmp, introduction_scene& s) {
  bool fading = box_closed();
  int st = s.stage;
  if (st == stage_backdrop_fade && fading) draw_backdrop_fade(bmp, s);
  if (st == stage_first_picture_fade && fading) draw_story_picture_faded(bmp, picture_dream_world, s.fade);
  if (st > stage_first_picture_fade && st <= stage_second_picture_fade) {
    draw_story_picture(bmp, picture_dream_world);
    if (st == stage_second_picture_fade && fading) draw_story_picture_faded(bmp, picture_dreamer, s.fade);
  }
  if (st > stage_second_picture_fade && st <= stage_third_picture_fade) {
    draw_story_picture(bmp, picture_dreamer);
    if (st == stage_third_picture_fade && fading) draw_story_picture_faded(bmp, picture_nollos_world, s.fade);
  }
  if (st > stage_third_picture_fade) {
    draw_story_picture(bmp, picture_nollos_world);
    if (st == stage_white_fade && fading) draw_story_picture_whitened(bmp, picture_nollos_world, s.fade);
  }
}

}  // namespace

void introduction_start(introduction_scene& s) {
  s = introduction_scene();
  clear_bitmap(buffer);
  s.saved_background = the_map.background;
  s.scratch = create_bitmap(640, 480);
  if (!s.scratch) fatal_error("Could not create intro buffer2");
  clear_bitmap(s.scratch);
  the_map.background = stars;
}

void introduction_tick(introduction_scene& s) {
  if (key[KEY_ESC] || close_request_pending()) {
    s.done = -1;
    key_esc_down = -1;  // the same press must not open the title menu once play begins
  }
  stage_step(s);
  the_message.calculate();
  the_map.scroll_background();
}

void draw_introduction_frame(introduction_scene& s) {
  clear_bitmap(buffer);
  if (the_map.background >= 0) the_map.draw_background(buffer);
  draw_pictures(buffer, s);
  the_message.draw();
}

void introduction_leave(introduction_scene& s) {
  the_message.deactivate();
  if (s.scratch) destroy_bitmap(s.scratch);
  s.scratch = nullptr;
  the_map.background = s.saved_background;
}

void introduction_screen() {
  introduction_scene s;
  introduction_start(s);
  play_story_song();
  while (!s.done) {
    while (speed_counter > 0) {
      introduction_tick(s);
      note_tick_run(speed_counter);
    }
    if (s.done) break;
    if (take_frame_due()) {
      draw_introduction_frame(s);
      show_buffer();
    }
    rest_until_tick_due();
  }
  stop_midi();
  introduction_leave(s);
}
