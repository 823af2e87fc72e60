// level_search.cpp -- the solvability search: resting states, moves played
// through the hero's tick, a hashed store of the states seen, breadth first.
#include "game/solver/level_search.h"

#include <allegro.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/story/auto_script.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

namespace {

using level_file::columns;
using level_file::rows;

// ---------------------------------------------------------------------------
// Playing moves through the hero's tick.

int intermissions = 0;  // exits taken while the stand-in screens are in place

void no_screen() {}
void count_intermission() { intermissions++; }

// The screens the hero's tick opens, replaced while the checker plays: the
// block wipe, the statistics page, the ending, the title menu and the banner
// all run loops of their own. A fall out of the level is never played to its end
// (the move stops when the hero is lost), so the wipe is never reached.
class stand_in_screens {
 public:
  stand_in_screens() : saved_(the_player_screens) {
    player_screens& s = the_player_screens;
    s.wipe = no_screen;
    s.intermission = count_intermission;
    s.title = no_screen;
    s.banner = no_screen;
    s.ending = no_screen;
    s.credits = no_screen;
  }
  ~stand_in_screens() { the_player_screens = saved_; }
  stand_in_screens(const stand_in_screens&) = delete;
  stand_in_screens& operator=(const stand_in_screens&) = delete;

 private:
  player_screens saved_;
};

void set_keys(const tick_keys& k) {
  key[the_player.key_up] = static_cast<char>(k.up);
  key[the_player.key_down] = static_cast<char>(k.down);
  key[the_player.key_left] = static_cast<char>(k.left);
  key[the_player.key_right] = static_cast<char>(k.right);
  key[the_player.key_build] = static_cast<char>(k.build);
}

tick_keys press_of(move_kind kind, int facing_left) {
  tick_keys k;
  switch (kind) {
    case move_kind::walk: (facing_left ? k.left : k.right) = 1; break;
    case move_kind::turn: (facing_left ? k.right : k.left) = 1; break;
    case move_kind::build: k.build = 1; break;
    case move_kind::build_down: k.down = k.build = 1; break;
    case move_kind::build_up: k.up = k.build = 1; break;
  }
  return k;
}

// One tick of the hero, as the game's tick runs it. The map's own animations
// are pictures only; the build animations are dropped so that they never pile up.
void hero_tick() {
  the_player.do_logic();
  the_build_block_anim.clear();
}

bool in_motion(const player& p) {
  return p.walking || p.falling || p.rising || p.teleporting || p.teleport_anim_running || p.step_pixels != 0;
}

enum class ending {
  rest,      // the hero stands still, keys read again
  exit,      // he stands on the exit and vanishes: the level is won
  fall_out,  // he is falling out of the bottom of the level
  endless,   // teleports carry him round and round for ever
  too_long,  // he did not come to rest within the tick budget (never seen; not a proof)
};

// Where and how a teleport set the hero down; the same arrival twice in one
// move, with the same blocks crumbled on the way, repeats for ever.
struct arrival {
  int x, y, crumbling, crumble_x, crumble_y, crumbled;
};

int crumbling_blocks_left() {
  int n = 0;
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) n += the_map.block_layer[x][y] == level_file::crumbling_block;
  return n;
}

// The mechanics the move being played has used so far (tunnel and teleport;
// the blocks it changed are told from the layer before and after).
std::uint8_t move_used = 0;

void note_tunnel_and_teleport() {
  const player& p = the_player;
  if (p.teleporting) move_used |= used_teleport;
  int cx = (p.x + 16) / 32, cy = (p.y + 16) / 32;
  if (p.x + 16 < 0 || p.y + 16 < 0 || !level_file::on_grid(cx, cy)) return;
  int code = the_map.block_layer[cx][cy];
  if (code == level_file::horizontal_tunnel || code == level_file::vertical_tunnel) move_used |= used_tunnel;
}

constexpr int tick_budget = 200000;  // far beyond any fall and chain of carries that ends

