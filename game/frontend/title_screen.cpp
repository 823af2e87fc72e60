// title_screen.cpp -- the title menu: its rows and their actions, the
// confirmation window, the scrolling backdrop and line, and its loop.
#include "game/frontend/title_screen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/frontend/options_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/levelsets/save_load_screen.h"
#include "game/levelsets/slot_list.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/datafiles.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/game_quit.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/shell/translucent.h"
#include "game/shell/window_frame.h"
#include "game/story/introduction_screen.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/story/tutorial_screen.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

// Runs the title menu as a loop that works off waiting timer ticks and draws a frame when one is
// due. A tick hands the keys to the notice window, the confirmation window or the rows, in that
// order of precedence. A chosen row acts through row_table, and an action that should hand control
// back to the caller sets leave. The state of one visit lives in title_menu, while
// game_in_progress, the Enter latch and the scroll positions are globals that outlast it. A visit
// has to begin with title_menu_start, which latches keys already held.
std::string title_notice;
int game_in_progress = 0;
int key_enter_pressed = 0;
int background_scroll = 0;
// 640 is the width of the frame, so the line starts just beyond the right edge and moves in from
// there.
int title_text_scroll = 640;
title_screens the_title_screens = {introduction_screen, tutorial_screen};

namespace {

// Samples of d_sounds.
constexpr int sound_choose = 5;
constexpr int sound_move = 6;

// Pictures of d_system.
constexpr int pic_menu_bar = 0;
constexpr int pic_button = 1;
constexpr int pic_button_lit = 2;
constexpr int pic_cursor = 4;
constexpr int font_menu = 8;
constexpr int pic_rows_5 = 37;
constexpr int pic_rows_6 = 38;
constexpr int pic_corner = 39;
constexpr int pic_game_title = 40;
constexpr int menu_backdrop = 1;  // of d_backgrounds

constexpr int cursor_x = 68;
// Row r has its cursor at first_row_y + row_height * r, so Quit, row 5, is at 168 + 160 = 328.
constexpr int first_row_y = 168;
constexpr int row_height = 32;
constexpr int rows_x = 100;

// The confirmation window and its two buttons.
constexpr int panel_x = 120, panel_y = 140, panel_w = 400, panel_h = 200;
constexpr int buttons_top = 290;
constexpr int yes_centre_x = 220, no_centre_x = 420;

const char version_text[] = "Version 1.02 Windows Patch A";

bool choose_key_down() { return scancode_down(KEY_ENTER) || scancode_down(the_player.key_build); }

// Falls back to Allegro's built-in font when the datafile has none, so callers can measure and
// draw without a null check.
FONT* menu_font() {
  FONT* f = datafile_font(d_system, font_menu);
  return f ? f : font;
}

// ---- Row actions ----------------------------------------------------------

void start_new_game(title_menu& m) {
  the_message.deactivate();
  the_player.clear_statistics();
  the_title_screens.introduction();
  // After a lesson the built-in set is in play again, as it is when it was chosen.
  if (std::strcmp(loader_directory, loader_directory_hardcopy) == 0 || lesson_in_play()) {
    tutorial_number = -1;
    tutorial_switch = 0;
    select_builtin_level_set();
  }
  // A set whose first map is absent, or whose path does not fit 256 bytes, is swapped for the
  // built-in one here. A file that opens but does not load gets past this test and ends in the
  // notice below.
  if (!level_file_present(loader_directory, first_level)) {
    std::fprintf(stderr, "%s%s: cannot be opened, the game starts the built-in levels\n", loader_directory, first_level);
    select_builtin_level_set();
  }
  std::string reason;
  if (!the_map.try_load_map(first_level, reason)) {
    // Leave stays 0 on this path, so the menu remains open and shows the notice from the next
    // frame on.
    m.notice = level_not_found_notice(loader_directory, first_level, reason);
    return;
  }
  map_name_init();
  put_hero_at_rest();
  game_in_progress = -1;
  m.leave = -1;
}

void continue_game(title_menu& m) {
  // The key that chose must not act in the game until it is pressed again.
  if (scancode_down(the_player.key_build)) key[the_player.key_build] = 0;
  m.leave = -1;
}

// The load screen over the slot screens' backdrop; backing out of it puts the
// built-in set back in play.
void run_load_game(title_menu& m) {
  the_map.background = 1;
  the_map.x_velocity = 1;
  int loaded = the_slot_screen_calls.load_game();
  tutorial_number = -1;
  the_message.deactivate();
  if (loaded) {
    game_in_progress = -1;
    m.leave = -1;
  } else {
    select_builtin_level_set();
    game_in_progress = 0;
  }
}

void run_options(title_menu&) {
  options_screen();
  // Drops the ticks that piled up while the options screen ran its own loop, otherwise the menu
  // would run them all in a burst.
  speed_counter = 0;
}

// With a game in progress this row is reached only through "Yes": that game
// is given up whether a lesson is started or not.
void run_tutorial(title_menu& m) {
  // Backing out of the lesson menu leaves the title menu open, but the game in progress is over by
  // then, so the New Game row at the top disappears and row 1 takes its place.
  if (the_title_screens.tutorial()) m.leave = -1;
  game_in_progress = 0;
}

void quit_game(title_menu&) { game_quit(); }

struct row_entry {
  void (*choose)(title_menu&);
  int asks_first;  // with a game in progress, the confirmation window comes first
};

// Row 1 without a game in progress starts a new game (see choose_row).
const row_entry row_table[title_row_count] = {
    {start_new_game, 0}, {continue_game, 0}, {run_load_game, -1},
    {run_tutorial, -1},  {run_options, 0},   {quit_game, 0},
};

// The confirmation window opens on "No", its answer to carry out `row`.
void ask_first(title_menu& m, int row) {
  m.confirm_open = -1;
  m.confirm_yes = 0;
  m.confirm_row = row;
}

void choose_row(title_menu& m) {
  // The sound comes before the action because an action may run a whole screen, or end the
  // program, before it returns.
  play_sound(sound_choose);
  int row = m.selected;
  if (row == row_continue && !game_in_progress) row = row_new_game;
  // With a game in progress, choosing Load Game only stores row 2 in confirm_row and opens the
  // window; confirmation_keys runs the action later if the answer is "Yes".
  if (row_table[row].asks_first && game_in_progress) {
    ask_first(m, row);
    return;
  }
  row_table[row].choose(m);
}

// The window's close button is the Quit row, asking first when a game in
// progress would be lost.
void close_button(title_menu& m) {
  if (game_in_progress)
    ask_first(m, row_quit);
  else
    quit_game(m);
}

// The notice's window takes Enter and Escape, which close it, and nothing else.
void notice_keys(title_menu& m) {
  // Read into a variable first, so that Escape's latch is passed on every tick and not skipped by
  // the short-circuit when Enter closes the notice.
  bool esc = scancode_pressed(KEY_ESC, m.esc_down);
  if ((choose_key_down() && !key_enter_pressed) || esc) {
    // Marks the press as used. Without this, the same held key would reach menu_keys on the next
    // tick and choose a row.
    if (choose_key_down()) key_enter_pressed = -1;
    m.notice.clear();
  }
}

void menu_keys(title_menu& m) {
  if (scancode_pressed(KEY_UP, m.up_down)) {
    play_sound(sound_move);
    m.selected = title_row_above(m.selected, game_in_progress);
  }
  if (scancode_pressed(KEY_DOWN, m.down_down)) {
    play_sound(sound_move);
    m.selected = title_row_below(m.selected, game_in_progress);
  }
  if (choose_key_down() && !key_enter_pressed) {
    // Set before the action runs, because the screens it opens share this latch and would
    // otherwise take the same press as their own.
    key_enter_pressed = -1;
    choose_row(m);
  }
}

void confirmation_keys(title_menu& m) {
  // With just two buttons, Left and Right both flip the choice, so either key also wraps round.
  if (scancode_pressed(KEY_LEFT, m.left_down)) m.confirm_yes = m.confirm_yes ? 0 : -1;
  if (scancode_pressed(KEY_RIGHT, m.right_down)) m.confirm_yes = m.confirm_yes ? 0 : -1;
  // Only Enter answers here; the build key, which chooses rows in the menu, does nothing in this
  // window.
  if (scancode_down(KEY_ENTER) && !key_enter_pressed) {
    key_enter_pressed = -1;
    // Closed before the action runs, so an action that comes back to the menu, such as a load
    // screen backed out of, does not find the window still open.
    m.confirm_open = 0;
    if (m.confirm_yes)
      row_table[m.confirm_row].choose(m);
    else if (m.no_resumes_play)
      m.leave = -1;
  }
}

// ---- Drawing --------------------------------------------------------------

void draw_at(BITMAP* bmp, int object, int x, int y) {
  draw_datafile_sprite(bmp, d_system, object, x, y);
}

// A missing picture counts as 0 wide, which keeps the centring sums valid for callers.
int picture_w(int object) {
  BITMAP* b = datafile_bitmap(d_system, object);
  return b ? b->w : 0;
}

int picture_h(int object) {
  BITMAP* b = datafile_bitmap(d_system, object);
  return b ? b->h : 0;
}

void draw_button(BITMAP* bmp, const char* word, int centre_x, int lit) {
  int picture = lit ? pic_button_lit : pic_button;
  int w = picture_w(picture), h = picture_h(picture);
  // Halving the width centres the picture: one 100 wide around x 220 starts at 170.
  draw_at(bmp, picture, centre_x - w / 2, buttons_top);
  FONT* f = menu_font();
  textout_centre_ex(bmp, f, word, centre_x, buttons_top + (h - text_height(f)) / 2, makecol(255, 255, 255), -1);
}

void draw_confirmation(BITMAP* bmp, const title_menu& m) {
  // The sub-bitmap shares its pixels with bmp, so text placed at panel_w / 2 = 200 lands at x 320
  // of the frame, and destroying it later frees the view but not the drawing.
  BITMAP* panel = create_sub_bitmap(bmp, panel_x, panel_y, panel_w, panel_h);
  if (!panel) fatal_error("Could not create confirmation\nwindow bitmap!");
  clear_to_color(panel, makecol(141, 147, 197));
  FONT* f = menu_font();
  int h = text_height(f), white = makecol(255, 255, 255);
  textout_centre_ex(panel, f, "The current game in", panel_w / 2, 5, white, -1);
  textout_centre_ex(panel, f, "progress will be lost!", panel_w / 2, h + 5, white, -1);
  textout_centre_ex(panel, f, "Are you sure?", panel_w / 2, 2 * h + 10, white, -1);
  destroy_bitmap(panel);
  draw_window_frame(bmp, panel_x, panel_y, panel_w, panel_h);
  draw_button(bmp, "Yes", yes_centre_x, m.confirm_yes);
  draw_button(bmp, "No", no_centre_x, !m.confirm_yes);
}

void show_frame(const title_menu& m) {
  draw_title_frame(buffer, m);
  show_buffer();
}

}  // namespace

