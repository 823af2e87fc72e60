// tutorial_screen.cpp -- the lesson menu and the start of a lesson.
#include "game/shell/buffer.h"
#include "game/story/tutorial_screen.h"

#include <cstdio>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/slot_list.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/shell/translucent.h"
#include "game/story/auto_script.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

// Filled when a lesson has to stop; tutorial_menu_start moves the text into the menu's own state
// and clears it, so a notice shows on one visit.
std::string tutorial_notice;

namespace {

// Samples of d_sounds.
constexpr int sound_choose = 5;
constexpr int sound_move = 6;

// Pictures of d_system.
constexpr int pic_menu_bar = 0;
constexpr int pic_cursor = 4;
constexpr int pic_corner = 39;
constexpr int pic_game_title = 40;
constexpr int pic_lesson_rows = 41;
constexpr int pic_heading = 42;

// Row n has its cursor at y = 200 + 32 * n, so Back, row 4, is at 328.
constexpr int rows_x = 100, rows_y = 200, row_height = 32, cursor_x = 68;

// Pointers to the name arrays, not copies: start_lesson uses the names as they stand when the
// lesson starts.
char* const lesson_maps[4] = {tutorial_level_1, tutorial_level_2, tutorial_level_3, tutorial_level_4};

// Enter and the build key act as one key and share the latch key_enter_pressed, so holding one
// while tapping the other gives no second choice.
bool choose_key_down() { return scancode_down(KEY_ENTER) || scancode_down(the_player.key_build); }

void draw_at(BITMAP* bmp, int object, int x, int y) {
  BITMAP* b = datafile_bitmap(d_system, object);
  if (b) draw_sprite(bmp, b, x, y);
}

// Every row ends the menu. Back leaves `result` at 0; a lesson is started first and then reported
// as -1.
void choose(tutorial_menu& m) {
  play_sound(sound_choose);
  m.leave = -1;
  if (m.selected == tutorial_row_back) return;
  start_lesson(m.selected + 1);
  m.result = -1;
}

}  // namespace

// n must be 1 to 4: it indexes lesson_maps unchecked.
void start_lesson(int n) {
  map_name_in_progress = 0;  // a lesson shows no level-name banner
  // Stays in use after the map is loaded: start_recording puts this directory before the name of
  // each demonstration.
  std::snprintf(loader_directory, sizeof loader_directory, "%s", tutorial_location);
  std::snprintf(first_level, sizeof first_level, "%s", lesson_maps[n - 1]);
  tutorial_number = n;
  tutorial_switch = 1;
  // An after_play step waits while this is non-zero, so a playback left over from before would
  // hold it up.
  do_play_script = 0;
  // The lessons' tasks expect the hero as a level starts him: facing right,
  // not in the middle of a step he was taking when Escape opened the menus.
  the_player.facing_left = 0;
  the_player.walking = 0;
  the_player.step_pixels = 0;
  the_map.load_map(first_level);
  the_message.deactivate();
}

// Keys held on entry are latched as already pressed, so the Enter that opened the menu does not
// also choose lesson 1.
tutorial_menu tutorial_menu_start() {
  tutorial_menu m;
  m.up_down = scancode_down(KEY_UP) ? -1 : 0;
  m.down_down = scancode_down(KEY_DOWN) ? -1 : 0;
  m.esc_down = scancode_down(KEY_ESC) ? -1 : 0;
  if (choose_key_down()) key_enter_pressed = -1;
  m.notice = tutorial_notice;
  tutorial_notice.clear();
  return m;
}

// The notice's window takes Enter and Escape, which close it, and nothing else.
static void notice_keys(tutorial_menu& m) {
  // Read on a line of its own: inside the condition below, a choose key could short-circuit the
  // call and leave Escape's latch behind.
  bool esc = scancode_pressed(KEY_ESC, m.esc_down);
  if ((choose_key_down() && !key_enter_pressed) || esc) m.notice.clear();
  // The key that closed the notice stays latched until released, or the next tick would take it as
  // a choice of the selected row.
  if (choose_key_down()) key_enter_pressed = -1;
}

// A close request comes before everything else, and an open notice before the rows, so no row can
// be moved to or chosen behind its window.
void tutorial_tick(tutorial_menu& m) {
  if (close_request_pending()) {  // as Back
    m.leave = -1;
    return;
  }
  if (!m.notice.empty()) {
    notice_keys(m);
    if (!choose_key_down()) key_enter_pressed = 0;
    advance_title_backdrop();
    check_change_music();
    return;
  }
  if (scancode_pressed(KEY_UP, m.up_down)) {
    play_sound(sound_move);
    // Adding tutorial_rows first keeps the left side of % from going negative: from row 0, (0 + 5
    // - 1) % 5 is 4, the Back row.
    m.selected = (m.selected + tutorial_rows - 1) % tutorial_rows;
  }
  if (scancode_pressed(KEY_DOWN, m.down_down)) {
    play_sound(sound_move);
    m.selected = (m.selected + 1) % tutorial_rows;
  }
  if (choose_key_down() && !key_enter_pressed) {
    key_enter_pressed = -1;
    choose(m);
  } else if (!choose_key_down()) {
    key_enter_pressed = 0;
  }
  advance_title_backdrop();
  check_change_music();
}

void draw_tutorial_frame(BITMAP* bmp, const tutorial_menu& m) {
  clear_to_color(bmp, 0);
  draw_title_backdrop(bmp);
  BITMAP* corner = datafile_bitmap(d_system, pic_corner);
  if (corner) draw_sprite(bmp, corner, 640 - corner->w, 0);
  draw_at(bmp, pic_game_title, 10, 10);
  draw_at(bmp, pic_heading, 0, 120);
  BITMAP* bar = datafile_bitmap(d_system, pic_menu_bar);
  if (bar) draw_translucent_sprite(bmp, bar, 0, 470, 75);
  draw_at(bmp, pic_lesson_rows, rows_x, rows_y);
  draw_at(bmp, pic_cursor, cursor_x, rows_y + row_height * m.selected);
  draw_menu_texts(bmp);
  if (!m.notice.empty()) draw_notice_window(bmp, "Lesson Stopped", m.notice.c_str());
}

// Runs the ticks that are due before it draws, so a slow frame costs pictures and not menu speed.
// Once `leave` is set, neither another tick nor another frame follows.
int tutorial_screen() {
  tutorial_menu m = tutorial_menu_start();
  while (!m.leave) {
    while (speed_counter > 0 && !m.leave) {
      tutorial_tick(m);
      note_tick_run(speed_counter);
    }
    if (!m.leave && take_frame_due()) {
      draw_tutorial_frame(buffer, m);
      show_buffer();
    }
    rest_until_tick_due();
  }
  return m.result;
}