// Plays ticks with the keys released until the hero comes to rest: a tick in
// which nothing moves him (so the fall test has seen where he stands). With
// `press`, the first tick holds those keys. Counts the ticks into `ticks`.
ending play_until_rest(const tick_keys* press, int& ticks) {
  std::vector<arrival> arrivals;
  ticks = 0;
  move_used = 0;
  if (press) {
    set_keys(*press);
    hero_tick();
    note_tunnel_and_teleport();
    ticks++;
    set_keys(tick_keys());
    if (the_player.exiting) return ending::exit;
  }
  for (;;) {
    int x = the_player.x, y = the_player.y, was_teleporting = the_player.teleporting;
    hero_tick();
    note_tunnel_and_teleport();
    ticks++;
    if (the_player.exiting) return ending::exit;
    // Below the last row nothing holds him, and no teleport can catch him any more.
    if (the_player.y > (rows - 1) * 32 && !the_player.teleporting) return ending::fall_out;
    if (!in_motion(the_player) && the_player.x == x && the_player.y == y) return ending::rest;
    if (was_teleporting && !the_player.teleporting) {
      const player& p = the_player;
      arrival a = {p.x, p.y, p.crumbling, p.crumble_x, p.crumble_y, crumbling_blocks_left()};
      for (const arrival& b : arrivals)
        if (std::memcmp(&a, &b, sizeof a) == 0) return ending::endless;
      arrivals.push_back(a);
    }
    if (ticks > tick_budget) return ending::too_long;
  }
}

// ---------------------------------------------------------------------------
// Resting states and their keys.

// A resting state: the hero's place, facing and Crumbling Block (the rest of
// him, poses, counters and timers, is the same at every rest) with the blocks,
// packed: the hero in two or three words, then one word per cell that
// differs from the level as it first rested.
using key_words = std::vector<std::uint16_t>;

enum : std::uint16_t { facing_bit = 1u << 12, crumbling_bit = 1u << 13 };
constexpr int pixel_offset = 64;  // pixel positions above the grid stay positive

// Codes a cell can change between: empty, the three built blocks, a Crumbling Block.
int code_index(int code) { return code == level_file::crumbling_block ? 4 : -1 - code; }
int index_code(int i) { return i == 4 ? level_file::crumbling_block : -1 - i; }
bool changeable(int code) {
  return code == level_file::empty || code == level_file::up_block || code == level_file::standing_block ||
         code == level_file::down_block || code == level_file::crumbling_block;
}

class state_codec {
 public:
  // `base` is the block layer as the hero first rested.
  explicit state_codec(const int (&base)[columns][rows]) {
    std::memcpy(base_, base, sizeof base_);
    for (int x = 0; x < columns; x++)
      for (int y = 0; y < rows; y++)
        if (changeable(base[x][y])) cells_.push_back(x * rows + y);
  }

  // The hero and the map as they are now. Most moves change no block: their
  // blocks are those of the state restored last, found without a scan.
  void encode(key_words& out) const {
    const player& p = the_player;
    out.clear();
    std::uint16_t head = static_cast<std::uint16_t>((p.x + pixel_offset) & 0xfff);
    if (p.facing_left) head |= facing_bit;
    if (p.crumbling) head |= crumbling_bit;
    out.push_back(head);
    out.push_back(static_cast<std::uint16_t>((p.y + pixel_offset) & 0xffff));
    if (p.crumbling) out.push_back(static_cast<std::uint16_t>(p.crumble_x * rows + p.crumble_y));
    if (std::memcmp(the_map.block_layer, restored_, sizeof restored_) == 0) {
      out.insert(out.end(), restored_blocks_.begin(), restored_blocks_.end());
      return;
    }
    const int* now = &the_map.block_layer[0][0];
    const int* was = &base_[0][0];
    for (int cell : cells_)
      if (now[cell] != was[cell])
        out.push_back(static_cast<std::uint16_t>(cell * 8 + code_index(now[cell])));
  }