const char* title_scroll_line() {
  // Built once and kept for the life of the program, so the pointer handed out stays valid for
  // callers that measure or draw it each tick.
  static const std::string line = std::string("Thank you for playing Lunewick Version 1.02 Windows Patch A!") +
                                  std::string(21, ' ') + "Coding\\Design: the Lunewick programmers" + std::string(20, ' ') +
                                  "Art\\Gfx: the Lunewick artists" + std::string(20, ' ') + "Web: lunewick.example.org" +
                                  std::string(20, ' ') + "Email: hello@lunewick.example.org" + std::string(40, ' ');
  return line.c_str();
}

// Goes round at the top: with a game in progress 1 leads to 0 and 0 to 5; without one, row 0 is
// skipped and 1 leads straight to 5.
int title_row_above(int row, int in_progress) {
  if (row == row_continue) return in_progress ? row_new_game : row_quit;
  if (row == row_new_game) return row_quit;
  return row - 1;
}

int title_row_below(int row, int in_progress) {
  // The wrap lands on the top row that exists, 0 with a game in progress and 1 without.
  if (row == row_quit) return in_progress ? row_new_game : row_continue;
  return row + 1;
}

title_menu title_menu_start() {
  title_menu m;
  m.selected = game_in_progress ? row_new_game : row_continue;
  m.up_down = scancode_down(KEY_UP) ? -1 : 0;
  m.down_down = scancode_down(KEY_DOWN) ? -1 : 0;
  m.left_down = scancode_down(KEY_LEFT) ? -1 : 0;
  m.right_down = scancode_down(KEY_RIGHT) ? -1 : 0;
  m.esc_down = scancode_down(KEY_ESC) ? -1 : 0;
  if (choose_key_down()) key_enter_pressed = -1;
  m.notice = title_notice;
  // Emptied once taken, so the notice appears in one visit only.
  title_notice.clear();
  return m;
}

