// hint_key.cpp -- F2 in play: asking, waiting for the hero's rest, the
// search a slice a tick, and the marker and the line over the level.
#include "game/shell/hint_key.h"

#include <chrono>
#include <cstring>

#include "game/frontend/keyconfig_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/shell/keys.h"
#include "game/shell/window_frame.h"
#include "game/story/auto_script.h"
#include "game/story/credits_screen.h"
#include "game/story/message.h"
#include "game/story/tutorial.h"
#include "game/world/map.h"

int key_f2_down = 0;

std::unique_ptr<hint_work> (*hint_search_start)(const hint_limits& limits) = start_hint_search;

namespace {

// The hero's resting state and the blocks: what a hint is found for.
struct game_state {
  int x = 0, y = 0, facing_left = 0, crumbling = 0, crumble_x = 0, crumble_y = 0;
  int layer[20][15] = {};

  static game_state now() {
    game_state s;
    const player& p = the_player;
    s.x = p.x;
    s.y = p.y;
    s.facing_left = p.facing_left;
    s.crumbling = p.crumbling != 0;
    s.crumble_x = p.crumbling ? p.crumble_x : 0;
    s.crumble_y = p.crumbling ? p.crumble_y : 0;
    std::memcpy(s.layer, the_map.block_layer, sizeof s.layer);
    return s;
  }
  bool operator==(const game_state& o) const {
    return x == o.x && y == o.y && facing_left == o.facing_left && crumbling == o.crumbling &&
           crumble_x == o.crumble_x && crumble_y == o.crumble_y && std::memcmp(layer, o.layer, sizeof layer) == 0;
  }
};

struct hint_machine {
  hint_phase phase = hint_phase::idle;
  std::unique_ptr<hint_work> work;
  hint_result result;
  game_state asked_for;          // the state searched from, or shown for
  char level[sizeof the_map.loaded_path] = "";  // the level it was asked in
  int last_x = 0, last_y = 0;    // the hero's place a tick ago
  int ticks_left = 0;
};

hint_machine hint;

constexpr int field_width = 640;

// The lessons, a playback and the credits play themselves: no hints there.
bool hints_allowed() { return !lesson_in_play() && !do_play_script && !credits_active; }

// At rest as the solver means it: nothing under way, and a tick that did not move him.
bool hero_at_rest() {
  const player& p = the_player;
  return !p.walking && !p.falling && !p.rising && !p.teleporting && !p.teleport_anim_running && p.step_pixels == 0 &&
         !p.exiting && p.controls_enabled && !the_message.active_state() && p.x == hint.last_x && p.y == hint.last_y &&
         p.x % 32 == 0 && p.y % 32 == 0;
}

void start_search() {
  hint.asked_for = game_state::now();
  hint.work = hint_search_start(hint_limits());
  hint.phase = hint_phase::searching;
}

void search_slice() {
  if (!(game_state::now() == hint.asked_for)) {  // he moved on: search again once he rests
    hint.work.reset();
    hint.phase = hint_phase::waiting;
    return;
  }
  if (the_message.active_state()) return;  // the hero's keys are not read while it is open: wait
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(hint_slice_ms);
  if (!hint.work->work(deadline)) return;
  hint.result = hint.work->result();
  hint.work.reset();
  hint.phase = hint_phase::showing;
  hint.ticks_left = hint_show_ticks;
}

const char* key_name(int code) { return get_char(code, -1); }

// The keys of a move with the player's own bindings, e.g. "DOWN + SPACE".
std::string move_key_names(move_kind kind, int facing_left) {
  const player& p = the_player;
  switch (kind) {
    case move_kind::walk: return key_name(facing_left ? p.key_left : p.key_right);
    case move_kind::turn: return key_name(facing_left ? p.key_right : p.key_left);
    case move_kind::build: return key_name(p.key_build);
    case move_kind::build_down: return std::string(key_name(p.key_down)) + " + " + key_name(p.key_build);
    case move_kind::build_up: return std::string(key_name(p.key_up)) + " + " + key_name(p.key_build);
  }
  return "";
}

FONT* hint_font() {
  FONT* f = datafile_font(d_system, 15);  // the level-name banner's
  return f ? f : font;
}

// A line in the banner's box: framed, opaque, black on the banner's blue,
// so that it reads on every backdrop.
void draw_box(BITMAP* bmp, const std::string& text, int x, int y) {
  FONT* f = hint_font();
  int w = text_length(f, text.c_str()) + 8, h = text_height(f) + 4;
  if (x + w > field_width - 8) x = field_width - 8 - w;
  if (x < 8) x = 8;
  draw_window_frame(bmp, x, y, w, h);
  rectfill(bmp, x, y, x + w - 1, y + h - 1, makecol(141, 147, 197));
  textout_ex(bmp, f, text.c_str(), x + 4, y + 2, makecol(0, 0, 0), -1);
}

// Two rings round the cell, black outside and yellow inside, blinking slowly.
void draw_marker(BITMAP* bmp, int c, int r) {
  if ((hint.ticks_left / 20) % 2) return;
  int x = c * 32, y = r * 32;
  for (int i = 0; i < 2; i++) rect(bmp, x - 2 + i, y - 2 + i, x + 33 - i, y + 33 - i, makecol(0, 0, 0));
  for (int i = 0; i < 3; i++) rect(bmp, x + i, y + i, x + 31 - i, y + 31 - i, makecol(255, 230, 0));
}

}  // namespace