  // Puts the hero (from `rested`, the hero as he first rested) and the map back into a state.
  void restore(const std::uint16_t* words, int count, const player& rested) {
    player& p = the_player;
    p = rested;
    p.x = (words[0] & 0xfff) - pixel_offset;
    p.facing_left = (words[0] & facing_bit) ? 1 : 0;
    p.crumbling = (words[0] & crumbling_bit) ? -1 : 0;
    p.y = words[1] - pixel_offset;
    int i = 2;
    p.crumble_x = p.crumble_y = 0;
    if (p.crumbling) {
      p.crumble_x = words[i] / rows;
      p.crumble_y = words[i] % rows;
      i++;
    }
    build_key_down = 0;
    std::memcpy(the_map.block_layer, base_, sizeof base_);
    int* cells = &the_map.block_layer[0][0];
    restored_blocks_.assign(words + i, words + count);
    for (; i < count; i++) cells[words[i] / 8] = index_code(words[i] % 8);
    std::memcpy(restored_, the_map.block_layer, sizeof restored_);
    the_build_block_anim.clear();
  }

 private:
  int base_[columns][rows];
  int restored_[columns][rows] = {};       // the block layer as `restore` left it
  key_words restored_blocks_;              // and its words
  std::vector<int> cells_;  // cells whose code can change, as x * rows + y
};

// Every resting state reached, each once, in the order found (which is the
// breadth-first queue), with the move that first reached it.
class state_store {
 public:
  struct entry {
    std::uint32_t offset;
    std::uint16_t length;
    std::uint8_t move;
    std::int32_t parent;
  };

  state_store() : slots_(1u << 16, 0) {}

  long size() const { return static_cast<long>(entries_.size()); }
  const entry& at(long i) const { return entries_[static_cast<std::size_t>(i)]; }
  const std::uint16_t* words(const entry& e) const { return &words_[e.offset]; }

  // The index of a state already stored, or -1.
  long find(const key_words& k) const {
    std::uint32_t h = hash(k);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
      std::uint64_t slot = slots_[s];
      if (slot == 0) return -1;
      if ((slot >> 32) == h && same(entries_[(slot & 0xffffffffu) - 1], k)) return static_cast<long>((slot & 0xffffffffu) - 1);
    }
  }

  // Adds the state unless it is already there; true when it was new.
  bool add(const key_words& k, std::int32_t parent, int move) {
    std::uint32_t h = hash(k);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t s = h & mask;; s = (s + 1) & mask) {
      std::uint64_t slot = slots_[s];
      if (slot == 0) {
        slots_[s] = (static_cast<std::uint64_t>(h) << 32) | (entries_.size() + 1);
        entries_.push_back({static_cast<std::uint32_t>(words_.size()), static_cast<std::uint16_t>(k.size()),
                            static_cast<std::uint8_t>(move), parent});
        words_.insert(words_.end(), k.begin(), k.end());
        if (entries_.size() * 2 > slots_.size()) grow();
        return true;
      }
      if ((slot >> 32) == h && same(entries_[(slot & 0xffffffffu) - 1], k)) return false;
    }
  }

 private:
  static std::uint32_t hash(const key_words& k) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint16_t w : k) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  bool same(const entry& e, const key_words& k) const {
    return e.length == k.size() && std::memcmp(&words_[e.offset], k.data(), k.size() * sizeof k[0]) == 0;
  }
  void grow() {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    std::size_t mask = slots_.size() - 1;
    for (std::uint64_t slot : old) {
      if (!slot) continue;
      std::size_t s = (slot >> 32) & mask;
      while (slots_[s]) s = (s + 1) & mask;
      slots_[s] = slot;
    }
  }

  std::vector<entry> entries_;
  std::vector<std::uint16_t> words_;
  std::vector<std::uint64_t> slots_;  // hash << 32 | entry index + 1; 0 is free
};

// ---------------------------------------------------------------------------
// Telling what a move did.

const char* block_name(int code) {
  switch (code) {
    case level_file::up_block: return "Up Block";
    case level_file::standing_block: return "Standing Block";
    case level_file::down_block: return "Down Block";
    case level_file::crumbling_block: return "Crumbling Block";
    default: return "block";
  }
}

