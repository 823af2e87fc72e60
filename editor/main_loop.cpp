// main_loop.cpp -- the editor's loop, keys and quit confirmation.
#include "editor/main_loop.h"

#include <allegro.h>

#include "editor/buttons.h"
#include "editor/check_mouse.h"
#include "editor/do_drawing.h"
#include "editor/game_quit.h"
#include "editor/history.h"
#include "editor/initialization.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"
#include "editor/timer.h"
#include "editor/try_level.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/keys.h"
#include "game/shell/quit_requests.h"

int GAME_SCREEN_MODE = 2;
int draw_block_layer = -1;
int draw_trans_layer = -1;
int draw_grid = 0;
int draw_blocked_indicator = 0;
int trans_layer_active = 0;
int confirm = 0;
int confirm_selection = 0;
int confirm_question = QUESTION_QUIT;
int help_open = 0;

int key_esc_down = 0, key_r_down = 0, key_l_down = 0, key_g_down = 0, key_b_down = 0, key_f_down = 0;
int key_enter_down = 0, down_key_down = 0, up_key_down = 0;
int key_h_down = 0, key_f1_down = 0, key_z_down = 0, key_y_down = 0;
int key_p_down = 0, key_c_down = 0, key_w_down = 0;
int wait_for_left_release = 0;
int answer_after_release = -1;

// Through the game's noted presses: a tap shorter than a tick counts once.
int key_pressed(int scancode, int& latch) { return scancode_pressed(scancode, latch) ? -1 : 0; }

void main_loop_pass() {
  while (speed_counter > 0) {
    logic_tick();
    note_tick_run(speed_counter);
  }
  if (take_frame_due()) do_drawing(0);
  wait_for_tick(speed_counter);
}

// The quit window keeps its highlight between openings; a question that
// would throw work away always starts on "No".
void ask(int question) {
  confirm = -1;
  confirm_question = question;
  if (question != QUESTION_QUIT) confirm_selection = 0;
}

void logic_tick() {
  age_message();
  if (wait_for_left_release) {
    if (mouse_b & 1) return;
    wait_for_left_release = 0;
    int question = answer_after_release;
    answer_after_release = -1;
    if (question >= 0) answer_yes(question);
  } else if (running_job() != level_job::none) {
    // The game or the checker runs: the map stays as it is meanwhile.
    bool closing = take_close_request();
    job_tick(closing);
    if (closing) close_button();
  } else if (take_close_request()) {
    close_button();
  } else if (help_open) {
    help_tick();
  } else if (confirm) {
    confirming_tick();
  } else {
    editing_tick();
  }
  // A change becomes a step of the history once no stroke is under way.
  if (!(mouse_b & 1)) record_changes();
}

// The window's close button: the quit window, over the help if it was open.
void close_button() {
  help_open = 0;
  ask(QUESTION_QUIT);
}

void switch_display() {
  GAME_SCREEN_MODE = GAME_SCREEN_MODE == 2 ? 1 : 2;
  if (!open_display()) fatal_error("Sorry. You need at least a \n15bit or 16bit graphics card");
}

void clear_map() {
  if (map_changed())
    ask(QUESTION_CLEAR);
  else
    start_new_level();
}

namespace {

int ctrl_down() { return key[KEY_LCONTROL] || key[KEY_RCONTROL] ? -1 : 0; }
int shift_down() { return key[KEY_LSHIFT] || key[KEY_RSHIFT] ? -1 : 0; }

// The modifiers of a press: held now, or held as it came (a quick Ctrl+Z has
// let go of both before the tick that takes it).
int ctrl_with(int scancode) { return ctrl_down() || ctrl_held_at_press(scancode) ? -1 : 0; }
int shift_with(int scancode) { return shift_down() || shift_held_at_press(scancode) ? -1 : 0; }

// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo.
void undo_keys() {
  if (key_pressed(KEY_Z, key_z_down) && ctrl_with(KEY_Z)) {
    int again = shift_with(KEY_Z);
    if (again ? redo() : undo()) return;
    show_message(again ? "Nothing to redo" : "Nothing to undo");
  }
  if (key_pressed(KEY_Y, key_y_down) && ctrl_with(KEY_Y) && !redo()) show_message("Nothing to redo");
}

int help_key_pressed() {
  int h = key_pressed(KEY_H, key_h_down), f1 = key_pressed(KEY_F1, key_f1_down);
  return h || f1 ? -1 : 0;
}

}  // namespace

