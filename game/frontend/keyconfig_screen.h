// keyconfig_screen.h -- the key configuration: the hero's eight action keys,
// each bound by pressing the key wanted; and the names the game shows for keys.
#pragma once

#include <allegro.h>

// The rows, top to bottom: the eight actions in the order save files keep
// them (up, down, left, right, build, restart, music, save), then Back.
constexpr int keyconfig_action_rows = 8;
constexpr int keyconfig_row_back = 8;
constexpr int keyconfig_row_count = 9;

// Codes the screen scans for a new binding; function keys and Escape
// (KEY_F1 .. KEY_ESC) among them are never taken.
constexpr int keyconfig_first_code = 1;
constexpr int keyconfig_last_code = 90;

// The name of key `code` as the screens show it: letters (capitals when `upper` is
// non-zero), digits, "KEY PAD 0", "SPACE", "-", "/" and so on; "ERROR" for a
// code without a name (0, the function keys, Escape, codes above 91).
const char* get_char(int code, int upper);

// The binding a row sets (rows 0 to 7).
int& keyconfig_binding(int row);

// The state of one visit to the screen.
struct keyconfig_menu {
  int selected = 0;
  int waiting = 0;                // the selected row waits for a key
  int up_down = 0, down_down = 0;  // key latches
  int leave = 0;                  // Back was chosen
};

// A fresh visit: row 0, selecting; arrows and Enter held on entry must be
// released before they act.
keyconfig_menu keyconfig_menu_start();
// One tick of the screen (keys, the backdrop, the music).
void keyconfig_tick(keyconfig_menu& m);
// One frame of the screen composed in bmp (640 x 480).
void draw_keyconfig_frame(BITMAP* bmp, const keyconfig_menu& m);
// Runs the screen until Back is chosen.
void keyconfig_screen();
