// load_game.h -- loading a saved game: the level-set state, the hero's keys
// and the saved level, started afresh with the hero at rest.
#pragma once

enum load_result {
  load_unreadable,   // the save file could not be opened: nothing changed
  load_set_missing,  // the save is in force, but its level cannot be found
  load_loaded        // the save is in force and its level loaded
};

// Reads the save file at `path`: the level-set state, the saved level's file
// name and the key bindings (checked; a damaged one falls back to its
// default), clears the statistics and loads the saved level. Problems are
// reported on standard error naming the file.
load_result load_game(const char* path);

// Every way into a level leaves the hero standing: no step, rise, fall,
// teleport carry or exit under way (a map load keeps some of them).
void put_hero_at_rest();
