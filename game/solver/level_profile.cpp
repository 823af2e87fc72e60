// level_profile.cpp -- a level's difficulty figures from its whole graph:
// backward reachability from the exit, and the search's own shortest way.
#include "game/solver/level_profile.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using index = std::size_t;

const struct {
  std::uint8_t bit;
  const char* name;
} mechanic_table[] = {
    {used_tunnel, "tunnel"},     {used_teleport, "teleport"}, {used_up_block, "up"},
    {used_standing_block, "standing"}, {used_down_block, "down"}, {used_crumbling, "crumbling"},
    {used_break, "break"},
};

// The states from which the exit can be reached by moves that use none of
// `avoided`: from those with such a move onto the exit, backwards. A state
// past the explored ones (a graph cut at its limit) counts as one.
std::vector<char> can_reach_exit(const state_graph& g, std::uint8_t avoided) {
  std::vector<std::vector<std::int32_t>> into(g.next.size());
  std::vector<char> alive(g.next.size(), 0);
  std::vector<index> queue;
  for (index s = 0; s < g.next.size(); s++)
    for (int m = 0; m < move_kinds; m++) {
      std::int32_t to = g.next[s][static_cast<index>(m)];
      if (g.used[s][static_cast<index>(m)] & avoided) continue;
      bool past = to >= 0 && static_cast<index>(to) >= g.next.size();
      if (to >= 0 && !past) into[static_cast<index>(to)].push_back(static_cast<std::int32_t>(s));
      if ((to == state_graph::to_exit || past) && !alive[s]) {
        alive[s] = 1;
        queue.push_back(s);
      }
    }
  for (index i = 0; i < queue.size(); i++)
    for (std::int32_t from : into[queue[i]])
      if (!alive[static_cast<index>(from)]) {
        alive[static_cast<index>(from)] = 1;
        queue.push_back(static_cast<index>(from));
      }
  return alive;
}

// The states of the shortest way the search finds (breadth first, moves in
// their order), from the first rest to the state whose move `exit_move` takes the exit.
std::vector<index> shortest_way(const state_graph& g, int& exit_move) {
  std::vector<std::int32_t> parent(g.next.size(), -1);
  std::vector<char> seen(g.next.size(), 0);
  // Past a cut graph's end the states were never played: breadth first, the
  // exit is then not among the nearer ones.
  std::vector<index> queue{0};
  seen[0] = 1;
  for (index i = 0; i < queue.size(); i++)
    for (int m = 0; m < move_kinds; m++) {
      std::int32_t to = g.next[queue[i]][static_cast<index>(m)];
      if (to == state_graph::to_exit) {
        exit_move = m;
        std::vector<index> way;
        for (std::int32_t s = static_cast<std::int32_t>(queue[i]); s >= 0; s = parent[static_cast<index>(s)])
          way.insert(way.begin(), static_cast<index>(s));
        return way;
      }
      if (to < 0 || static_cast<index>(to) >= g.next.size() || seen[static_cast<index>(to)]) continue;
      seen[static_cast<index>(to)] = 1;
      parent[static_cast<index>(to)] = static_cast<std::int32_t>(queue[i]);
      queue.push_back(static_cast<index>(to));
    }
  return {};
}

// The move that leads from `from` to `to` first, in the moves' order.
int move_between(const state_graph& g, index from, index to) {
  for (int m = 0; m < move_kinds; m++)
    if (g.next[from][static_cast<index>(m)] == static_cast<std::int32_t>(to)) return m;
  return 0;
}

constexpr std::uint8_t block_kinds = used_up_block | used_standing_block | used_down_block;

}  // namespace

double difficulty_score(const level_profile& p) {
  double dead_share = p.states > 0 ? static_cast<double>(p.dead_ends) / static_cast<double>(p.states) : 0;
  double s = decision_weight * p.decisions + tempting_weight * p.tempting + move_weight * p.moves +
             dead_share_weight * dead_share;
  return std::round(s * 10) / 10;
}

