// level_profile.h -- how hard a level is, from the whole graph of its resting
// states: the shortest solution's moves and the builds and breaks among them
// (its decisions), the states from which the exit is out of reach (dead
// ends), the steps of the shortest solution where one move keeps the hero
// safe but loses the level (tempting wrong moves), one score made of these,
// and the mechanics no solution can do without.
#pragma once

#include <cstdint>
#include <string>

#include "game/solver/level_search.h"

// Every figure is proven: when the level has more states than the limit,
// they are counted over the states explored (breadth first from the first
// rest), a state past them counting as one the exit may be reached from;
// dead ends and tempting moves are then at least as many as said.
struct level_profile {
  verdict outcome = verdict::unknown;  // solvable when a solution was found, even past the limit
  bool complete = false; // every reachable state was explored
  std::string reason;    // a word on an unsolvable level or one not complete
  long states = 0;       // resting states explored
  long dead_ends = 0;    // of them, those from which no move sequence takes the exit
  int moves = 0;         // of a shortest solution (the one the search finds)
  int decisions = 0;     // its moves that build or destroy a block
  int tempting = 0;      // its steps from which one move rests the hero, safe, in a dead end
  double score = 0;      // see `difficulty_score`
  bool way_known = true;  // the shortest solution lies among the explored states
  std::uint8_t shortest_uses = 0;  // `mechanic` bits the shortest solution uses (among them)
  std::uint8_t avoidable = 0;      // `mechanic` bits some solution found does without
};

// The state limit of a profile unless one is asked for: the levels that
// ship are made to fit in it whole, and it keeps the proof of them all short.
constexpr long profile_max_states = 200000;

// The score's weights, with the reasons in assets/levels/tools/README.md.
constexpr double decision_weight = 3.0;    // each block built or broken is a choice of what and where
constexpr double tempting_weight = 2.0;    // each step that can be lost by one natural move
constexpr double move_weight = 0.2;        // length alone is only walking
constexpr double dead_share_weight = 10.0; // how much of the level's reach is a trap

// decision_weight * decisions + tempting_weight * tempting + move_weight * moves
// + dead_share_weight * dead_ends / states, rounded to a tenth.
double difficulty_score(const level_profile& p);

// The profile of an explored level's graph (state 0 the first rest).
level_profile profile_graph(const state_graph& g);

// Explores `lv` and profiles it; outcome unknown past the limit.
level_profile profile_level(const level_file::level& lv, const search_limits& limits = search_limits());

// Whether the exit can be reached from the first rest by moves none of which
// uses a mechanic of `avoided` (`mechanic` bits). On a graph cut at its
// limit a state past its end may lead to the exit, unless `proven` asks for
// a way among the explored states only.
bool solvable_without(const state_graph& g, std::uint8_t avoided, bool proven = false);

// The mechanics' names as a level source gives them: "tunnel", "teleport",
// "up", "standing", "down", "crumbling", "break".
std::string mechanic_names(std::uint8_t bits);
// The bits of a line of names separated by spaces or commas; false, naming
// the word in `bad`, for a word that is not a mechanic.
bool parse_mechanics(const std::string& names, std::uint8_t& bits, std::string& bad);
