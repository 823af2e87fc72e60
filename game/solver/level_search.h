// level_search.h -- the solver the checker, the editor and the game share:
// a breadth-first search over the hero's resting states and the block layer,
// one move per step, every move played by the game's own hero tick, headless. The shortest solution in
// moves comes out, or a proof that no state reachable from the start leads
// to the exit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/story/recording_file.h"
#include "game/world/level_file.h"

// What the hero can do from rest. Each move is one press of its keys for one
// tick, then the keys released until he rests again (after a walk, a fall, a
// rise or any teleport carries); a build press creates or destroys, as the
// game decides.
enum class move_kind {
  walk,        // one cell the way he faces
  turn,        // face the other way without moving
  build,       // build key alone: a Standing Block ahead
  build_down,  // down and build: a Down Block ahead and below
  build_up,    // up and build: an Up Block under him, or the Up Block he stands on
};
constexpr int move_kinds = 5;

// One move of a solution, as it was played.
struct solution_move {
  move_kind kind = move_kind::walk;
  int facing_left = 0;  // the hero's facing before the move, which names the walk's and turn's key
  int ticks = 0;        // ticks from the press until he rests again, or until the exit is taken
  std::string what;     // what it did, e.g. "walk right to (5, 9)"
};

// The keys of a move, in the words of the solution files ("right", "down+space").
std::string move_keys(move_kind kind, int facing_left);

enum class verdict {
  solvable,    // a solution was found; `moves` holds a shortest one
  unsolvable,  // every state reachable from the start was explored, and none leads to the exit
  unknown,     // the state limit was reached first
};

struct search_limits {
  long max_states = 4000000;  // distinct resting states kept before giving up with "unknown"
};

struct search_result {
  verdict outcome = verdict::unknown;
  int appear_ticks = 0;  // ticks from the level's start until the hero first rests (or takes the exit)
  std::vector<solution_move> moves;
  long states = 0;       // distinct resting states reached
  double seconds = 0;    // time the search took
  std::string reason;    // a word on an unsolvable or unknown level
};

// Searches `lv` (as read and repaired) with the hero and the map of the game.
// Needs the data files loaded and the hero's pictures in place; leaves the
// level in `the_map`. The level's start cell must be one the hero can stand in.
search_result search_level(const level_file::level& lv, const search_limits& limits = search_limits());

// What a move made use of, as bits: the mechanics a level's idea can name.
// A block kind counts when a block of it is built or destroyed.
enum mechanic : std::uint8_t {
  used_tunnel = 1,           // the hero is in a tunnel's cell at some tick
  used_teleport = 2,         // a teleport carries him
  used_up_block = 4,
  used_standing_block = 8,
  used_down_block = 16,
  used_crumbling = 32,       // a Crumbling Block gives way
  used_break = 64,           // a built block of any kind is destroyed
};

// Every resting state reachable from the level's first rest (state 0) and
// where each move leads from it: the whole graph, for figures that need more
// than one shortest way (the states from which the exit is out of reach, the
// moves of a solution that tempt a player into one). Empty when the hero
// never rests after appearing. When the limit is passed the outcome is
// unknown and the graph holds the states whose moves were played, breadth
// first: the moves of the last of them can lead to states past its end.
struct state_graph {
  static constexpr std::int32_t to_exit = -1;  // the move takes the exit
  static constexpr std::int32_t lost = -2;     // the hero falls out, teleports for ever, or never rests

  verdict outcome = verdict::unknown;  // solvable when a move takes the exit; unsolvable when none can
  std::vector<std::array<std::int32_t, move_kinds>> next;  // per state and move kind: a state, to_exit or lost
  std::vector<std::uint8_t> changed;  // per state: bit m set when move kind m built, broke or crumbled a block
  std::vector<std::array<std::uint8_t, move_kinds>> used;  // per state and move kind: its `mechanic` bits
  std::string reason;                 // a word on a hero who never rests, or on the limit
};

state_graph explore_level(const level_file::level& lv, const search_limits& limits = search_limits());

// Why the hero cannot start on the level's start cell, or "" when he can.
std::string start_cell_problem(const level_file::level& lv);

// The solution as a file of tests/levels/solutions: one `press` and one
// `wait` per move, each commented, after the wait for the hero to appear.
std::string solution_text(const level_file::level& lv, const search_result& r);

// The solution as held keys, tick by tick, from the tick after the level's
// start: for each tick the five keys up, down, left, right, build (1 down, 0 up).
struct tick_keys {
  int up = 0, down = 0, left = 0, right = 0, build = 0;
};
std::vector<tick_keys> solution_ticks(const search_result& r);

// The solution as a recording (.lwm) of the level `lv` read from
// `directory` (ending in '/'): the moves are played through the game's own
// playback from the level's start, each pressed when the hero rests, and the
// recording ends on the tick he takes the exit. It is then played back, and
// kept only when it takes the exit. False, with a reason, when it does not,
// or when it is longer than a recording holds.
bool solution_recording(const level_file::level& lv, const search_result& r, const std::string& directory,
                        recording_file::recording& out, std::string& reason);

// Plays a recording through the game's playback, its level loaded from the
// recording's directory and map file; true when the hero takes the exit
// before it ends.
bool recording_takes_the_exit(const recording_file::recording& rec);