level_profile profile_graph(const state_graph& g) {
  level_profile p;
  p.complete = g.outcome != verdict::unknown;
  p.reason = g.reason;
  p.states = static_cast<long>(g.next.size());
  p.outcome = g.outcome == verdict::unknown ? verdict::unknown : verdict::unsolvable;
  if (g.next.empty()) {
    p.outcome = g.outcome;
    return p;
  }
  int exit_move = 0;
  std::vector<index> way = shortest_way(g, exit_move);
  if (way.empty()) return p;
  p.outcome = verdict::solvable;
  std::vector<char> alive = can_reach_exit(g, 0);
  for (char a : alive) p.dead_ends += !a;
  p.moves = static_cast<int>(way.size());
  for (index i = 0; i < way.size(); i++) {
    int m = i + 1 < way.size() ? move_between(g, way[i], way[i + 1]) : exit_move;
    std::uint8_t used = g.used[way[i]][static_cast<index>(m)];
    p.shortest_uses |= used;
    if (used & block_kinds) p.decisions++;
    bool tempted = false;
    for (std::int32_t to : g.next[way[i]])
      tempted = tempted || (to >= 0 && static_cast<index>(to) < alive.size() && !alive[static_cast<index>(to)]);
    p.tempting += tempted;
  }
  for (const auto& entry : mechanic_table)
    if (solvable_without(g, entry.bit, true)) p.avoidable |= entry.bit;
  p.score = difficulty_score(p);
  return p;
}

level_profile profile_level(const level_file::level& lv, const search_limits& limits) {
  state_graph g = explore_level(lv, limits);
  level_profile p = profile_graph(g);
  if (p.outcome != verdict::unknown || g.next.empty()) return p;
  // The exit lies past the explored states: the search goes on to it, as far
  // as twenty times the profile's limit, for the shortest solution; what it
  // passes among the explored states is counted as above, the rest of its
  // way only in moves.
  search_limits further;
  further.max_states = limits.max_states * 20;
  search_result r = search_level(lv, further);
  if (r.outcome != verdict::solvable) {
    p.outcome = r.outcome;
    p.reason = r.reason;
    return p;
  }
  p.outcome = verdict::solvable;
  p.way_known = false;
  p.moves = static_cast<int>(r.moves.size());
  std::vector<char> alive = can_reach_exit(g, 0);
  for (char a : alive) p.dead_ends += !a;
  std::int32_t at = 0;
  for (const solution_move& m : r.moves) {
    bool changes = m.what.find("build a") != std::string::npos || m.what.find("destroy the") != std::string::npos;
    if (m.kind != move_kind::walk && m.kind != move_kind::turn && changes) p.decisions++;
    if (at < 0 || static_cast<index>(at) >= g.next.size()) continue;
    index k = static_cast<index>(m.kind);
    p.shortest_uses |= g.used[static_cast<index>(at)][k];
    bool tempted = false;
    for (std::int32_t to : g.next[static_cast<index>(at)])
      tempted = tempted || (to >= 0 && static_cast<index>(to) < alive.size() && !alive[static_cast<index>(to)]);
    p.tempting += tempted;
    at = g.next[static_cast<index>(at)][k];
  }
  p.score = difficulty_score(p);
  return p;
}

bool solvable_without(const state_graph& g, std::uint8_t avoided, bool proven) {
  if (g.next.empty()) return g.outcome == verdict::solvable;
  if (!proven || g.outcome != verdict::unknown) return can_reach_exit(g, avoided)[0] != 0;
  // A cut graph: only a way to the exit among the explored states proves it.
  state_graph within = g;
  for (auto& moves : within.next)
    for (std::int32_t& to : moves)
      if (to >= 0 && static_cast<index>(to) >= g.next.size()) to = state_graph::lost;
  return can_reach_exit(within, avoided)[0] != 0;
}

std::string mechanic_names(std::uint8_t bits) {
  std::string s;
  for (const auto& entry : mechanic_table)
    if (bits & entry.bit) s += std::string(s.empty() ? "" : " ") + entry.name;
  return s;
}

bool parse_mechanics(const std::string& names, std::uint8_t& bits, std::string& bad) {
  bits = 0;
  std::string word;
  for (std::size_t i = 0; i <= names.size(); i++) {
    char c = i < names.size() ? names[i] : ' ';
    if (c != ' ' && c != ',' && c != '\t') {
      word += c;
      continue;
    }
    if (word.empty()) continue;
    bool known = false;
    for (const auto& entry : mechanic_table)
      if (word == entry.name) {
        bits |= entry.bit;
        known = true;
      }
    if (!known) {
      bad = word;
      return false;
    }
    word.clear();
  }
  return true;
}