std::string level_not_found_notice(const char* directory, const char* name, const std::string& reason) {
  std::string notice = std::string(directory) + name + ": " + reason;
  std::fprintf(stderr, "%s\n", notice.c_str());
  return notice;
}

void advance_title_backdrop() {
  background_scroll++;
  // 641 becomes 1. Position 640 is allowed to stand because it draws the same picture as 0 when
  // the backdrop is 640 wide.
  if (background_scroll > 640) background_scroll -= 640;
  title_text_scroll--;
  // The line restarts once its last pixel has left the screen. It must be measured in the same
  // font that draw_menu_texts draws it with.
  if (title_text_scroll <= -text_length(font, title_scroll_line())) title_text_scroll = 640;
}

void title_tick(title_menu& m) {
  // Releasing the choosing keys clears the latch before any key handler looks at it, which is what
  // lets the next press count.
  if (!choose_key_down()) key_enter_pressed = 0;
  // Handled ahead of the keys, so a confirmation opened here is already the one to receive this
  // tick's keys unless a notice is showing.
  if (take_close_request()) close_button(m);
  if (!m.notice.empty())
    notice_keys(m);
  else if (m.confirm_open)
    confirmation_keys(m);
  else
    menu_keys(m);
  advance_title_backdrop();
  check_change_music();
}

