// title_screen.h -- the title menu: new game, continue, load, tutorial,
// options and quit, over a scrolling backdrop; and the flags the menu screens
// share.
#pragma once

#include <allegro.h>

#include <string>

extern int game_in_progress;   // a game has been started or loaded and can be continued
extern int key_enter_pressed;  // latch of the choosing keys (Enter, build), shared by the menus
extern int background_scroll;  // scroll of the menu backdrop, 0..640, shared by the menus
extern int title_text_scroll;  // x of the scrolling line at the bottom, shared by the menus

// A notice the title menu shows in a window the next time it opens (the next
// level of a set that cannot be loaded); Enter or Escape closes it.
extern std::string title_notice;

// The notice for a level that cannot be loaded: its path and the reason,
// also written to standard error.
std::string level_not_found_notice(const char* directory, const char* name, const std::string& reason);

// The scenes the menu opens, reached through this table so that a headless
// runner (the tests) can stand in for them; the game keeps the defaults.
struct title_screens {
  void (*introduction)();  // New Game plays it before the first level
  int (*tutorial)();       // the lesson menu: -1 when a lesson was started
};
extern title_screens the_title_screens;

// Runs the menu until a game is started, continued or loaded (or a lesson is
// started), then returns to the caller. Quitting ends the program, and so does
// the window's close button (asking first while a game is in progress).
void title_screen();

// The window's close button in play: the menu opens on the confirmation to
// quit; "Yes" quits, "No" returns to play at once.
void title_screen_asking_to_quit();

// The rows, top to bottom. Row 0 is there only while a game is in progress.
enum title_row { row_new_game, row_continue, row_load_game, row_tutorial, row_options, row_quit, title_row_count };

// Where Up and Down take the selection.
int title_row_above(int row, int in_progress);
int title_row_below(int row, int in_progress);

// The state of one visit to the menu.
struct title_menu {
  int selected = row_continue;
  int confirm_open = 0;  // the "game will be lost" window is shown
  int confirm_yes = 0;   // its choice: -1 "Yes", 0 "No"
  int confirm_row = 0;   // the row whose action waits on the window
  int up_down = 0, down_down = 0, left_down = 0, right_down = 0;  // key latches
  int leave = 0;         // the menu returns to its caller
  int no_resumes_play = 0;  // "No" in the window returns to play (opened by the close button in play)
  std::string notice;       // shown in a window over the menu until Enter or Escape closes it
  int esc_down = 0;         // latch of Escape, which closes the notice
};

// A fresh visit: the top row, the window closed, `title_notice` taken to be
// shown; a key already held when the menu opens must be released before it acts.
title_menu title_menu_start();
// One tick of the menu (keys, actions, the backdrop, the music).
void title_tick(title_menu& m);
// One frame of the menu composed in bmp (640 x 480).
void draw_title_frame(BITMAP* bmp, const title_menu& m);
// Moves the menu backdrop and the scrolling line one tick on; the other menus call it too.
void advance_title_backdrop();
// Draws the scrolled menu backdrop picture; the other menus call it too.
void draw_title_backdrop(BITMAP* bmp);
// The look every menu shares, in drawing order: the scrolled backdrop with the
// moon corner and the game's name; the translucent bar along the bottom (after
// the menu's heading); the version and the scrolling line (last of all).
void draw_menu_backdrop(BITMAP* bmp);
void draw_menu_bar(BITMAP* bmp);
void draw_menu_texts(BITMAP* bmp);
// The line that scrolls along the bottom of the menu.
const char* title_scroll_line();