void editing_tick() {
  if (key_pressed(KEY_ESC, key_esc_down)) ask(QUESTION_QUIT);
  if (key_pressed(KEY_R, key_r_down)) clear_map();
  // Z hides the block layer while held, unless it is part of Ctrl+Z.
  draw_block_layer = key[KEY_Z] && !ctrl_down() ? 0 : -1;
  draw_trans_layer = key[KEY_X] ? 0 : -1;
  undo_keys();
  if (key_pressed(KEY_L, key_l_down)) trans_layer_active = trans_layer_active ? 0 : -1;
  if (key_pressed(KEY_G, key_g_down)) draw_grid = draw_grid ? 0 : -1;
  if (key_pressed(KEY_B, key_b_down)) draw_blocked_indicator = draw_blocked_indicator ? 0 : -1;
  if (key_pressed(KEY_F, key_f_down)) switch_display();
  if (help_key_pressed()) help_open = -1;
  if (confirm || help_open) return;
  if (key_pressed(KEY_P, key_p_down)) play_level();
  if (key_pressed(KEY_C, key_c_down)) check_level();
  if (key_pressed(KEY_W, key_w_down)) watch_solution();
  if (running_job() != level_job::none) return;
  poll_buttons();
  check_mouse();
}

// H, F1 or Escape closes the overlay, and so does a click anywhere.
void help_tick() {
  int esc = key_pressed(KEY_ESC, key_esc_down);
  if (help_key_pressed() || esc) help_open = 0;
  if (mouse_b & 1) {
    help_open = 0;
    wait_for_left_release = -1;
  }
}

void answer_yes(int question) {
  if (question == QUESTION_QUIT) game_quit();
  if (question == QUESTION_CLEAR) start_new_level();
  if (question == QUESTION_LOAD) {
    load_map();
    key_esc_down = -1;
  }
  if (question == QUESTION_OVERWRITE) save_map_to(pending_save_path);
}

namespace {

int in_yes_area() { return mouse_x > 266 && mouse_x <= 378 && mouse_y > 304 && mouse_y <= 352 ? -1 : 0; }
int in_no_area() { return mouse_x > 418 && mouse_x <= 535 && mouse_y > 304 && mouse_y <= 352 ? -1 : 0; }

}  // namespace

// Arrows move the highlight, Enter answers the highlighted one, Escape
// answers "No"; a click on "Yes" or "No" answers at once.
void confirming_tick() {
  if (key_pressed(KEY_RIGHT, down_key_down)) confirm_selection = confirm_selection ? 0 : 1;
  if (key_pressed(KEY_LEFT, up_key_down)) confirm_selection = confirm_selection ? 0 : 1;
  if (key_pressed(KEY_ESC, key_esc_down)) {
    confirm = 0;
    return;
  }
  if (key_pressed(KEY_ENTER, key_enter_down)) {
    confirm = 0;
    if (confirm_selection == 1) answer_yes(confirm_question);
    return;
  }
  if (!(mouse_b & 1)) return;
  if (in_yes_area()) {
    if (confirm_question == QUESTION_QUIT) game_quit();
    confirm = 0;
    wait_for_left_release = -1;
    answer_after_release = confirm_question;
  } else if (in_no_area()) {
    confirm = 0;
    wait_for_left_release = -1;
  }
}
