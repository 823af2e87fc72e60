// hint_search.cpp -- the hint's A* over resting states, in slices that put
// the game's globals back as they found them.
#include "game/solver/hint_search.h"

#include <climits>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "game/solver/state_space.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

using namespace solver;

namespace {

// The globals the hero's tick writes, taken as a slice begins and put back
// as it ends (the search_scope beside it puts back the screens, the keys'
// source and the sounds).
class game_snapshot {
 public:
  game_snapshot() : hero_(the_player), build_key_(build_key_down), anims_(the_build_block_anim) {
    std::memcpy(layer_, the_map.block_layer, sizeof layer_);
  }
  ~game_snapshot() {
    the_player = hero_;
    build_key_down = build_key_;
    the_build_block_anim = anims_;
    std::memcpy(the_map.block_layer, layer_, sizeof layer_);
  }
  game_snapshot(const game_snapshot&) = delete;
  game_snapshot& operator=(const game_snapshot&) = delete;

 private:
  player hero_;
  int build_key_;
  std::vector<build_block_anim> anims_;
  int layer_[columns][rows];
};

constexpr int unreached = INT_MAX / 2;

// The cell a move acts on, for the marker: the cell walked into, the first
// block built or destroyed, else the hero's own.
void mark_cell(move_kind kind, const std::uint16_t* root, const move_outcome& o, hint_result& r) {
  int c = hero_x(root) / 32, row = hero_y(root) / 32;
  r.cell_x = c;
  r.cell_y = row;
  if (kind == move_kind::walk) r.cell_x = c + (r.facing_left ? -1 : 1);
  if (kind == move_kind::walk || kind == move_kind::turn) return;
  for (std::uint16_t w : o.writes) {
    int cell = w / 8;
    int was = the_map.block_layer[cell / rows][cell % rows];
    if (was == level_file::crumbling_block) continue;  // gave way under him: not what the key did
    r.cell_x = cell / rows;
    r.cell_y = cell % rows;
    return;
  }
}

class astar_hint : public hint_work {
 public:
  explicit astar_hint(const hint_limits& limits) : limits_(limits), bounds_(exit_lower_bounds()) {
    space_.begin_here();
    g_.push_back(0);
    push(0, 0);
  }

  bool work(std::chrono::steady_clock::time_point deadline) override {
    if (done_) return true;
    auto started = std::chrono::steady_clock::now();
    auto budget_left = std::chrono::duration<double>(limits_.max_seconds - spent_);
    auto budget_end = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget_left);
    if (budget_end < deadline) deadline = budget_end;
    {
      game_snapshot snapshot;
      search_scope scope;
      for (bool more = true; more && !done_;) {
        for (int i = 0; i < 16 && !done_; i++) step();
        more = std::chrono::steady_clock::now() < deadline;
      }
    }
    spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result_.seconds = spent_;
    result_.states = space_.size();
    if (!done_ && spent_ >= limits_.max_seconds) {
      done_ = true;
      result_.outcome = hint_outcome::out_of_time;
    }
    return done_;
  }

  hint_result result() const override { return result_; }

 private:
  // The lower bound from state i's cell; 0 for a hero between cells or off the grid.
  int bound(long i) const {
    const std::uint16_t* w = space_.words(i);
    int x = hero_x(w), y = hero_y(w);
    if (x < 0 || y < 0 || x % 32 || y % 32 || x / 32 >= columns || y / 32 >= rows) return 0;
    return bounds_.moves[x / 32][y / 32];
  }

  void push(long i, int g) {
    std::size_t f = static_cast<std::size_t>(g + bound(i));
    if (f >= open_.size()) open_.resize(f + 1);
    open_[f].push_back({static_cast<std::int32_t>(i), g});
    if (f < f_) f_ = f;
  }

