// level_selection_screen.h -- the start-level chooser, opened by the load
// screen right after a save was loaded: the levels of the save's set up to
// the saved one, or the notice "Set Does Not Exist".
#pragma once

#include <allegro.h>

#include "game/levelsets/slot_list.h"

// -1 when a start level was chosen and loaded; 0 when the save's set does not
// exist and the player acknowledged the notice; 21 on Escape.
int level_selection_screen();

constexpr int level_selection_escaped = 21;

// One visit, for its tick and its frame.
struct level_selection {
  slot_list list;
  int leave = 0;
  int result = 0;
};
level_selection level_selection_start();
void level_selection_tick(level_selection& s);
void draw_level_selection(BITMAP* bmp, const level_selection& s);
