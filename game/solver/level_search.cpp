// level_search.cpp -- the solvability search: resting states, moves played
// through the hero's tick, a hashed store of the states seen, breadth first.
#include "game/solver/level_search.h"

#include "game/solver/state_space.h"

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

using namespace solver;

namespace {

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

// Compares the block layer saved before the move with the_map as it stands now, so it must run
// straight after the move is played and before another tick. Walk and turn start with text of
// their own; the build kinds start empty and get theirs from the cells that changed.
std::string describe(move_kind kind, const player& before, const int (&layer)[columns][rows], bool exit) {
  std::string s;
  if (kind == move_kind::walk) s = before.facing_left ? "walk left" : "walk right";
  if (kind == move_kind::turn) s = before.facing_left ? "turn right" : "turn left";
  std::string crumbled;
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      int was = layer[x][y], now = the_map.block_layer[x][y];
      if (was == now) continue;
      // Crumbled blocks are gathered apart, so that they read after what the move itself built or
      // destroyed, whatever order the scan meets the cells in.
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

// Plays the moves found on the level from its start, timing and describing
// each, the last one until the hero has vanished on the exit. False when the
// replay does not end on the exit (which would be a fault of the checker).
bool replay_solution(const level_file::level& lv, std::vector<solution_move>& moves, int& appear_ticks) {
  start_search_level(lv);
  ending appeared = play_until_rest(nullptr, appear_ticks);
  // With no moves the hero must take the exit while he appears; with moves he must first come to
  // rest, as the first press is made from rest.
  if (appeared != (moves.empty() ? ending::exit : ending::rest)) return false;
  for (std::size_t i = 0; i < moves.size(); i++) {
    solution_move& m = moves[i];
    // The ticks change the_player and the block layer in place, so both are copied first for
    // describe to compare against.
    const player before = the_player;
    int layer[columns][rows];
    std::memcpy(layer, the_map.block_layer, sizeof layer);
    // The search hands its moves over with facing 0. The true facing is known here, and
    // solution_text, solution_ticks and solution_recording later rely on it to name the key.
    m.facing_left = before.facing_left;
    tick_keys press = press_of(m.kind, m.facing_left);
    ending e = play_until_rest(&press, m.ticks);
    bool last = i + 1 == moves.size();
    // The exit has to come on the last move and no sooner, and the moves before it have to end at
    // rest.
    if ((e == ending::exit) != last || (e != ending::exit && e != ending::rest)) return false;
    m.what = describe(m.kind, before, layer, last);
  }
  // The level ends when the hero has vanished on the exit.
  int before = intermissions;
  // The count goes up through the intermission hook that search_scope installs, so a scope must be
  // alive here. The extra ticks go to the last move, or to the appearance when there are no moves,
  // and the loop gives up after about a thousand.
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
  // Keys are joined in the fixed order below, so build_down gives "down+space" whatever the
  // facing; facing matters for walk and turn.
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

// An empty cell and the two tunnels are the codes a hero can start in. The bounds test comes first
// because the coordinates index the layer directly.
std::string start_cell_problem(const level_file::level& lv) {
  if (!level_file::on_grid(lv.start_x, lv.start_y)) return "the start cell lies off the level";
  int code = lv.block_layer[lv.start_x][lv.start_y];
  if (code == level_file::empty || code == level_file::horizontal_tunnel || code == level_file::vertical_tunnel)
    return "";
  const char* what = code >= 0 ? "a wall" : "a solid block";
  return "the start cell " + cell_text(lv.start_x, lv.start_y) + " holds " + what + ": the hero cannot stand in it";
}

namespace {

// The verdict and reason for a hero who does not come to rest as he appears.
verdict appearance_verdict(ending e, std::string& reason) {
  // Callers come here with endings other than rest. Falling out and endless teleports are final,
  // so they prove the level unsolvable; running out of ticks proves nothing and gives unknown.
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

// The store of states is also the queue: new states go on its end and head walks through them in
// order of discovery. States fewer moves from the start are thus played first, and the first exit
// met ends a shortest solution.
search_result search_level(const level_file::level& lv, const search_limits& limits) {
  auto started = std::chrono::steady_clock::now();
  search_scope scope;
  search_result r;
  // Every return goes through here, so the search's keys are left released and the time covers the
  // replay as well.
  auto finish = [&](verdict v, const std::string& reason) {
    r.outcome = v;
    r.reason = reason;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    set_keys(tick_keys());
    return r;
  };

  state_space space;
  ending appeared = space.begin(lv, r.appear_ticks);
  if (appeared != ending::rest) {
    std::string reason;
    verdict v = appearance_verdict(appeared, reason);
    if (v == verdict::solvable) {
      r.states = 1;
      replay_solution(lv, r.moves, r.appear_ticks);
    }
    return finish(v, reason);
  }

  // Cleared when a move outlasts the tick budget: where it would have led is not known, so running
  // out of states no longer proves the level unsolvable. Falls and endless teleports are settled
  // dead ends and leave it set.
  bool exhaustive = true;
  for (long head = 0; head < space.size(); head++) {
    for (int m = 0; m < move_kinds; m++) {
      ending end = space.play(head, m).end;
      if (end == ending::too_long) exhaustive = false;
      if (end == ending::exit) {
        r.states = space.size();
        // path_to follows the parent links back to the start. The move that takes the exit never
        // became a stored state, so it is appended by hand.
        std::vector<move_kind> path = space.path_to(head);
        path.push_back(static_cast<move_kind>(m));
        for (move_kind mk : path) r.moves.push_back({mk, 0, 0, ""});
        // The search plays moves from restored states or takes them from the cache. Playing the
        // whole solution in one run from the level's start confirms it, and fills in the facing,
        // ticks and text left blank above.
        if (!replay_solution(lv, r.moves, r.appear_ticks))
          return finish(verdict::unknown, "the solution found did not replay to the exit");
        return finish(verdict::solvable, "");
      }
      if (end != ending::rest) continue;
      bool added = false;
      // Must follow play for the same head and move, as it reads the outcome play left behind. A
      // state already stored is not added again, which lets head catch up with the size and the
      // loop end.
      space.add(head, m, added);
    }
    // Tested after all five moves of a state, so the count can pass the limit: with a limit of 100
    // and 99 states kept, one more round can end at 104.
    if (space.size() >= limits.max_states) {
      r.states = space.size();
      return finish(verdict::unknown, limit_reason(limits));
    }
  }
  r.states = space.size();
  if (!exhaustive) return finish(verdict::unknown, "the hero did not come to rest after some move");
  return finish(verdict::unsolvable, "");
}

// Unlike search_level it goes on after an exit is found, since the graph needs the moves of every
// state it can reach within the limit.
state_graph explore_level(const level_file::level& lv, const search_limits& limits) {
  search_scope scope;
  state_graph g;
  state_space space;
  int appear_ticks = 0;
  ending appeared = space.begin(lv, appear_ticks);
  if (appeared != ending::rest) {
    g.outcome = appearance_verdict(appeared, g.reason);
    set_keys(tick_keys());
    return g;
  }
  bool exhaustive = true, exit_found = false;
  for (long head = 0; head < space.size(); head++) {
    // Tested before a state's moves are played, so the rows already pushed are whole. A level with
    // exactly max_states states is still explored to its end, while passing the limit gives
    // unknown even if an exit was found.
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
      ending end = space.play(head, m).end;
      // The changes and mechanics belong to the move just played, so they are read before the next
      // play. Move 2, build, sets bit 2, which adds 4.
      if (space.blocks_changed()) changed = static_cast<std::uint8_t>(changed | (1u << m));
      used[static_cast<std::size_t>(m)] = space.mechanics_used();
      if (end == ending::too_long) exhaustive = false;
      if (end == ending::exit) exit_found = true;
      // Holds for the endings that are not rest; a move that ends at rest has this replaced below
      // by the number of the state it reaches.
      next[static_cast<std::size_t>(m)] = end == ending::exit ? state_graph::to_exit : state_graph::lost;
      if (end != ending::rest) continue;
      bool added = false;
      next[static_cast<std::size_t>(m)] = static_cast<std::int32_t>(space.add(head, m, added));
    }
    // One row goes into all three vectors per head, so a state's number indexes each of them.
    g.next.push_back(next);
    g.changed.push_back(changed);
    g.used.push_back(used);
  }
  // One exit is enough for solvable, even if another move ran out of ticks. Without one,
  // unsolvable needs every move to have come to a known end.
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
      // Comments line up after 20 characters; a longer command gets a single space instead, so
      // resize never cuts it.
      l.resize(l.size() < 20 ? 20 : l.size() + 1, ' ');
      l += "# " + comment;
    }
    s += l + "\n";
  };
  line("wait " + std::to_string(r.appear_ticks), "the hero appears");
  int n = 0;
  for (const solution_move& m : r.moves) {
    line("press " + move_keys(m.kind, m.facing_left), std::to_string(++n) + ". " + m.what);
    // The move's ticks include the tick of the press, so a move of 17 ticks becomes a press and a
    // wait of 16.
    line("wait " + std::to_string(m.ticks - 1), "");
  }
  return s;
}

std::vector<tick_keys> solution_ticks(const search_result& r) {
  std::vector<tick_keys> ticks(static_cast<std::size_t>(r.appear_ticks));
  for (const solution_move& m : r.moves) {
    ticks.push_back(press_of(m.kind, m.facing_left));
    // The added ticks have all keys up. With 10 ticks to appear and a first move of 17, its press
    // is at index 10 and the next press at 27.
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
  // Passing false leaves the key source as it was instead of pointing it at the search's own
  // table, since here the keys come from the playback.
  search_scope scope(false);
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
      // Written straight into the playback's storage, because the playback is already running and
      // later changes to rec.ticks are not what this loop reads back.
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
    // The slot just read must lie after the last press, which leaves a tick with the keys up
    // between two presses. A press in slot 40 cannot count as rest on that tick; slot 41 can, and
    // the next press then goes into slot 42.
    rested = read > pressed_at && script_time > read && script_time > 1 && !in_motion(the_player) &&
             the_player.x == x && the_player.y == y;
  }
  // The keys the playback read, up to the tick he took the exit.
  rec.ticks.resize(static_cast<std::size_t>(script_time));
  // The playback stores by key and then tick, the recording by tick and then key, so the indices
  // swap.
  for (int t = 0; t < script_time; t++)
    for (int i = 0; i < recording_file::action_keys; i++)
      rec.ticks[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = script_storage[i][t];
  do_play_script = 0;
  set_keys(tick_keys());
  if (!recording_takes_the_exit(rec)) {
    reason = "the recording made of the solution does not take the exit when played back";
    return false;
  }
  // Assigned after the check has passed, so a caller's recording is untouched when the result is
  // false.
  out = rec;
  return true;
}

bool recording_takes_the_exit(const recording_file::recording& rec) {
  search_scope scope(false);
  start_playback(rec);
  bool exit = false;
  for (int t = 0; t < tick_budget && !exit; t++) {
    playback_tick();
    // Read before the two tests that break off, so an exit taken on the playback's last tick still
    // counts.
    exit = the_player.exiting != 0;
    if (!do_play_script && !in_motion(the_player)) break;  // the recording is over, the hero stands
    if (the_player.y > (rows - 1) * 32 && !the_player.teleporting) break;  // falling out of the level
  }
  do_play_script = 0;
  set_keys(tick_keys());
  return exit;
}
