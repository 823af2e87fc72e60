// options_screen.h -- the options menu: sound and music volumes, full screen
// or window, and the ways to the key configuration, the level-set chooser and
// the erasing of saves. Leaving it writes the settings file.
#pragma once

#include <allegro.h>

#include <string>

#include "game/player/key_bindings.h"
#include "game/shell/initialization.h"

// The rows, top to bottom.
enum options_row {
  row_sound_volume,
  row_music_volume,
  row_screen_mode,
  row_configure_keys,
  row_level_sets,
  row_erase_saves,
  row_back,
  options_row_count
};

// The state of one visit to the menu.
struct options_menu {
  int selected = row_sound_volume;
  int up_down = 0, down_down = 0, left_down = 0, right_down = 0;  // key latches
  int leave = 0;            // the menu returns to the title menu
  int unsaved = 0;          // the settings could not be written; Back again leaves anyway
  std::string notice;       // lines ('\n' between them) shown in a window over the menu
  int notice_ticks = 0;     // ticks the notice stays up unless a key takes it away
};

// A fresh visit: the top row; keys held on entry must be released before they act.
options_menu options_menu_start();
// One tick of the menu (keys, actions, the backdrop, the music).
void options_tick(options_menu& m);
// One frame of the menu composed in bmp (640 x 480).
void draw_options_frame(BITMAP* bmp, const options_menu& m);
// Runs the menu until Back is chosen and the settings are written (or the
// player has been told they could not be). The caller resets speed_counter.
void options_screen();

// A volume moved one step down (dir < 0) or up (dir > 0), kept within 0..255.
int step_volume(int volume, int step, int dir);
// Boxes of a volume bar: one for each step of 51 begun (5 at 255, none at 0).
int volume_boxes(int volume);

// Switches between full screen and a window. When the mode asked for cannot
// be opened, the mode the game had is opened again and `notice` says so;
// current_screen_mode always names the mode that is open. False only when no
// mode at all could be opened again.
bool switch_screen_mode(std::string& notice, display_mode_setter set_mode = set_display_mode);

// After the key configuration: bindings that differ from `before` are kept in
// the key bindings file for the next start; a failed write is shown.
void keep_key_bindings(options_menu& m, const int before[key_action_count]);

// Shows a notice in the options menu (and on standard error) for a while.
void show_options_notice(options_menu& m, const std::string& text);
