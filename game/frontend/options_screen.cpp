// options_screen.cpp -- the options menu: its rows and their actions, the
// volume bars, the screen-mode switch, the notice window and the loop.
#include "game/frontend/options_screen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/frontend/keyconfig_screen.h"
#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/save_load_screen.h"
#include "game/player/key_bindings_file.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/shell/fit_text.h"
#include "game/shell/game_quit.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/quit_requests.h"
#include "game/shell/settings.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/timer.h"
#include "game/shell/window_frame.h"

namespace {

// Samples of d_sounds.
constexpr int sound_choose = 5;
constexpr int sound_move = 6;

// Pictures and fonts of d_system.
constexpr int pic_cursor = 4;
constexpr int pic_volume_box = 6;
constexpr int font_menu = 8;
constexpr int pic_mode_fullscreen = 31;
constexpr int pic_rows = 32;
constexpr int pic_mode_window = 33;
constexpr int pic_heading = 34;

constexpr int cursor_x = 68;
constexpr int rows_x = 100;
constexpr int first_row_y = 200;
constexpr int row_height = 32;
constexpr int heading_y = 120;
constexpr int box_step = 32;
constexpr int volume_box_step = 51;  // the volume one box of a bar stands for

// The notice window, centred across the rows.
constexpr int notice_w = 480;
constexpr int notice_centre_y = 310;
constexpr int notice_margin = 10;
constexpr int notice_lines_max = 8;  // a notice taller than that loses its last lines
constexpr int notice_lasts = 5 * 60;  // ticks

const char no_display_text[] = "Sorry. You need at least a \n 15bit or 16bit graphics card";

bool choose_key_down() { return scancode_down(KEY_ENTER) || scancode_down(the_player.key_build); }

BITMAP* picture(int object) { return datafile_bitmap(d_system, object); }

void draw_picture(BITMAP* bmp, int object, int x, int y) {
  draw_datafile_sprite(bmp, d_system, object, x, y);
}

FONT* menu_font() {
  FONT* f = datafile_font(d_system, font_menu);
  return f ? f : font;
}

// ---- Row actions ----------------------------------------------------------

void change_volume(options_menu& m, int dir) {
  if (m.selected == row_sound_volume) {
    int v = step_volume(sound_vol, sound_vol_incren, dir);
    if (v == sound_vol) return;
    play_sound(sound_move);  // at the volume in force before the change
    sound_vol = v;
  } else if (m.selected == row_music_volume) {
    int v = step_volume(midi_vol, midi_vol_incren, dir);
    if (v == midi_vol) return;
    play_sound(sound_move);
    midi_vol = v;
    set_volume(-1, midi_vol);
  }
}

void run_screen_mode(options_menu& m) {
  std::string notice;
  if (!switch_screen_mode(notice)) fatal_error("%s", no_display_text);
  // New bitmaps keep the depth of the data and the back buffer, whichever
  // depth the display took; the buffer is made again for the new screen
  // (a view of the old one would point into freed memory). The key that
  // chose is not seen again.
  if (buffer) {
    set_color_depth(bitmap_color_depth(buffer));
    if (!make_buffer(bitmap_color_depth(buffer))) fatal_error("Could not create screen buffer");
  }
  for (int code = 1; code < KEY_MAX; code++) key[code] = 0;
  if (!notice.empty()) show_options_notice(m, notice);
  speed_counter = 0;
}

// Escape still held from the screen a row opened (which Escape left) is no
// press of this menu's: it acts only once released and pressed again.
void back_from_screen() { key_esc_down = scancode_down(KEY_ESC) ? -1 : 0; }

void run_configure_keys(options_menu& m) {
  int before[key_action_count];
  get_key_bindings(the_player, before);
  keyconfig_screen();
  back_from_screen();
  keep_key_bindings(m, before);
}

// The level-set chooser and the erase screen run their own loops; the stall
// they leave behind is not caught up.
void run_level_sets(options_menu&) {
  level_set_screen();
  back_from_screen();
  speed_counter = 0;
}

void run_erase_saves(options_menu&) {
  erase_save_screen();
  back_from_screen();
  speed_counter = 0;
}

void run_back(options_menu& m) {
  if (write_settings(settings_location) || m.unsaved) {
    m.leave = -1;
    return;
  }
  m.unsaved = -1;
  show_options_notice(m, std::string("The settings could not be saved in\n") + settings_location +
                             "\nChoose Back again to leave without saving.");
}

// What choosing each row does; the volume rows do nothing.
void (*const row_actions[options_row_count])(options_menu&) = {
    nullptr,         nullptr,          run_screen_mode, run_configure_keys,
    run_level_sets,  run_erase_saves,  run_back,
};

void choose_row(options_menu& m) {
  if (!row_actions[m.selected]) return;
  play_sound(sound_choose);
  row_actions[m.selected](m);
}

// ---- Keys -----------------------------------------------------------------

// While a notice is up, a key only takes it away.
void dismiss_notice(options_menu& m) {
  bool pressed = scancode_pressed(KEY_UP, m.up_down) | scancode_pressed(KEY_DOWN, m.down_down) |
                 scancode_pressed(KEY_LEFT, m.left_down) | scancode_pressed(KEY_RIGHT, m.right_down);
  if (choose_key_down() && !key_enter_pressed) {
    key_enter_pressed = -1;
    pressed = true;
  }
  if (scancode_pressed(KEY_ESC, key_esc_down)) pressed = true;
  if (pressed || --m.notice_ticks <= 0) m.notice.clear();
}

void menu_keys(options_menu& m) {
  if (scancode_pressed(KEY_UP, m.up_down)) {
    play_sound(sound_move);
    m.selected = (m.selected + options_row_count - 1) % options_row_count;
  }
  if (scancode_pressed(KEY_DOWN, m.down_down)) {
    play_sound(sound_move);
    m.selected = (m.selected + 1) % options_row_count;
  }
  if (scancode_pressed(KEY_LEFT, m.left_down)) change_volume(m, -1);
  if (scancode_pressed(KEY_RIGHT, m.right_down)) change_volume(m, +1);
  if (choose_key_down() && !key_enter_pressed) {
    key_enter_pressed = -1;
    choose_row(m);
  }
  // Escape is Back, as in every other screen.
  if (scancode_pressed(KEY_ESC, key_esc_down)) {
    play_sound(sound_choose);
    run_back(m);
  }
}

// ---- Drawing --------------------------------------------------------------

void draw_notice(BITMAP* bmp, const std::string& text) {
  FONT* f = menu_font();
  // Wrapped at spaces; a path too long for a line keeps its end.
  std::vector<std::string> lines = fit_lines(f, text, notice_w - 2 * notice_margin, notice_lines_max);
  int line_h = text_height(f);
  int h = static_cast<int>(lines.size()) * line_h + 2 * notice_margin;
  int x = (640 - notice_w) / 2, y = notice_centre_y - h / 2;
  rectfill(bmp, x, y, x + notice_w - 1, y + h - 1, makecol(141, 147, 197));
  for (size_t i = 0; i < lines.size(); i++)
    textout_centre_ex(bmp, f, lines[i].c_str(), 320, y + notice_margin + static_cast<int>(i) * line_h,
                      makecol(255, 255, 255), -1);
  draw_window_frame(bmp, x, y, notice_w, h);
}

void draw_volume_bar(BITMAP* bmp, int volume, int y) {
  BITMAP* rows = picture(pic_rows);
  int x0 = rows_x + (rows ? rows->w : 0);
  for (int k = 1; k <= volume_boxes(volume); k++) draw_picture(bmp, pic_volume_box, x0 + box_step * k, y);
}

void draw_screen_mode_mark(BITMAP* bmp) {
  BITMAP* rows = picture(pic_rows);
  int x = rows_x + (rows ? rows->w : 0) + box_step;
  draw_picture(bmp, current_screen_mode ? pic_mode_window : pic_mode_fullscreen, x,
               first_row_y + row_height * row_screen_mode);
}

}  // namespace