  // Takes the state of least bound off the open list and plays its five moves.
  void step() {
    while (f_ < open_.size() && open_[f_].empty()) f_++;
    if (f_ >= open_.size() || static_cast<int>(f_) >= best_) return finish();
    std::pair<std::int32_t, int> top = open_[f_].back();
    open_[f_].pop_back();
    long s = top.first;
    int g = top.second;
    if (g != g_[static_cast<std::size_t>(s)]) return;  // reached by fewer moves since
    for (int m = 0; m < move_kinds; m++) {
      ending end = space_.play(s, m).end;
      if (end == ending::too_long) exhaustive_ = false;
      if (end == ending::exit && g + 1 < best_) {
        best_ = g + 1;
        best_from_ = s;
        best_move_ = m;
      }
      if (end == ending::rest) reach(s, m, g + 1);
    }
    if (space_.size() >= limits_.max_states) {
      done_ = true;
      result_.outcome = hint_outcome::out_of_time;
    }
  }

  void reach(long from, int m, int g) {
    bool added = false;
    long i = space_.add(from, m, added);
    if (added) {
      g_.push_back(static_cast<std::int16_t>(g));
    } else {
      if (g >= g_[static_cast<std::size_t>(i)]) return;
      g_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(g);
      space_.at(i).parent = static_cast<std::int32_t>(from);
      space_.at(i).move = static_cast<std::uint8_t>(m);
    }
    push(i, g);
  }

  void finish() {
    done_ = true;
    if (best_ == unreached) {
      result_.outcome = exhaustive_ ? hint_outcome::no_way : hint_outcome::out_of_time;
      return;
    }
    std::vector<move_kind> path = space_.path_to(best_from_);
    path.push_back(static_cast<move_kind>(best_move_));
    result_.outcome = hint_outcome::next_move;
    result_.kind = path.front();
    result_.moves_to_exit = best_;
    const std::uint16_t* root = space_.words(0);
    result_.facing_left = (root[0] & facing_bit) ? 1 : 0;
    const move_outcome& first = space_.play(0, static_cast<int>(result_.kind));
    space_.restore(0);  // the block layer as the search began, for what the move changed
    mark_cell(result_.kind, root, first, result_);
  }

  hint_limits limits_;
  exit_distances bounds_;
  state_space space_;
  std::vector<std::int16_t> g_;                                   // per state: the fewest moves found to it
  std::vector<std::vector<std::pair<std::int32_t, int>>> open_;  // by moves + bound: (state, moves)
  std::size_t f_ = 0;
  int best_ = unreached;  // the fewest moves to the exit found
  long best_from_ = -1;
  int best_move_ = 0;
  bool exhaustive_ = true;
  bool done_ = false;
  double spent_ = 0;
  hint_result result_;
};

}  // namespace

std::unique_ptr<hint_work> start_hint_search(const hint_limits& limits) {
  return std::unique_ptr<hint_work>(new astar_hint(limits));
}

hint_result find_hint(const hint_limits& limits) {
  std::unique_ptr<hint_work> w = start_hint_search(limits);
  while (!w->work(std::chrono::steady_clock::now() + std::chrono::hours(1))) {
  }
  return w->result();
}

// Backwards from the exit, by a deque: a move of no cost goes to the front.
exit_distances exit_lower_bounds() {
  exit_distances d;
  for (auto& column : d.moves)
    for (int& m : column) m = unreached;
  int ex = the_map.exit_x / 32, ey = the_map.exit_y / 32;
  if (!level_file::on_grid(ex, ey)) return d;
  std::deque<std::pair<int, int>> todo;
  d.moves[ex][ey] = 0;
  todo.push_back({ex, ey});
  auto reach = [&](int c, int r, int here, int cost) {
    if (!level_file::on_grid(c, r) || d.moves[c][r] <= here + cost) return;
    d.moves[c][r] = here + cost;
    if (cost == 0)
      todo.push_front({c, r});
    else
      todo.push_back({c, r});
  };
  while (!todo.empty()) {
    std::pair<int, int> at = todo.front();
    todo.pop_front();
    int c = at.first, r = at.second, here = d.moves[c][r];
    reach(c, r - 1, here, 0);  // he fell into it from above
    reach(c - 1, r, here, 1);  // walked into it from a side
    reach(c + 1, r, here, 1);
    reach(c, r + 1, here, 1);  // rose into it from below
    for (const teleport& t : the_map.teleports)
      if (t.out_x == c && t.out_y == r) reach(t.in_x, t.in_y, here, 0);  // carried from its entrance
  }
  return d;
}
