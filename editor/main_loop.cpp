// main_loop.cpp -- the editor's loop, keys and quit confirmation.
#include "editor/main_loop.h"

#include <allegro.h>

#include "editor/buttons.h"
#include "editor/check_mouse.h"
#include "editor/do_drawing.h"
#include "editor/game_quit.h"
#include "editor/initialization.h"
#include "editor/map.h"
#include "editor/timer.h"

int GAME_SCREEN_MODE = 2;
int draw_block_layer = -1;
int draw_trans_layer = -1;
int draw_grid = 0;
int draw_blocked_indicator = 0;
int trans_layer_active = 0;
int confirm = 0;
int confirm_selection = 0;

int key_esc_down = 0, key_r_down = 0, key_l_down = 0, key_g_down = 0, key_b_down = 0, key_f_down = 0;
int key_enter_down = 0, down_key_down = 0, up_key_down = 0;
int wait_for_left_release = 0;

int key_pressed(int scancode, int& latch) {
  if (!key[scancode]) {
    latch = 0;
    return 0;
  }
  if (latch) return 0;
  latch = -1;
  return -1;
}

void main_loop_pass() {
  if (speed_counter < 1) {
    do_drawing(0);
    rest(1);  // leave the processor to others between frames
    return;
  }
  logic_tick();
  speed_counter--;
}

void logic_tick() {
  if (wait_for_left_release) {
    if (!(mouse_b & 1)) wait_for_left_release = 0;
    return;
  }
  if (confirm)
    confirming_tick();
  else
    editing_tick();
}

void switch_display() {
  GAME_SCREEN_MODE = GAME_SCREEN_MODE == 2 ? 1 : 2;
  if (!open_display()) fatal_error("Sorry. You need at least a \n15bit or 16bit grahpics card");
}

void editing_tick() {
  if (key_pressed(KEY_ESC, key_esc_down)) confirm = -1;
  if (key_pressed(KEY_R, key_r_down)) the_map.flush();
  draw_block_layer = key[KEY_Z] ? 0 : -1;
  draw_trans_layer = key[KEY_X] ? 0 : -1;
  if (key_pressed(KEY_L, key_l_down)) trans_layer_active = trans_layer_active ? 0 : -1;
  if (key_pressed(KEY_G, key_g_down)) draw_grid = draw_grid ? 0 : -1;
  if (key_pressed(KEY_B, key_b_down)) draw_blocked_indicator = draw_blocked_indicator ? 0 : -1;
  if (key_pressed(KEY_F, key_f_down)) switch_display();
  poll_buttons();
  check_mouse();
}

namespace {

int in_yes_area() { return mouse_x > 266 && mouse_x <= 378 && mouse_y > 304 && mouse_y <= 352 ? -1 : 0; }
int in_no_area() { return mouse_x > 418 && mouse_x <= 535 && mouse_y > 304 && mouse_y <= 352 ? -1 : 0; }

}  // namespace

void confirming_tick() {
  if (key_pressed(KEY_RIGHT, down_key_down)) confirm_selection = confirm_selection ? 0 : 1;
  if (key_pressed(KEY_LEFT, up_key_down)) confirm_selection = confirm_selection ? 0 : 1;
  if (key_pressed(KEY_ENTER, key_enter_down)) {
    if (confirm_selection == 1) game_quit();
    confirm = 0;
  }
  if (!(mouse_b & 1)) return;
  if (in_yes_area()) {
    game_quit();
  } else if (in_no_area()) {
    confirm = 0;
    wait_for_left_release = -1;
  }
}