int step_volume(int volume, int step, int dir) {
  int v = volume + (dir < 0 ? -step : step);
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

int volume_boxes(int volume) {
  int boxes = 0;
  while (volume_box_step * boxes < volume) boxes++;
  return boxes;
}

bool switch_screen_mode(std::string& notice, display_mode_setter set_mode) {
  int had = current_screen_mode ? 1 : 0;
  int wanted = 1 - had;
  notice.clear();
  if (open_screen_mode(wanted, set_mode)) {
    current_screen_mode = wanted;
    return true;
  }
  notice = wanted ? "Sorry. Windowed does\nnot work on your system!" : "Sorry. Full screen does\nnot work on your system!";
  current_screen_mode = had;
  return open_screen_mode(had, set_mode);
}

void keep_key_bindings(options_menu& m, const int before[key_action_count]) {
  int now[key_action_count];
  get_key_bindings(the_player, now);
  if (std::equal(now, now + key_action_count, before)) return;
  std::string error;
  if (!write_key_bindings_file(key_bindings_location, error))
    show_options_notice(m, "The keys could not be kept for the next game:\n" + error);
}

void show_options_notice(options_menu& m, const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  m.notice = text;
  m.notice_ticks = notice_lasts;
}

options_menu options_menu_start() {
  options_menu m;
  m.up_down = scancode_down(KEY_UP) ? -1 : 0;
  m.down_down = scancode_down(KEY_DOWN) ? -1 : 0;
  m.left_down = scancode_down(KEY_LEFT) ? -1 : 0;
  m.right_down = scancode_down(KEY_RIGHT) ? -1 : 0;
  if (choose_key_down()) key_enter_pressed = -1;
  key_esc_down = scancode_down(KEY_ESC) ? -1 : 0;
  return m;
}

void options_tick(options_menu& m) {
  if (close_request_pending()) {
    run_back(m);
    if (!m.leave) take_close_request();  // the notice says the settings were not saved; a second click leaves
    return;
  }
  if (!choose_key_down()) key_enter_pressed = 0;
  if (!m.notice.empty())
    dismiss_notice(m);
  else
    menu_keys(m);
  advance_title_backdrop();
  check_change_music();
}

void draw_options_frame(BITMAP* bmp, const options_menu& m) {
  draw_menu_backdrop(bmp);
  draw_picture(bmp, pic_heading, 0, heading_y);
  draw_menu_bar(bmp);
  draw_picture(bmp, pic_rows, rows_x, first_row_y);
  draw_picture(bmp, pic_cursor, cursor_x, first_row_y + row_height * m.selected);
  draw_volume_bar(bmp, sound_vol, first_row_y + row_height * row_sound_volume);
  draw_volume_bar(bmp, midi_vol, first_row_y + row_height * row_music_volume);
  draw_screen_mode_mark(bmp);
  draw_menu_texts(bmp);
  if (!m.notice.empty()) draw_notice(bmp, m.notice);
}

void options_screen() {
  options_menu m = options_menu_start();
  while (!m.leave) {
    while (speed_counter > 0 && !m.leave) {
      options_tick(m);
      note_tick_run(speed_counter);
    }
    if (!m.leave && take_frame_due()) {
      draw_options_frame(buffer, m);
      show_buffer();
    }
    rest_until_tick_due();
  }
}
