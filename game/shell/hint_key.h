// hint_key.h -- F2 in play: the hint. The press asks for one; once the hero
// rests, the solver searches from where he stands, a slice each tick (see
// game/solver/hint_search.h), and the next move of a shortest way to the exit
// shows over the level for a few seconds: a marker on the cell it acts on
// and its keys. Or a line saying the exit can no longer be reached, or that
// no hint was found in time. A second F2 cancels, and so does a change of
// level; a hint found for a state the hero has since left is dropped. Not in
// the lessons, a recording's playback or the credits.
#pragma once

#include <allegro.h>

#include <memory>
#include <string>

#include "game/solver/hint_search.h"

enum class hint_phase {
  idle,
  waiting,    // asked for; the hero is falling, rising, walking or carried
  searching,  // a slice each tick
  showing,    // the answer, for hint_show_ticks
};

constexpr int hint_show_ticks = 240;  // four seconds
constexpr int hint_slice_ms = 6;      // search time in each tick of 16.7 ms

extern int key_f2_down;  // latch of F2

// The search the hint starts: the solver's; tests put a stand-in here.
extern std::unique_ptr<hint_work> (*hint_search_start)(const hint_limits& limits);

// In the global keys: F2 asks for a hint, or cancels the one under way.
void hint_key();
// Once a tick, after the hero's tick: waits for his rest, searches a slice, counts the showing down.
void hint_tick();
// Over the level and the hero, while an answer shows.
void draw_hint(BITMAP* bmp);
// Drops the hint, whatever its phase.
void cancel_hint();

hint_phase current_hint_phase();
const hint_result& current_hint();
// The line the answer shows: the move's keys, or why there is none.
std::string hint_text();
