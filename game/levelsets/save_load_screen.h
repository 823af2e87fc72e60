// save_load_screen.h -- the three slot screens of saved games: saving from
// play, loading from the title menu, erasing from the options.
#pragma once

#include <allegro.h>

#include <string>

#include "game/levelsets/slot_list.h"

// Opened by the save key in play (never in a lesson); returns when the player
// leaves with Escape, and play goes on. A save that cannot be written is
// shown in a notice; the old file stays as it was.
void save_game_screen();
// Opened by the title menu: -1 when a save was loaded and a start level
// chosen (the game is ready to play), 0 otherwise; after 0 from a save whose
// set is gone, the built-in set is in play again.
int load_game_screen();
// Opened by the options menu.
void erase_save_screen();

// Slot screens that others open and that run loops of their own; a headless
// run puts stand-ins here. The game keeps the real screens.
struct slot_screen_calls {
  int (*pick_start_level)();  // level_selection_screen, opened by the load screen
  int (*load_game)();         // load_game_screen, opened by the title menu
  void (*save_game)();        // save_game_screen, opened by the save key in play
};
extern slot_screen_calls the_slot_screen_calls;

// One visit to each screen, for its tick and its frame.
struct save_screen {
  slot_list list;
  int leave = 0;           // closes after this frame
  int notice_open = 0;     // a save failed: its reason is shown
  std::string notice;      // that reason
};
save_screen save_screen_start();
void save_screen_tick(save_screen& s);
void draw_save_screen(BITMAP* bmp, const save_screen& s);

struct load_screen {
  slot_list list;
  int leave = 0;
  int result = 0;  // -1 a game was loaded and a start level chosen
};
load_screen load_screen_start();
void load_screen_tick(load_screen& s);
void draw_load_screen(BITMAP* bmp, const load_screen& s);

struct erase_screen {
  slot_list list;
  int leave = 0;
};
erase_screen erase_screen_start();
void erase_screen_tick(erase_screen& s);
void draw_erase_screen(BITMAP* bmp, const erase_screen& s);
