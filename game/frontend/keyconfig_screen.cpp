// keyconfig_screen.cpp -- the key configuration: selecting a row, waiting for
// the key to bind, refusing a key another action holds; the key names.
#include "game/frontend/keyconfig_screen.h"

#include "game/frontend/title_screen.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"

namespace {

// Samples of d_sounds.
constexpr int sound_refused = 2;
constexpr int sound_choose = 5;
constexpr int sound_move = 6;

// Pictures and fonts of d_system.
constexpr int pic_cursor = 4;
constexpr int font_key_names = 12;
constexpr int pic_rows = 13;
constexpr int pic_heading = 14;

constexpr int cursor_x = 68;
constexpr int rows_x = 100;
constexpr int first_row_y = 180;
constexpr int row_height = 32;
constexpr int names_x = 200;
constexpr int heading_y = 100;

// Shown in place of the name while the row waits for its key.
const char waiting_text[] = "PRESS A KEY";

// The hero's bindings in row order.
int player::*const row_fields[keyconfig_action_rows] = {
    &player::key_up,    &player::key_down,    &player::key_left,  &player::key_right,
    &player::key_build, &player::key_restart, &player::key_music, &player::key_save,
};

// Names of the codes from KEY_TILDE to KEY_ENTER_PAD, in code order.
const char* const named_keys[] = {
    "~",      "-",      "=",    "BACKSPACE", "TAB",     "[",         "]",         "ENTER",
    ";",      "'",      "\\",   "\\",        ",",       ".",         "/",         "SPACE",
    "INSERT", "DELETE", "HOME", "END",       "PAGE UP", "PAGE DOWN", "LEFT",      "RIGHT",
    "UP",     "DOWN",   "KEY PAD /", "*",    "KEY PAD -", "KEY PAD +", "KEY PAD DEL", "KEY PAD ENTER",
};
static_assert(sizeof named_keys / sizeof named_keys[0] == KEY_ENTER_PAD - KEY_TILDE + 1, "one name a code");

// True for the function keys and Escape, which keep their own jobs.
bool reserved_key(int code) { return code >= KEY_F1 && code <= KEY_ESC; }

// True when another action than `row`'s already holds `code`.
bool bound_elsewhere(int row, int code) {
  for (int r = 0; r < keyconfig_action_rows; r++)
    if (r != row && keyconfig_binding(r) == code) return true;
  return false;
}

// The first key down that may be bound, or 0. Escape down ends the wait even
// when nothing is found.
int scan_for_key(int& escape_seen) {
  int found = 0;
  for (int code = keyconfig_first_code; code <= keyconfig_last_code; code++) {
    if (!scancode_down(code)) continue;
    if (code == KEY_ESC) escape_seen = -1;
    if (!found && !reserved_key(code) && !key_enter_pressed) found = code;
  }
  return found;
}

// Every key reads as released, so the key just taken does not act again.
void mark_keyboard_released() {
  for (int code = 1; code < KEY_MAX; code++) key[code] = 0;
}

void take_key(keyconfig_menu& m, int code) {
  if (bound_elsewhere(m.selected, code))
    play_sound(sound_refused);
  else
    keyconfig_binding(m.selected) = code;
}

void waiting_keys(keyconfig_menu& m) {
  int escape_seen = 0;
  int code = scan_for_key(escape_seen);
  if (code) take_key(m, code);
  if (code || escape_seen) {
    m.waiting = 0;
    mark_keyboard_released();
  }
  // Escape while waiting leaves the binding as it was, and no more: held on,
  // it does not leave the screen as well.
  if (escape_seen) key_esc_down = -1;
}

void selecting_keys(keyconfig_menu& m) {
  if (scancode_pressed(KEY_UP, m.up_down)) {
    play_sound(sound_move);
    m.selected = (m.selected + keyconfig_row_count - 1) % keyconfig_row_count;
  }
  if (scancode_pressed(KEY_DOWN, m.down_down)) {
    play_sound(sound_move);
    m.selected = (m.selected + 1) % keyconfig_row_count;
  }
  if (scancode_down(KEY_ENTER) && !key_enter_pressed) {
    key_enter_pressed = -1;
    play_sound(sound_choose);
    if (m.selected == keyconfig_row_back)
      m.leave = -1;
    else
      m.waiting = -1;
  } else if (scancode_pressed(KEY_ESC, key_esc_down)) {  // as Back
    play_sound(sound_choose);
    m.leave = -1;
  }
}

void draw_picture(BITMAP* bmp, int object, int x, int y) {
  draw_datafile_sprite(bmp, d_system, object, x, y);
}

}  // namespace

const char* get_char(int code, int upper) {
  static const char* const upper_letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const lower_letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                              "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const pad_digits[] = {"KEY PAD 0", "KEY PAD 1", "KEY PAD 2", "KEY PAD 3", "KEY PAD 4",
                                           "KEY PAD 5", "KEY PAD 6", "KEY PAD 7", "KEY PAD 8", "KEY PAD 9"};
  if (code >= KEY_A && code <= KEY_Z) return (upper ? upper_letters : lower_letters)[code - KEY_A];
  if (code >= KEY_0 && code <= KEY_9) return digits[code - KEY_0];
  if (code >= KEY_0_PAD && code <= KEY_9_PAD) return pad_digits[code - KEY_0_PAD];
  if (code >= KEY_TILDE && code <= KEY_ENTER_PAD) return named_keys[code - KEY_TILDE];
  return "ERROR";
}

int& keyconfig_binding(int row) { return the_player.*row_fields[row]; }

keyconfig_menu keyconfig_menu_start() {
  keyconfig_menu m;
  m.up_down = scancode_down(KEY_UP) ? -1 : 0;
  m.down_down = scancode_down(KEY_DOWN) ? -1 : 0;
  if (scancode_down(KEY_ENTER)) key_enter_pressed = -1;
  key_esc_down = scancode_down(KEY_ESC) ? -1 : 0;
  return m;
}

void keyconfig_tick(keyconfig_menu& m) {
  if (close_request_pending()) {  // as Back: the keys taken so far stay
    m.waiting = 0;
    m.leave = -1;
    return;
  }
  if (!scancode_down(KEY_ENTER)) key_enter_pressed = 0;
  if (m.waiting)
    waiting_keys(m);
  else
    selecting_keys(m);
  advance_title_backdrop();
  check_change_music();
}

void draw_keyconfig_frame(BITMAP* bmp, const keyconfig_menu& m) {
  draw_menu_backdrop(bmp);
  draw_picture(bmp, pic_heading, 0, heading_y);
  draw_menu_bar(bmp);
  draw_picture(bmp, pic_rows, rows_x, first_row_y);
  draw_picture(bmp, pic_cursor, cursor_x, first_row_y + row_height * m.selected);
  FONT* f = datafile_font(d_system, font_key_names);
  if (!f) f = font;
  for (int row = 0; row < keyconfig_action_rows; row++) {
    const char* name = (m.waiting && row == m.selected) ? waiting_text : get_char(keyconfig_binding(row), -1);
    textout_ex(bmp, f, name, names_x, first_row_y + row_height * row, makecol(0, 0, 0), -1);
  }
  draw_menu_texts(bmp);
}

void keyconfig_screen() {
  keyconfig_menu m = keyconfig_menu_start();
  while (!m.leave) {
    while (speed_counter > 0 && !m.leave) {
      keyconfig_tick(m);
      note_tick_run(speed_counter);
    }
    if (!m.leave && take_frame_due()) {
      draw_keyconfig_frame(buffer, m);
      show_buffer();
    }
    rest_until_tick_due();
  }
}
