// level_selection_screen.cpp -- the start-level chooser.
#include "game/levelsets/level_selection_screen.h"

#include <cstdio>
#include <string>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/shell/buffer.h"
#include "game/shell/do_logic.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/printable.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/world/map.h"

namespace {

// Lets the player pick a start level from level_selections, or acknowledge that the set does not
// exist. A tick slides the list, then checks for leaving, then for Enter, then moves the cursor,
// and the loop ends once leave is set, returning result. The level list has to be filled before
// the visit starts, because its size is read once on opening.
constexpr int sound_choose = 5;

const slot_screen_texts texts = {"Select Start Level", "Pick a level to start from", nullptr, nullptr};

slot_row_text level_row(int index) { return {level_selections[static_cast<std::size_t>(index)].map_name, ""}; }

// The chosen level, if its map can still be loaded; otherwise (gone, or
// damaged since the list was made) the set counts as gone and the notice shows.
void start_chosen_level(level_selection& s) {
  // This indexes without a check, so choose calls here only when the list has at least one row.
  const level_selection_locs& entry = level_selections[static_cast<std::size_t>(s.list.chosen())];
  std::string reason;
  if (!the_map.try_load_map(entry.file_name, reason)) {
    std::fprintf(stderr, "%s: %s\n", printable(std::string(loader_directory) + entry.file_name).c_str(), reason.c_str());
    // The entry refers into this vector and is dead after the clear, so the message above has to
    // be written first.
    level_selections.clear();
    level_set_exists = 0;
    s.list.size = 0;
    s.list.top_index = s.list.cursor_row = 0;
    return;
  }
  // Keeps the Enter that chose the level from acting again in the menu that follows.
  key_enter_pressed = -1;
  put_hero_at_rest();
  s.result = -1;
  s.leave = -1;
}

void choose(level_selection& s) {
  play_sound(sound_choose);
  if (level_set_exists && s.list.size > 0) {
    start_chosen_level(s);
  } else {
    // Also reached after a failed load, which emptied the list: the next Enter then acknowledges
    // the notice.
    s.result = 0;
    s.leave = -1;
  }
}

}  // namespace

level_selection level_selection_start() {
  level_selection s;
  open_slot_list(s.list, level_set_exists ? static_cast<int>(level_selections.size()) : 0, 0);
  return s;
}

void level_selection_tick(level_selection& s) {
  slot_list_slide(s.list);
  if (scancode_pressed(KEY_ESC, key_esc_down) || close_request_pending()) {
    s.result = level_selection_escaped;
    s.leave = -1;
    return;
  }
  if (!scancode_down(KEY_ENTER)) key_enter_pressed = 0;
  // Enter is ignored while the list slides.
  if (scancode_down(KEY_ENTER) && !key_enter_pressed && !slot_list_sliding()) choose(s);
  if (!s.leave) slot_list_keys_and_arrows(s.list);
}

void draw_level_selection(BITMAP* bmp, const level_selection& s) {
  draw_slot_list(bmp, s.list, texts, level_row);
  if (!level_set_exists) draw_notice_window(bmp, "Set Does Not Exist");
  finish_slot_frame(bmp);
}

int level_selection_screen() {
  level_selection s = level_selection_start();
  while (!s.leave) {
    while (speed_counter > 0 && !s.leave) {
      level_selection_tick(s);
      note_tick_run(speed_counter);
    }
    if (!s.leave && take_frame_due()) {
      draw_level_selection(buffer, s);
      show_buffer();
    }
    rest_until_tick_due();
  }
  speed_counter = 0;
  return s.result;
}
