// history.h -- undo and redo of every change to the map, and whether the map
// has changed since it was last loaded or saved.
//
// The editor does not announce its changes: once a tick has run and no stroke
// of the left button is under way, the map is compared with the state the
// history last saw, and a difference becomes one step. A whole stroke of
// painting is thus one step, and so is whatever a button or a key did.
#pragma once

#include "editor/map.h"

// Steps kept for undo; the oldest is forgotten past this.
constexpr int undo_limit = 100;

// Forgets every step and takes the map as it is as both the history's state
// and the saved state: at start-up and after a load.
void new_history();
// The map as it is now is what its file holds (after a save).
void mark_saved();
// Makes one undo step of the changes since the last step, if any; redo is
// then forgotten.
void record_changes();
// Back one step or forward one step, after recording what is pending; -1
// when there was a step to take. The map keeps its file name either way.
int undo();
int redo();
int undo_steps();
int redo_steps();

// -1 when the map differs from what was last loaded or saved.
int map_changed();
// -1 when two maps hold the same level (their file names aside).
int same_level(const map& a, const map& b);