void cancel_hint() {
  hint.work.reset();
  hint.phase = hint_phase::idle;
}

void hint_key() {
  if (!scancode_pressed(KEY_F2, key_f2_down) || !hints_allowed()) return;
  if (hint.phase != hint_phase::idle) return cancel_hint();
  hint.phase = hint_phase::waiting;
  std::snprintf(hint.level, sizeof hint.level, "%s", the_map.loaded_path);
}

void hint_tick() {
  bool rest = hero_at_rest();
  hint.last_x = the_player.x;
  hint.last_y = the_player.y;
  if (hint.phase == hint_phase::idle) return;
  if (!hints_allowed() || std::strcmp(hint.level, the_map.loaded_path) != 0) return cancel_hint();
  switch (hint.phase) {
    case hint_phase::waiting:
      if (rest) start_search();
      break;
    case hint_phase::searching: search_slice(); break;
    case hint_phase::showing:
      // An answer holds for the state it was found for.
      if (--hint.ticks_left <= 0 || !(game_state::now() == hint.asked_for)) cancel_hint();
      break;
    case hint_phase::idle: break;
  }
}

hint_phase current_hint_phase() { return hint.phase; }
const hint_result& current_hint() { return hint.result; }

std::string hint_text() {
  switch (hint.result.outcome) {
    case hint_outcome::next_move:
      return "Press " + move_key_names(hint.result.kind, hint.result.facing_left) + " (" +
             std::to_string(hint.result.moves_to_exit) + (hint.result.moves_to_exit == 1 ? " move" : " moves") +
             " to the exit)";
    case hint_outcome::no_way:
      return std::string("No way to the exit from here: press ") + key_name(the_player.key_restart) + " to try again";
    case hint_outcome::out_of_time: return "No hint found in time";
    case hint_outcome::searching: break;
  }
  return "";
}

void draw_hint(BITMAP* bmp) {
  if (hint.phase != hint_phase::showing) return;
  FONT* f = hint_font();
  int line_h = text_height(f) + 4;
  if (hint.result.outcome != hint_outcome::next_move) {
    draw_box(bmp, hint_text(), (field_width - text_length(f, hint_text().c_str())) / 2, 12);
    return;
  }
  int c = hint.result.cell_x, r = hint.result.cell_y;
  draw_marker(bmp, c, r);
  // The keys above the cell, or below it near the top.
  int y = r * 32 - 8 - line_h;
  if (y < 8) y = r * 32 + 40;
  draw_box(bmp, hint_text(), c * 32 + 16 - text_length(f, hint_text().c_str()) / 2, y);
}
