// hint_search.h -- the hint in play: from the hero's resting state and the
// block layer as they are now, a shortest way to the exit, of which the
// player is shown the first move; or the proof that the exit can no longer
// be reached.
//
// The search plays the game's one hero and map (the hero's tick reads and
// writes globals), so it runs on the game's own thread in slices: each call
// of `work` takes the globals it touches (the hero, the block layer, the
// build key's latch, the build animations, the stand-in screens, the keys it
// reads and the hero's sounds) as they are, searches until its deadline and
// puts every one of them back before it returns. Between two slices the game
// plays on untouched; nothing is shared with another thread, so nothing is
// locked. A slice stops within one expansion of a state (well under a
// millisecond) of its deadline.
//
// The search is an A* over resting states with a lower bound from the
// hero's cell: a move walks him one column (falling and teleports cost
// nothing) or lifts him one row, so the fewest moves from a cell to the
// exit on an empty grid with the level's teleports never overestimate. The
// way it finds is a shortest one, as the checker's breadth-first search.
#pragma once

#include <chrono>
#include <memory>

#include "game/solver/level_search.h"

enum class hint_outcome {
  searching,    // not done yet
  next_move,    // a shortest way to the exit begins with `kind`
  no_way,       // no state reachable from here leads to the exit
  out_of_time,  // the search passed its limit first
};

struct hint_limits {
  long max_states = 3000000;  // resting states kept before giving up
  double max_seconds = 4.0;   // time spent searching, over all slices
};

struct hint_result {
  hint_outcome outcome = hint_outcome::searching;
  move_kind kind = move_kind::walk;  // the move, when next_move
  int facing_left = 0;               // the hero's facing before it, which names the walk's and turn's key
  int moves_to_exit = 0;             // of a shortest way, this move and the one taking the exit included
  int cell_x = 0, cell_y = 0;        // the cell the move acts on: walked into, built on or destroyed
  long states = 0;                   // resting states reached
  double seconds = 0;                // time spent searching
};

// A search the game drives a slice a tick: the solver's, or a stand-in.
class hint_work {
 public:
  virtual ~hint_work() = default;
  // Searches until `deadline`; true once `result` holds the answer.
  virtual bool work(std::chrono::steady_clock::time_point deadline) = 0;
  virtual hint_result result() const = 0;
};

// Starts the solver's search from the hero and the map of the game as they
// are now: the hero at rest in a level in play. Nothing is searched yet.
std::unique_ptr<hint_work> start_hint_search(const hint_limits& limits = hint_limits());

// The whole search at once, for the tests and the benchmarks.
hint_result find_hint(const hint_limits& limits = hint_limits());

// The fewest moves from each cell to the exit on an empty grid: a walk is a
// column, a rise a row, a fall or a teleport's carry costs nothing. Indexed
// [column][row]; from the map in play.
struct exit_distances {
  int moves[20][15];
};
exit_distances exit_lower_bounds();