std::string cell_text(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string describe(move_kind kind, const player& before, const int (&layer)[columns][rows], bool exit) {
  std::string s;
  if (kind == move_kind::walk) s = before.facing_left ? "walk left" : "walk right";
  if (kind == move_kind::turn) s = before.facing_left ? "turn right" : "turn left";
  std::string crumbled;
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      int was = layer[x][y], now = the_map.block_layer[x][y];
      if (was == now) continue;
      if (was == level_file::crumbling_block)
        crumbled += ", the Crumbling Block at " + cell_text(x, y) + " gives way";
      else if (now == level_file::empty)
        s += std::string(s.empty() ? "" : ", ") + "destroy the " + block_name(was) + " at " + cell_text(x, y);
      else
        s += std::string(s.empty() ? "" : ", ") + "build a" + (now == level_file::up_block ? "n " : " ") +
             block_name(now) + " at " + cell_text(x, y);
    }
  if (s.empty()) s = "press " + move_keys(kind, before.facing_left) + " (nothing happens)";
  s += crumbled;
  if (exit)
    s += ", take the exit";
  else if (the_player.x != before.x || the_player.y != before.y)
    s += ", now at " + cell_text(the_player.x / 32, the_player.y / 32);
  return s;
}

// The hero as a new game starts him, with his pictures. The checker presses
// his keys through his own bindings, so the defaults serve.
player fresh_hero() {
  player h;
  h.init_sprites();
  return h;
}

// The level started as a new game starts it: the hero facing right, no key
// held. The checker plays one level, so its exit must not load the next one.
void start_search_level(const level_file::level& lv) {
  set_keys(tick_keys());
  build_key_down = 0;
  the_player = fresh_hero();
  the_map.start_level(lv);
  std::snprintf(the_map.next_map, sizeof the_map.next_map, "end");
}

