// state_space.h -- the solver's machinery under level_search and
// hint_search: moves played through the hero's own tick on the game's
// globals, resting states packed into words, the store of the states seen and
// the cache of each move's outcome by the cells it can touch.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/player/player.h"
#include "game/solver/level_search.h"
#include "game/world/level_file.h"

namespace solver {

using level_file::columns;
using level_file::rows;
constexpr int cells = columns * rows;

// ---------------------------------------------------------------------------
// Playing the hero.

// While a search plays the hero: the screens his tick opens are stand-ins,
// his keys are read from the search's own table (never from key[], which the
// library's input thread writes), and he makes no sound. Everything is put
// back as it was when the scope ends. A recording's playback writes key[]
// itself: its scope leaves the keys to the keyboard (`own_keys` false).
class search_scope {
 public:
  explicit search_scope(bool own_keys = true);
  ~search_scope();
  search_scope(const search_scope&) = delete;
  search_scope& operator=(const search_scope&) = delete;

 private:
  player_screens screens_;
  const volatile char* keys_;
  int muted_;
};

// Exits taken while a search_scope stands in for the screens.
extern int intermissions;

// Holds the five keys of the search hero (his default bindings) for the next tick.
void set_keys(const tick_keys& k);
tick_keys press_of(move_kind kind, int facing_left);
// One tick of the hero as the game's tick runs it, the build animations dropped.
void hero_tick();
bool in_motion(const player& p);

enum class ending {
  rest,      // the hero stands still, keys read again
  exit,      // he stands on the exit and vanishes: the level is won
  fall_out,  // he is falling out of the bottom of the level
  endless,   // teleports carry him round and round for ever
  too_long,  // he did not come to rest within the tick budget (never seen; not a proof)
};

constexpr int tick_budget = 200000;  // far beyond any fall and chain of carries that ends

// The cells a move may read or write: every cell within a cell of the
// hero's box at each tick (the hero's tests look one cell ahead, under his
// feet and above his head, no further).
class cell_marks {
 public:
  void clear();
  void mark_around(int x, int y);
  void mark(int cell);
  const std::vector<int>& list() const { return list_; }

 private:
  std::uint8_t seen_[cells] = {};
  std::vector<int> list_;
};

// Plays ticks with the keys released until the hero comes to rest (a tick in
// which nothing moves him); with `press` the first tick holds those keys.
// Counts the ticks into `ticks`; with `marks`, notes the cells the move touches.
ending play_until_rest(const tick_keys* press, int& ticks, cell_marks* marks = nullptr);

// The hero as a new game starts him, with his pictures and the default keys.
player fresh_hero();
// The level started as a new game starts it, its exit leading nowhere.
void start_search_level(const level_file::level& lv);

// ---------------------------------------------------------------------------
// Resting states.

// A resting state: the hero's place, facing and Crumbling Block (the rest of
// him is the same at every rest) with the blocks, packed: the hero in two or
// three words, then one word per cell that differs from the base layer (the
// level as the search began), cell * 8 + the code's index, in cell order.
using key_words = std::vector<std::uint16_t>;

constexpr std::uint16_t facing_bit = 1u << 12, crumbling_bit = 1u << 13;
constexpr int not_changeable = 7;  // the code index of a cell that never changes

// Codes a cell can change between: empty, the three built blocks, a Crumbling Block.
int code_index(int code);
int index_code(int i);
inline int head_length(const std::uint16_t* words) { return (words[0] & crumbling_bit) ? 3 : 2; }
// The hero's pixel position in a state's words.
int hero_x(const std::uint16_t* words);
int hero_y(const std::uint16_t* words);

class state_codec {
 public:
  // `base` is the block layer as the search began.
  explicit state_codec(const int (&base)[columns][rows]);

  // The hero's words as he is now.
  void encode_hero(key_words& out) const;
  // The hero and the map as they are now.
  void encode(key_words& out) const;
  // Puts the hero (from `rested`, the hero at rest as the search began) and the map into a state.
  void restore(const std::uint16_t* words, int count, const player& rested);
  // The code indices of every cell in a state (not_changeable where the cell never changes).
  void indices(const std::uint16_t* words, int count, std::uint8_t (&out)[cells]) const;
  // The words of the state `words` after a move that left the hero as
  // `hero` and wrote `writes` (cell words, in cell order).
  void after_move(const std::uint16_t* words, int count, const std::uint16_t* hero, int hero_count,
                  const std::uint16_t* writes, int write_count, key_words& out) const;
  const std::vector<int>& changeable_cells() const { return cells_; }
  int base_index(int cell) const { return base_index_[cell]; }