void draw_title_backdrop(BITMAP* bmp) {
  BITMAP* bg = datafile_bitmap(d_backgrounds, menu_backdrop);
  if (!bg) return;
  int s = background_scroll;
  // The last s columns of the picture fill the left edge and the rest follows from its start. With
  // s = 100 and a picture 640 wide, columns 540 to 639 go to x 0 and columns 0 to 539 to x 100.
  blit(bg, bmp, bg->w - s, 0, 0, 0, s, bg->h);
  blit(bg, bmp, 0, 0, s, 0, 640 - s, bg->h);
}

void draw_menu_backdrop(BITMAP* bmp) {
  // The backdrop covers the screen whole; only without it is there black to clear.
  BITMAP* bg = datafile_bitmap(d_backgrounds, menu_backdrop);
  if (!bg || bg->w < 640 || bmp->w > 640 || bg->h < bmp->h) clear_to_color(bmp, 0);
  draw_title_backdrop(bmp);
  draw_at(bmp, pic_corner, 640 - picture_w(pic_corner), 0);
  draw_at(bmp, pic_game_title, 10, 10);
}

void draw_menu_bar(BITMAP* bmp) {
  BITMAP* bar = datafile_bitmap(d_system, pic_menu_bar);
  if (!bar) return;
  draw_translucent_sprite(bmp, bar, 0, 470, 75);
}

void draw_menu_texts(BITMAP* bmp) {
  textout_ex(bmp, font, version_text, 0, 460, makecol(0, 0, 0), -1);
  textout_ex(bmp, font, title_scroll_line(), title_text_scroll, 471, makecol(255, 255, 255), -1);
}

void draw_title_frame(BITMAP* bmp, const title_menu& m) {
  draw_menu_backdrop(bmp);
  draw_menu_bar(bmp);
  if (game_in_progress)
    draw_at(bmp, pic_rows_6, rows_x, first_row_y);
  else
    draw_at(bmp, pic_rows_5, rows_x, first_row_y + row_height);
  // The five-row picture is drawn one row lower, so a row keeps its place on screen with or
  // without a game and this one formula serves both.
  draw_at(bmp, pic_cursor, cursor_x, first_row_y + row_height * m.selected);
  draw_menu_texts(bmp);
  // The windows come after everything else so that they cover it, the notice on top since it also
  // takes the keys first.
  if (m.confirm_open) draw_confirmation(bmp, m);
  if (!m.notice.empty()) draw_notice_window(bmp, "Level Not Found", m.notice.c_str());
}

// The menu's loop, until it returns to play (quitting never returns).
static void run_title_menu(title_menu& m) {
  while (!m.leave) {
    // Leave is tested between ticks too, so nothing more runs in the menu once an action has
    // decided to return.
    while (speed_counter > 0 && !m.leave) {
      title_tick(m);
      note_tick_run(speed_counter);
    }
    if (!m.leave && take_frame_due()) show_frame(m);
    rest_until_tick_due();
  }
}

void title_screen() {
  title_menu m = title_menu_start();
  run_title_menu(m);
}

void title_screen_asking_to_quit() {
  title_menu m = title_menu_start();
  ask_first(m, row_quit);
  // Turns "No" into a return to play; in a menu opened the usual way, "No" just closes the window.
  m.no_resumes_play = -1;
  run_title_menu(m);
}