// Plays the moves found on the level from its start, timing and describing
// each, the last one until the hero has vanished on the exit. False when the
// replay does not end on the exit (which would be a fault of the checker).
bool replay_solution(const level_file::level& lv, std::vector<solution_move>& moves, int& appear_ticks) {
  start_search_level(lv);
  ending appeared = play_until_rest(nullptr, appear_ticks);
  if (appeared != (moves.empty() ? ending::exit : ending::rest)) return false;
  for (std::size_t i = 0; i < moves.size(); i++) {
    solution_move& m = moves[i];
    const player before = the_player;
    int layer[columns][rows];
    std::memcpy(layer, the_map.block_layer, sizeof layer);
    m.facing_left = before.facing_left;
    tick_keys press = press_of(m.kind, m.facing_left);
    ending e = play_until_rest(&press, m.ticks);
    bool last = i + 1 == moves.size();
    if ((e == ending::exit) != last || (e != ending::exit && e != ending::rest)) return false;
    m.what = describe(m.kind, before, layer, last);
  }
  // The level ends when the hero has vanished on the exit.
  int before = intermissions;
  for (int t = 0; intermissions == before; t++) {
    if (t > 1000) return false;
    hero_tick();
    if (!moves.empty()) moves.back().ticks++;
    else appear_ticks++;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string move_keys(move_kind kind, int facing_left) {
  tick_keys k = press_of(kind, facing_left);
  std::string s;
  auto add = [&s](int down, const char* name) {
    if (down) s += std::string(s.empty() ? "" : "+") + name;
  };
  add(k.up, "up");
  add(k.down, "down");
  add(k.left, "left");
  add(k.right, "right");
  add(k.build, "space");
  return s;
}

std::string start_cell_problem(const level_file::level& lv) {
  if (!level_file::on_grid(lv.start_x, lv.start_y)) return "the start cell lies off the level";
  int code = lv.block_layer[lv.start_x][lv.start_y];
  if (code == level_file::empty || code == level_file::horizontal_tunnel || code == level_file::vertical_tunnel)
    return "";
  const char* what = code >= 0 ? "a wall" : "a solid block";
  return "the start cell " + cell_text(lv.start_x, lv.start_y) + " holds " + what + ": the hero cannot stand in it";
}

namespace {

// The states reachable from the level's first rest, each played move by move.
// `begin` starts the level and reports how the hero's appearance ended; then
// `play` restores a stored state, presses one move and plays until the hero
// rests again, and `add` keeps the state he rests in, once.
class state_space {
 public:
  explicit state_space(const level_file::level& lv) : lv_(lv) {}

  ending begin(int& appear_ticks) {
    start_search_level(lv_);
    ending e = play_until_rest(nullptr, appear_ticks);
    if (e != ending::rest) return e;
    rested_ = the_player;
    codec_.reset(new state_codec(the_map.block_layer));
    codec_->encode(k_);
    store_.add(k_, -1, 0);
    return e;
  }

  long size() const { return store_.size(); }
  const state_store::entry& at(long i) const { return store_.at(i); }

  // Plays move `m` from state `from`; the hero and the map are left as it ended.
  ending play(long from, int m) {
    const state_store::entry e = store_.at(from);
    codec_->restore(store_.words(e), e.length, rested_);
    std::memcpy(before_, the_map.block_layer, sizeof before_);
    tick_keys press = press_of(static_cast<move_kind>(m), the_player.facing_left);
    int ticks = 0;
    return play_until_rest(&press, ticks);
  }

  // After `play`: whether the move built, destroyed or crumbled a block.
  bool blocks_changed() const { return std::memcmp(before_, the_map.block_layer, sizeof before_) != 0; }

  // After `play`: the `mechanic` bits of the move.
  std::uint8_t mechanics_used() const {
    std::uint8_t used = move_used;
    if (!blocks_changed()) return used;
    for (int x = 0; x < columns; x++)
      for (int y = 0; y < rows; y++) {
        int was = before_[x][y], now = the_map.block_layer[x][y];
        if (was == now) continue;
        if (was == level_file::crumbling_block) used |= used_crumbling;
        else if (now == level_file::empty) used |= used_break | block_mechanic(was);
        else used |= block_mechanic(now);
      }
    return used;
  }

  // After `play` ended at rest: the index of the state he rests in, and
  // whether it is new (then `parent` and `m` are kept as the way it was first reached).
  long add(long parent, int m, bool& added) {
    codec_->encode(k_);
    long before = store_.size();
    added = store_.add(k_, static_cast<std::int32_t>(parent), m);
    return added ? before : store_.find(k_);
  }

  // The moves from the first rest to state `i`.
  std::vector<move_kind> path_to(long i) const {
    std::vector<move_kind> path;
    for (; store_.at(i).parent >= 0; i = store_.at(i).parent)
      path.insert(path.begin(), static_cast<move_kind>(store_.at(i).move));
    return path;
  }

 private:
  static std::uint8_t block_mechanic(int code);

  const level_file::level& lv_;
  player rested_;
  std::unique_ptr<state_codec> codec_;
  state_store store_;
  key_words k_;
  int before_[columns][rows] = {};
};

std::uint8_t state_space::block_mechanic(int code) {
  switch (code) {
    case level_file::up_block: return used_up_block;
    case level_file::standing_block: return used_standing_block;
    case level_file::down_block: return used_down_block;
    default: return 0;
  }
}

// The verdict and reason for a hero who does not come to rest as he appears.
verdict appearance_verdict(ending e, std::string& reason) {
  switch (e) {
    case ending::exit: reason = "the hero takes the exit as he appears"; return verdict::solvable;
    case ending::fall_out: reason = "the hero falls out of the level as soon as he appears"; return verdict::unsolvable;
    case ending::endless: reason = "teleports carry the hero round and round as he appears"; return verdict::unsolvable;
    default: reason = "the hero never comes to rest after appearing"; return verdict::unknown;
  }
}

std::string limit_reason(const search_limits& limits) {
  return "the search stopped at its limit of " + std::to_string(limits.max_states) + " states";
}

}  // namespace

search_result search_level(const level_file::level& lv, const search_limits& limits) {
  auto started = std::chrono::steady_clock::now();
  stand_in_screens screens;
  search_result r;
  auto finish = [&](verdict v, const std::string& reason) {
    r.outcome = v;
    r.reason = reason;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    set_keys(tick_keys());
    return r;
  };

  state_space space(lv);
  ending appeared = space.begin(r.appear_ticks);
  if (appeared != ending::rest) {
    std::string reason;
    verdict v = appearance_verdict(appeared, reason);
    if (v == verdict::solvable) {
      r.states = 1;
      replay_solution(lv, r.moves, r.appear_ticks);
    }
    return finish(v, reason);
  }

  bool exhaustive = true;
  for (long head = 0; head < space.size(); head++) {
    for (int m = 0; m < move_kinds; m++) {
      ending end = space.play(head, m);
      if (end == ending::too_long) exhaustive = false;
      if (end == ending::exit) {
        r.states = space.size();
        std::vector<move_kind> path = space.path_to(head);
        path.push_back(static_cast<move_kind>(m));
        for (move_kind mk : path) r.moves.push_back({mk, 0, 0, ""});
        if (!replay_solution(lv, r.moves, r.appear_ticks))
          return finish(verdict::unknown, "the solution found did not replay to the exit");
        return finish(verdict::solvable, "");
      }
      if (end != ending::rest) continue;
      bool added = false;
      space.add(head, m, added);
    }
    if (space.size() >= limits.max_states) {
      r.states = space.size();
      return finish(verdict::unknown, limit_reason(limits));
    }
  }
  r.states = space.size();
  if (!exhaustive) return finish(verdict::unknown, "the hero did not come to rest after some move");
  return finish(verdict::unsolvable, "");
}

state_graph explore_level(const level_file::level& lv, const search_limits& limits) {
  stand_in_screens screens;
  state_graph g;
  state_space space(lv);
  int appear_ticks = 0;
  ending appeared = space.begin(appear_ticks);
  if (appeared != ending::rest) {
    g.outcome = appearance_verdict(appeared, g.reason);
    set_keys(tick_keys());
    return g;
  }
  bool exhaustive = true, exit_found = false;
  for (long head = 0; head < space.size(); head++) {
    if (space.size() > limits.max_states) {
      g.outcome = verdict::unknown;
      g.reason = limit_reason(limits);
      set_keys(tick_keys());
      return g;
    }
    std::array<std::int32_t, move_kinds> next{};
    std::array<std::uint8_t, move_kinds> used{};
    std::uint8_t changed = 0;
    for (int m = 0; m < move_kinds; m++) {
      ending end = space.play(head, m);
      if (space.blocks_changed()) changed = static_cast<std::uint8_t>(changed | (1u << m));
      used[static_cast<std::size_t>(m)] = space.mechanics_used();
      if (end == ending::too_long) exhaustive = false;
      if (end == ending::exit) exit_found = true;
      next[static_cast<std::size_t>(m)] = end == ending::exit ? state_graph::to_exit : state_graph::lost;
      if (end != ending::rest) continue;
      bool added = false;
      next[static_cast<std::size_t>(m)] = static_cast<std::int32_t>(space.add(head, m, added));
    }
    g.next.push_back(next);
    g.changed.push_back(changed);
    g.used.push_back(used);
  }
  g.outcome = exit_found ? verdict::solvable : exhaustive ? verdict::unsolvable : verdict::unknown;
  if (g.outcome == verdict::unknown) g.reason = "the hero did not come to rest after some move";
  set_keys(tick_keys());
  return g;
}

std::string solution_text(const level_file::level& lv, const search_result& r) {
  std::string s = "# " + lv.map_name + " (" + lv.file_name + "): a shortest solution, " +
                  std::to_string(r.moves.size()) + " moves, found by lunewick-check.\n";
  auto line = [&s](const std::string& command, const std::string& comment) {
    std::string l = command;
    if (!comment.empty()) {
      l.resize(l.size() < 20 ? 20 : l.size() + 1, ' ');
      l += "# " + comment;
    }
    s += l + "\n";
  };
  line("wait " + std::to_string(r.appear_ticks), "the hero appears");
  int n = 0;
  for (const solution_move& m : r.moves) {
    line("press " + move_keys(m.kind, m.facing_left), std::to_string(++n) + ". " + m.what);
    line("wait " + std::to_string(m.ticks - 1), "");
  }
  return s;
}

std::vector<tick_keys> solution_ticks(const search_result& r) {
  std::vector<tick_keys> ticks(static_cast<std::size_t>(r.appear_ticks));
  for (const solution_move& m : r.moves) {
    ticks.push_back(press_of(m.kind, m.facing_left));
    ticks.resize(ticks.size() + static_cast<std::size_t>(m.ticks - 1));
  }
  return ticks;
}

// ---------------------------------------------------------------------------
// Recordings: the moves through the game's playback.

namespace {

// Starts the playback of `rec` as the game starts one, its level loaded
// from the recording's own file.
void start_playback(const recording_file::recording& rec) {
  set_keys(tick_keys());
  build_key_down = 0;
  the_player = fresh_hero();
  std::snprintf(loader_directory, sizeof loader_directory, "%s", rec.directory.c_str());
  the_map.load_map(rec.map_file.c_str());
  play_recording(rec);
  std::snprintf(the_map.next_map, sizeof the_map.next_map, "end");
}

// One tick of the game during a playback: the hero's tick, then the playback's.
void playback_tick() {
  hero_tick();
  play_script();
}

}  // namespace

bool solution_recording(const level_file::level& lv, const search_result& r, const std::string& directory,
                        recording_file::recording& out, std::string& reason) {
  stand_in_screens screens;
  recording_file::recording rec;
  rec.directory = directory;
  rec.map_file = lv.file_name;
  rec.hero.x = lv.start_x * 32;
  rec.hero.y = lv.start_y * 32;
  start_search_level(lv);
  std::memcpy(rec.tiles, the_map.block_layer, sizeof rec.tiles);
  // Room for the longest recording, every key up; each move's press is
  // written into the tick the playback reads next, once the hero rests.
  rec.ticks.assign(recording_file::capacity, recording_file::key_states{});
  start_playback(rec);
  // A move is pressed on a tick after one with every key up in which the
  // hero did not move, as the search pressed it: a turn followed at once by
  // a walk the same way would be one long press, and no walk.
  std::size_t next = 0;
  int pressed_at = -1;  // the tick of the last press
  bool rested = false;
  while (!the_player.exiting) {
    if (rested && next < r.moves.size()) {
      tick_keys k = press_of(r.moves[next].kind, r.moves[next].facing_left);
      const int states[recording_file::action_keys] = {k.up, k.down, k.left, k.right, k.build};
      for (int i = 0; i < recording_file::action_keys; i++) script_storage[i][script_time] = states[i] ? -1 : 0;
      pressed_at = script_time;
      next++;
    }
    int x = the_player.x, y = the_player.y, read = script_time;
    playback_tick();
    if (!do_play_script || script_time >= recording_file::capacity - 1) {
      do_play_script = 0;
      set_keys(tick_keys());
      reason = "the solution lasts longer than a recording holds (" + std::to_string(recording_file::capacity) +
               " ticks)";
      return false;
    }
    rested = read > pressed_at && script_time > read && script_time > 1 && !in_motion(the_player) &&
             the_player.x == x && the_player.y == y;
  }
  // The keys the playback read, up to the tick he took the exit.
  rec.ticks.resize(static_cast<std::size_t>(script_time));
  for (int t = 0; t < script_time; t++)
    for (int i = 0; i < recording_file::action_keys; i++)
      rec.ticks[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = script_storage[i][t];
  do_play_script = 0;
  set_keys(tick_keys());
  if (!recording_takes_the_exit(rec)) {
    reason = "the recording made of the solution does not take the exit when played back";
    return false;
  }
  out = rec;
  return true;
}

bool recording_takes_the_exit(const recording_file::recording& rec) {
  stand_in_screens screens;
  start_playback(rec);
  bool exit = false;
  for (int t = 0; t < tick_budget && !exit; t++) {
    playback_tick();
    exit = the_player.exiting != 0;
    if (!do_play_script && !in_motion(the_player)) break;  // the recording is over, the hero stands
    if (the_player.y > (rows - 1) * 32 && !the_player.teleporting) break;  // falling out of the level
  }
  do_play_script = 0;
  set_keys(tick_keys());
  return exit;
}