 private:
  int base_[columns][rows];
  std::uint8_t base_index_[cells];
  std::vector<int> cells_;  // cells whose code can change, as x * rows + y
};

// Every resting state reached, each once, in the order found, with the
// move that reached it first (or, in the hint's search, by the fewest moves).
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
  entry& at(long i) { return entries_[static_cast<std::size_t>(i)]; }
  const std::uint16_t* words(const entry& e) const { return &words_[e.offset]; }
  // The index of the state, added (with `parent` and `move`) when it is new; `added` says which.
  long add(const key_words& k, std::int32_t parent, int move, bool& added);
  std::size_t bytes() const;

 private:
  static std::uint32_t hash(const key_words& k);
  bool same(const entry& e, const key_words& k) const;
  void grow();

  std::vector<entry> entries_;
  std::vector<std::uint16_t> words_;
  std::vector<std::uint64_t> slots_;  // hash << 32 | entry index + 1; 0 is free
};

// What one move from a resting state did: how it ended, where the hero
// rests, the cells it wrote. It holds for every state with the hero in the
// same place and the same codes in the cells the move touched.
struct move_outcome {
  ending end = ending::rest;
  std::uint16_t hero[3] = {};
  int hero_count = 0;
  std::vector<std::uint16_t> writes;  // cell words, in cell order
  std::uint8_t used = 0;              // its `mechanic` bits
};

// The outcomes of the moves played so far, each found again by the cells
// the move touched, in the order it touched them. A move from a hero's place
// is played through the tick once for each neighbourhood of blocks it meets,
// then looked up: per hero and move a tree whose nodes each test one cell's
// code. The cells a move touches next depend only on the codes of those it
// touched before (the hero's tick is the same function of them), so the
// cells of one tree's paths come in one order.
class move_cache {
 public:
  // The outcome of move `m` for the hero `hero` in the state whose cell
  // indices are `idx`, or null.
  const move_outcome* find(const std::uint16_t* hero, int m, const std::uint8_t (&idx)[cells]) const;
  // `touched` holds cell words, in the order the move touched the cells.
  const move_outcome& add(const std::uint16_t* hero, int m, const std::vector<std::uint16_t>& touched,
                          move_outcome outcome);
  long size() const { return static_cast<long>(outcomes_.size()); }

 private:
  static constexpr std::int32_t none = -1;  // a branch not met yet
  // A child or root: a node's index, or an outcome's as -2 - index.
  static bool is_outcome(std::int32_t ref) { return ref <= -2; }
  static std::size_t outcome_of(std::int32_t ref) { return static_cast<std::size_t>(-2 - ref); }
  struct node {
    std::uint16_t cell;
    std::int32_t child[5];  // by the cell's code index
  };
  static std::uint64_t hero_key(const std::uint16_t* hero, int m);
  std::unordered_map<std::uint64_t, std::int32_t> roots_;
  std::vector<node> nodes_;
  std::vector<move_outcome> outcomes_;
};

// False: every move is played through the hero's tick, none looked up (the
// tests compare the two ways).
extern bool move_cache_in_use;

// The states reachable from a first resting state, each played move by move.
// `begin` starts the level (or takes the game as it stands); `play` plays one
// move from a stored state, through the cache or the hero's tick; `add`
// keeps the state he rests in, once.
class state_space {
 public:
  // From the level's start: how the hero's appearance ended.
  ending begin(const level_file::level& lv, int& appear_ticks);
  // From the hero and the map of the game as they are now, the hero at rest.
  void begin_here();

  long size() const { return store_.size(); }
  const state_store::entry& at(long i) const { return store_.at(i); }
  state_store::entry& at(long i) { return store_.at(i); }

  // Plays move `m` from state `from`; the outcome holds until the next play.
  const move_outcome& play(long from, int m);
  // After `play`: whether the move built, destroyed or crumbled a block.
  bool blocks_changed() const { return !outcome_->writes.empty(); }
  // After `play`: the `mechanic` bits of the move.
  std::uint8_t mechanics_used() const { return outcome_->used; }
  // After `play` ended at rest: the index of the state he rests in, and
  // whether it is new (then `parent` and `m` are kept as the way it was first reached).
  long add(long parent, int m, bool& added);

  // The moves from the first rest to state `i`.
  std::vector<move_kind> path_to(long i) const;
  // Puts the hero and the map of the game into state `i`.
  void restore(long i);
  // The hero at rest whose place the states hold.
  const player& rested() const { return rested_; }
  std::size_t bytes() const { return store_.bytes(); }
  // The words of state `i` (the hero first).
  const std::uint16_t* words(long i) const { return store_.words(store_.at(i)); }

 private:
  void take_first_rest();
  void load_indices(long from);

  player rested_;
  std::unique_ptr<state_codec> codec_;
  state_store store_;
  move_cache cache_;
  key_words k_;
  long indexed_ = -1;            // the state whose cell indices idx_ holds
  std::uint8_t idx_[cells] = {};
  const move_outcome* outcome_ = nullptr;
  move_outcome played_;  // the outcome of the last move played, when the cache is not in use
  long from_ = 0;
  cell_marks marks_;
  std::vector<std::uint16_t> touched_;
};

}  // namespace solver
