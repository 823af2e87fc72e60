// input_dialog.h -- the one-line name boxes: the level's name and the level set's name.
#pragma once

#include <allegro.h>

// The level-name box: one d_edit_proc at (160, 470), 260 x 48, at most 29
// characters, and the idle object that sleeps on the clock (editor/waits.h).
extern DIALOG input[];
// The level-set name box of the compiler: the same at (0, 32), under its prompt.
extern DIALOG input_loader_name[];

// Runs the level-name box on the map's name; Enter or Escape ends it and the
// text stays as typed either way.
void name_level_dialog();
// Runs the level-set name box on level_set_name.
void name_level_set_dialog();

// The New Set box: the level-name box under a prompt, on `name`; -1 when
// Enter closed it on a name, 0 for Escape or an empty name.
int ask_set_name_dialog(char* name, int size);

// The library's modal dialog runner (do_dialog); tests put a script in its place.
extern int (*run_dialog)(DIALOG* dialog, int focus);

// Copies an edited name into a smaller buffer, cut at a whole character.
void store_name(char* to, int size, const char* from);
