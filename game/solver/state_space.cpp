// state_space.cpp -- moves played through the hero's tick, resting states
// packed and stored, and each move's outcome cached by the cells it touched.
#include "game/solver/state_space.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "game/shell/keys.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

namespace solver {

// ---------------------------------------------------------------------------
// Playing the hero.

int intermissions = 0;

namespace {

void no_screen() {}
void count_intermission() { intermissions++; }

// The search hero's keys: his default bindings, read from here.
char search_keys[KEY_MAX] = {};

}  // namespace

// The screens the hero's tick opens run loops of their own: the block wipe,
// the statistics page, the ending, the title menu and the banner. A fall out
// of the level is never played to its end (the move stops when the hero is
// lost), so the wipe is never reached.
search_scope::search_scope(bool own_keys)
    : screens_(the_player_screens), keys_(scancode_source), muted_(hero_sounds_muted) {
  player_screens& s = the_player_screens;
  s.wipe = no_screen;
  s.intermission = count_intermission;
  s.title = no_screen;
  s.banner = no_screen;
  s.ending = no_screen;
  s.credits = no_screen;
  std::memset(search_keys, 0, sizeof search_keys);
  if (own_keys) scancode_source = search_keys;
  hero_sounds_muted = 1;
}

search_scope::~search_scope() {
  the_player_screens = screens_;
  scancode_source = keys_;
  hero_sounds_muted = muted_;
}

void set_keys(const tick_keys& k) {
  search_keys[KEY_UP] = static_cast<char>(k.up);
  search_keys[KEY_DOWN] = static_cast<char>(k.down);
  search_keys[KEY_LEFT] = static_cast<char>(k.left);
  search_keys[KEY_RIGHT] = static_cast<char>(k.right);
  search_keys[KEY_SPACE] = static_cast<char>(k.build);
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

// The map's own animations are pictures only; the build animations are
// dropped so that they never pile up.
void hero_tick() {
  the_player.do_logic();
  the_build_block_anim.clear();
}

bool in_motion(const player& p) {
  return p.walking || p.falling || p.rising || p.teleporting || p.teleport_anim_running || p.step_pixels != 0;
}

namespace {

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
// the blocks it changed are told from its writes).
std::uint8_t move_used = 0;

void note_tunnel_and_teleport() {
  const player& p = the_player;
  if (p.teleporting) move_used |= used_teleport;
  int cx = (p.x + 16) / 32, cy = (p.y + 16) / 32;
  if (p.x + 16 < 0 || p.y + 16 < 0 || !level_file::on_grid(cx, cy)) return;
  int code = the_map.block_layer[cx][cy];
  if (code == level_file::horizontal_tunnel || code == level_file::vertical_tunnel) move_used |= used_tunnel;
}

std::uint8_t block_mechanic(int code) {
  switch (code) {
    case level_file::up_block: return used_up_block;
    case level_file::standing_block: return used_standing_block;
    case level_file::down_block: return used_down_block;
    default: return 0;
  }
}

// The `mechanic` bits of a cell that went from code `was` to `now`.
std::uint8_t change_mechanic(int was, int now) {
  if (was == level_file::crumbling_block) return used_crumbling;
  if (now == level_file::empty) return static_cast<std::uint8_t>(used_break | block_mechanic(was));
  return block_mechanic(now);
}

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void cell_marks::clear() {
  for (int c : list_) seen_[c] = 0;
  list_.clear();
}

void cell_marks::mark(int cell) {
  if (seen_[cell]) return;
  seen_[cell] = 1;
  list_.push_back(cell);
}

// The box of pixels from a cell before the hero to a cell after him, both ways.
void cell_marks::mark_around(int x, int y) {
  int c0 = floor_div(x - 32, 32), c1 = floor_div(x + 63, 32);
  int r0 = floor_div(y - 32, 32), r1 = floor_div(y + 63, 32);
  if (c0 < 0) c0 = 0;
  if (r0 < 0) r0 = 0;
  if (c1 > columns - 1) c1 = columns - 1;
  if (r1 > rows - 1) r1 = rows - 1;
  for (int c = c0; c <= c1; c++)
    for (int r = r0; r <= r1; r++) mark(c * rows + r);
}

ending play_until_rest(const tick_keys* press, int& ticks, cell_marks* marks) {
  std::vector<arrival> arrivals;
  ticks = 0;
  move_used = 0;
  if (marks) marks->mark_around(the_player.x, the_player.y);
  if (press) {
    set_keys(*press);
    hero_tick();
    note_tunnel_and_teleport();
    ticks++;
    set_keys(tick_keys());
    if (marks) marks->mark_around(the_player.x, the_player.y);
    if (the_player.exiting) return ending::exit;
  }
  for (;;) {
    int x = the_player.x, y = the_player.y, was_teleporting = the_player.teleporting;
    hero_tick();
    note_tunnel_and_teleport();
    ticks++;
    if (marks) marks->mark_around(the_player.x, the_player.y);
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

// The search presses the default keys from its own table, whatever the
// player has bound.
player fresh_hero() {
  player h;
  h.init_sprites();
  return h;
}

void start_search_level(const level_file::level& lv) {
  set_keys(tick_keys());
  build_key_down = 0;
  the_player = fresh_hero();
  the_map.start_level(lv);
  std::snprintf(the_map.next_map, sizeof the_map.next_map, "end");
}

// ---------------------------------------------------------------------------
// Resting states.

namespace {

constexpr int pixel_offset = 64;  // pixel positions above the grid stay positive

bool changeable(int code) {
  return code == level_file::empty || code == level_file::up_block || code == level_file::standing_block ||
         code == level_file::down_block || code == level_file::crumbling_block;
}

}  // namespace

int hero_x(const std::uint16_t* words) { return (words[0] & 0xfff) - pixel_offset; }
int hero_y(const std::uint16_t* words) { return words[1] - pixel_offset; }

int code_index(int code) { return code == level_file::crumbling_block ? 4 : -1 - code; }
int index_code(int i) { return i == 4 ? level_file::crumbling_block : -1 - i; }

state_codec::state_codec(const int (&base)[columns][rows]) {
  std::memcpy(base_, base, sizeof base_);
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      int cell = x * rows + y;
      bool can = changeable(base[x][y]);
      base_index_[cell] = static_cast<std::uint8_t>(can ? code_index(base[x][y]) : not_changeable);
      if (can) cells_.push_back(cell);
    }
}

void state_codec::encode_hero(key_words& out) const {
  const player& p = the_player;
  out.clear();
  std::uint16_t head = static_cast<std::uint16_t>((p.x + pixel_offset) & 0xfff);
  if (p.facing_left) head |= facing_bit;
  if (p.crumbling) head |= crumbling_bit;
  out.push_back(head);
  out.push_back(static_cast<std::uint16_t>((p.y + pixel_offset) & 0xffff));
  if (p.crumbling) out.push_back(static_cast<std::uint16_t>(p.crumble_x * rows + p.crumble_y));
}

void state_codec::encode(key_words& out) const {
  encode_hero(out);
  const int* now = &the_map.block_layer[0][0];
  const int* was = &base_[0][0];
  for (int cell : cells_)
    if (now[cell] != was[cell]) out.push_back(static_cast<std::uint16_t>(cell * 8 + code_index(now[cell])));
}

void state_codec::restore(const std::uint16_t* words, int count, const player& rested) {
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
  int* layer = &the_map.block_layer[0][0];
  for (; i < count; i++) layer[words[i] / 8] = index_code(words[i] % 8);
  the_build_block_anim.clear();
}

void state_codec::indices(const std::uint16_t* words, int count, std::uint8_t (&out)[cells]) const {
  std::memcpy(out, base_index_, sizeof out);
  for (int i = head_length(words); i < count; i++) out[words[i] / 8] = static_cast<std::uint8_t>(words[i] % 8);
}

// Merges the state's cell words with the move's writes, both in cell order;
// a cell written back to its base code drops out.
void state_codec::after_move(const std::uint16_t* words, int count, const std::uint16_t* hero, int hero_count,
                             const std::uint16_t* writes, int write_count, key_words& out) const {
  out.assign(hero, hero + hero_count);
  int i = head_length(words), w = 0;
  while (i < count || w < write_count) {
    if (w == write_count || (i < count && words[i] / 8 < writes[w] / 8)) {
      out.push_back(words[i++]);
      continue;
    }
    if (i < count && words[i] / 8 == writes[w] / 8) i++;
    std::uint16_t cw = writes[w++];
    if (cw % 8 != base_index_[cw / 8]) out.push_back(cw);
  }
}

long state_store::add(const key_words& k, std::int32_t parent, int move, bool& added) {
  std::uint32_t h = hash(k);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t s = h & mask;; s = (s + 1) & mask) {
    std::uint64_t slot = slots_[s];
    if (slot == 0) {
      long index = static_cast<long>(entries_.size());
      slots_[s] = (static_cast<std::uint64_t>(h) << 32) | (entries_.size() + 1);
      entries_.push_back({static_cast<std::uint32_t>(words_.size()), static_cast<std::uint16_t>(k.size()),
                          static_cast<std::uint8_t>(move), parent});
      words_.insert(words_.end(), k.begin(), k.end());
      if (entries_.size() * 2 > slots_.size()) grow();
      added = true;
      return index;
    }
    if ((slot >> 32) == h && same(entries_[(slot & 0xffffffffu) - 1], k)) {
      added = false;
      return static_cast<long>((slot & 0xffffffffu) - 1);
    }
  }
}

std::size_t state_store::bytes() const {
  return entries_.capacity() * sizeof(entry) + words_.capacity() * 2 + slots_.capacity() * 8;
}

std::uint32_t state_store::hash(const key_words& k) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint16_t w : k) h = (h ^ w) * 1099511628211ull;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool state_store::same(const entry& e, const key_words& k) const {
  return e.length == k.size() && std::memcmp(&words_[e.offset], k.data(), k.size() * sizeof k[0]) == 0;
}

void state_store::grow() {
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

// ---------------------------------------------------------------------------
// The move cache.

std::uint64_t move_cache::hero_key(const std::uint16_t* hero, int m) {
  std::uint64_t k = static_cast<std::uint64_t>(hero[0]) | static_cast<std::uint64_t>(hero[1]) << 16;
  if (hero[0] & crumbling_bit) k |= static_cast<std::uint64_t>(hero[2]) << 32;
  return k | static_cast<std::uint64_t>(m) << 48;
}

const move_outcome* move_cache::find(const std::uint16_t* hero, int m, const std::uint8_t (&idx)[cells]) const {
  auto it = roots_.find(hero_key(hero, m));
  if (it == roots_.end()) return nullptr;
  std::int32_t ref = it->second;
  while (ref >= 0) {
    const node& n = nodes_[static_cast<std::size_t>(ref)];
    ref = n.child[idx[n.cell]];
  }
  return is_outcome(ref) ? &outcomes_[outcome_of(ref)] : nullptr;
}

const move_outcome& move_cache::add(const std::uint16_t* hero, int m, const std::vector<std::uint16_t>& touched,
                                    move_outcome outcome) {
  std::int32_t leaf = -2 - static_cast<std::int32_t>(outcomes_.size());
  outcomes_.push_back(std::move(outcome));
  auto root = roots_.emplace(hero_key(hero, m), none).first;
  // Follows the path of the codes met so far, then grows the rest of it.
  // The place of a reference is its node and branch (the root: node -1), as
  // growing the nodes moves them.
  long at = -1;
  int branch = 0;
  auto ref = [&]() -> std::int32_t& {
    return at < 0 ? root->second : nodes_[static_cast<std::size_t>(at)].child[branch];
  };
  for (std::uint16_t w : touched) {
    if (is_outcome(ref())) break;  // never: one path cannot both end and go on
    // Cells in another order would make a path no lookup follows: kept out.
    if (ref() >= 0 && nodes_[static_cast<std::size_t>(ref())].cell != w / 8) return outcomes_.back();
    if (ref() == none) {
      std::int32_t index = static_cast<std::int32_t>(nodes_.size());
      nodes_.push_back({static_cast<std::uint16_t>(w / 8), {none, none, none, none, none}});
      ref() = index;
    }
    at = ref();
    branch = w % 8;
  }
  if (ref() == none) ref() = leaf;
  return outcomes_.back();
}

// ---------------------------------------------------------------------------
// The space of states.

bool move_cache_in_use = true;

ending state_space::begin(const level_file::level& lv, int& appear_ticks) {
  start_search_level(lv);
  ending e = play_until_rest(nullptr, appear_ticks);
  if (e == ending::rest) take_first_rest();
  return e;
}

void state_space::begin_here() {
  player here = the_player;
  the_player = fresh_hero();
  the_player.x = here.x;
  the_player.y = here.y;
  the_player.facing_left = here.facing_left;
  the_player.crumbling = here.crumbling;
  the_player.crumble_x = here.crumble_x;
  the_player.crumble_y = here.crumble_y;
  the_player.controls_enabled = -1;
  take_first_rest();
  the_player = here;
}

// The hero never blinks in a search: a blink draws a random number, and
// the game's stream of them is not the search's to take.
void state_space::take_first_rest() {
  rested_ = the_player;
  rested_.blinking = 0;
  rested_.blink_timer = 0;
  rested_.blink_wait = 1 << 30;
  codec_.reset(new state_codec(the_map.block_layer));
  codec_->encode(k_);
  bool added = false;
  store_.add(k_, -1, 0, added);
}

void state_space::load_indices(long from) {
  if (indexed_ == from) return;
  const state_store::entry& e = store_.at(from);
  codec_->indices(store_.words(e), e.length, idx_);
  indexed_ = from;
}

const move_outcome& state_space::play(long from, int m) {
  from_ = from;
  load_indices(from);
  const state_store::entry e = store_.at(from);
  const std::uint16_t* words = store_.words(e);
  outcome_ = move_cache_in_use ? cache_.find(words, m, idx_) : nullptr;
  if (outcome_) return *outcome_;

  codec_->restore(words, e.length, rested_);
  marks_.clear();
  if (the_player.crumbling) marks_.mark(the_player.crumble_x * rows + the_player.crumble_y);
  tick_keys press = press_of(static_cast<move_kind>(m), the_player.facing_left);
  int ticks = 0;
  move_outcome out;
  out.end = play_until_rest(&press, ticks, &marks_);
  key_words hero;
  codec_->encode_hero(hero);
  out.hero_count = static_cast<int>(hero.size());
  for (int i = 0; i < out.hero_count; i++) out.hero[i] = hero[static_cast<std::size_t>(i)];
  // Every cell it wrote, and every cell it touched that can change, with the code it had.
  const int* layer = &the_map.block_layer[0][0];
  out.used = move_used;
  for (int cell : codec_->changeable_cells())
    if (layer[cell] != index_code(idx_[cell])) {
      marks_.mark(cell);
      out.used |= change_mechanic(index_code(idx_[cell]), layer[cell]);
      out.writes.push_back(static_cast<std::uint16_t>(cell * 8 + code_index(layer[cell])));
    }
  touched_.clear();
  for (int cell : marks_.list())
    if (idx_[cell] != not_changeable) touched_.push_back(static_cast<std::uint16_t>(cell * 8 + idx_[cell]));
  if (!move_cache_in_use) {
    played_ = std::move(out);
    return *(outcome_ = &played_);
  }
  outcome_ = &cache_.add(words, m, touched_, std::move(out));
  return *outcome_;
}

long state_space::add(long parent, int m, bool& added) {
  const state_store::entry e = store_.at(from_);
  // A move that changed nothing (a refused build, a walk into a wall) leads back.
  const std::uint16_t* words = store_.words(e);
  if (outcome_->writes.empty() && outcome_->hero_count == head_length(words) &&
      std::equal(words, words + outcome_->hero_count, outcome_->hero)) {
    added = false;
    return from_;
  }
  codec_->after_move(store_.words(e), e.length, outcome_->hero, outcome_->hero_count, outcome_->writes.data(),
                     static_cast<int>(outcome_->writes.size()), k_);
  return store_.add(k_, static_cast<std::int32_t>(parent), m, added);
}

std::vector<move_kind> state_space::path_to(long i) const {
  std::vector<move_kind> path;
  for (; store_.at(i).parent >= 0; i = store_.at(i).parent)
    path.insert(path.begin(), static_cast<move_kind>(store_.at(i).move));
  return path;
}

void state_space::restore(long i) {
  const state_store::entry& e = store_.at(i);
  codec_->restore(store_.words(e), e.length, rested_);
}

}  // namespace solver
