// save_load_screen.cpp -- the save, load and erase screens.
#include "game/levelsets/save_load_screen.h"

#include <allegro.h>

#include <cstdio>
#include <string>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_selection_screen.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/levelsets/save_game.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/do_logic.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

// Runs the save, load and erase screens on one pattern: a start function scans the saves and opens
// the list, run_slot_screen feeds the screen due ticks and frames, and the visit ends once a tick
// sets `leave`. List positions index straight into game_saves, so after a file is written or
// erased the saves are scanned again and the list's size is brought into line before the next
// lookup. Enter works through a latch that clears on release: the save screen has its own in the
// list, the other two share key_enter_pressed with the title menu.
slot_screen_calls the_slot_screen_calls = {level_selection_screen, load_game_screen, save_game_screen};

namespace {

constexpr int sound_choose = 5;

const slot_screen_texts save_texts = {"Save Game", "Save To Which Slot?", "New Save", "New Save"};
const slot_screen_texts load_texts = {"Load Game", "Load From Which Slot?", "No Saved Games", nullptr};
const slot_screen_texts erase_texts = {"Erase Saved Game", "Erase Which Slot?", "No Saved Games", nullptr};

int saves_count() { return static_cast<int>(game_saves.size()); }

// The number shown is the place in the list, not the slot: if Save_007.lws is the only save, its
// row begins with "1: ".
slot_row_text save_row(int index) {
  const save_game_locs& s = game_saves[static_cast<std::size_t>(index)];
  return {std::to_string(index + 1) + ": " + s.map_name, std::string("Level Set: ") + s.set_name};
}

// Gives true once per press and then stays quiet until Enter is released. A press during a slide
// is not latched, so an Enter still held when the slide ends acts then.
bool enter_pressed(int& latch) {
  if (!scancode_down(KEY_ENTER)) {
    latch = 0;
    return false;
  }
  if (latch || slot_list_sliding()) return false;
  latch = -1;
  return true;
}

// Runs a screen's loop: due ticks, then one frame, until it leaves. A screen
// that leaves on a tick still shows that tick's frame when `last_frame` says so.
template <class screen, class tick_fn, class draw_fn>
void run_slot_screen(screen& s, tick_fn tick, draw_fn draw, bool last_frame) {
  while (!s.leave) {
    // Checked on each round so that ticks still owed are not run on a screen that has already
    // left.
    while (speed_counter > 0 && !s.leave) {
      tick(s);
      note_tick_run(speed_counter);
    }
    if ((!s.leave || last_frame) && take_frame_due()) {
      draw(buffer, s);
      show_buffer();
    }
    rest_until_tick_due();
  }
}

// ---- Save ----------------------------------------------------------------

void write_save(save_screen& s, const std::string& path) {
  std::string error;
  if (!save_game_to(path, error)) {
    s.notice_open = -1;
    s.notice = error;
  }
  // Done after a failed write too, so the list shows what is really on disk while the notice is
  // open.
  load_saves();
  resize_slot_list(s.list, saves_count());
}

void save_enter(save_screen& s) {
  // With a notice open, Enter closes it and does nothing else; the next press acts on the list
  // again.
  if (s.notice_open) {
    s.notice_open = 0;
    return;
  }
  play_sound(sound_choose);
  // A new save goes to a free slot at once; a row that holds a save would be overwritten, so the
  // confirm window opens first.
  if (s.list.on_extra() || s.list.size == 0)
    write_save(s, save_path_for(next_free_save_slot()));
  else
    s.list.confirm_open = -1;
}

// ---- Load ----------------------------------------------------------------

// The save is in force; the player picks where to start, or learns that its
// set is gone.
void pick_start_level(load_screen& s, load_result loaded) {
  // The walk stops at the map that names the loaded level's next map, which is the saved level
  // itself. In a chain a, b, c with b saved, next_map is c, the walk reads a and b, and the list
  // holds b, then a.
  if (loaded == load_loaded)
    get_levels_for_selection(the_map.next_map, loader_directory, first_level);
  else {
    // Emptied by hand because no walk runs on this path; otherwise the start-level screen would
    // show the levels of an earlier load.
    level_selections.clear();
    level_set_exists = 0;
  }
  int picked = the_slot_screen_calls.pick_start_level();
  // The start-level screen used the shared slide and arrows.
  slot_scroll_amount = 0;
  scroll_slots_up = scroll_slots_down = 0;
  if (picked == -1) {
    the_player.init_in_teleport_anim();
    map_name_init();
    s.result = -1;
    s.leave = -1;
  } else if (picked == 0) {
    // The missing set's names are already in the globals, put there by load_game, so they have to
    // be replaced before the title menu returns.
    select_builtin_level_set();
    game_in_progress = 0;
    key_enter_pressed = -1;
    s.result = 0;
    s.leave = -1;
  }
  // 21: Escape, back to the list with the save in force.
}

void load_enter(load_screen& s) {
  // The title menu behind must not take the press that left: it acts only
  // once Enter is released and pressed again.
  key_enter_pressed = -1;
  if (s.list.size == 0) {
    s.leave = -1;
    return;
  }
  play_sound(sound_choose);
  // A reference into game_saves: it must not be used after load_saves below, which clears the
  // vector.
  const save_game_locs& entry = game_saves[static_cast<std::size_t>(s.list.chosen())];
  load_result loaded = load_game(entry.save_path);
  // The file went away or became unreadable since the scan. Nothing was changed, so the list is
  // refreshed and the screen stays open.
  if (loaded == load_unreadable) {
    load_saves();
    resize_slot_list(s.list, saves_count());
    return;
  }
  pick_start_level(s, loaded);
}

// ---- Erase ---------------------------------------------------------------

void erase_chosen(erase_screen& s) {
  key_enter_pressed = -1;
  if (s.list.size == 0) {
    s.leave = -1;
    return;
  }
  int index = s.list.chosen();
  // Points into game_saves, so the deletion and its message both come before load_saves rebuilds
  // the vector.
  const char* path = game_saves[static_cast<std::size_t>(index)].save_path;
  // A file that was already gone is not reported, since the result is the one wanted.
  if (delete_file(path) != 0 && exists(path)) std::fprintf(stderr, "%s: could not be erased\n", path);
  load_saves();
  s.list.size = saves_count();
  // The erased entry was the last: the cursor stays on the new last entry.
  if (index >= s.list.size) {
    // With eight entries and the last erased, index is 7 and size is now 7. A scrolled list moves
    // its window up a row; an unscrolled one moves its cursor.
    if (s.list.top_index > 0)
      s.list.top_index--;
    else
      s.list.cursor_row--;
  }
}

void erase_enter(erase_screen& s) {
  if (s.list.size == 0 && s.list.cursor_row >= 0)
    s.leave = -1;
  else
    s.list.confirm_open = -1;
}

}  // namespace

// ---- Save ----------------------------------------------------------------

save_screen save_screen_start() {
  save_screen s;
  load_saves();
  open_slot_list(s.list, saves_count(), -1);
  // An Escape still held from before counts as already pressed, so it does not close the screen on
  // its first tick.
  if (scancode_down(KEY_ESC)) key_esc_down = -1;
  return s;
}

void save_screen_tick(save_screen& s) {
  if (close_request_pending()) {
    s.leave = -1;
    return;
  }
  slot_list& l = s.list;
  if (l.confirm_open) {
    if (slot_list_confirm_keys(l, l.enter_latch) && l.confirm_yes) {
      play_sound(sound_choose);
      // save_path is a char array, so this call builds a temporary string that lasts until
      // write_save returns, even though load_saves clears game_saves inside it.
      write_save(s, game_saves[static_cast<std::size_t>(l.chosen())].save_path);
    }
  } else {
    slot_list_slide(l);
    if (scancode_pressed(KEY_ESC, key_esc_down)) s.leave = -1;
    if (enter_pressed(l.enter_latch)) save_enter(s);
  }
  // Comes after the Enter handling, so a notice opened or closed on this tick already counts.
  slot_list_keys_and_arrows(l, !s.notice_open);
}

void draw_save_screen(BITMAP* bmp, const save_screen& s) {
  draw_slot_list(bmp, s.list, save_texts, save_row);
  if (s.list.confirm_open) draw_confirm_window(bmp, s.list.confirm_yes);
  // Drawn after the list and the confirm window so that it lies on top of both.
  if (s.notice_open) draw_notice_window(bmp, "Save Failed", s.notice.c_str());
  finish_slot_frame(bmp);
}

void save_game_screen() {
  save_screen s = save_screen_start();
  run_slot_screen(s, save_screen_tick, draw_save_screen, true);
  // Ticks left over from the screen are not passed on to play.
  speed_counter = 0;
}

// ---- Load ----------------------------------------------------------------

load_screen load_screen_start() {
  load_screen s;
  load_saves();
  open_slot_list(s.list, saves_count(), 0);
  if (scancode_down(KEY_ESC)) key_esc_down = -1;
  return s;
}

void load_screen_tick(load_screen& s) {
  slot_list_slide(s.list);
  if (scancode_pressed(KEY_ESC, key_esc_down) || close_request_pending()) {
    s.result = 0;
    s.leave = -1;
    return;
  }
  if (!scancode_down(KEY_ENTER)) key_enter_pressed = 0;
  if (scancode_down(KEY_ENTER) && !key_enter_pressed && !slot_list_sliding()) load_enter(s);
  // Skipped once the screen is leaving; after Escape from the start-level screen `leave` is still
  // 0 and the list carries on.
  if (!s.leave) slot_list_keys_and_arrows(s.list);
}

void draw_load_screen(BITMAP* bmp, const load_screen& s) {
  draw_slot_list(bmp, s.list, load_texts, save_row);
  finish_slot_frame(bmp);
}

int load_game_screen() {
  load_screen s = load_screen_start();
  run_slot_screen(s, load_screen_tick, draw_load_screen, false);
  speed_counter = 0;
  return s.result;
}

// ---- Erase ---------------------------------------------------------------

erase_screen erase_screen_start() {
  erase_screen s;
  load_saves();
  open_slot_list(s.list, saves_count(), 0);
  return s;
}

void erase_screen_tick(erase_screen& s) {
  if (close_request_pending()) {
    s.leave = -1;
    return;
  }
  slot_list& l = s.list;
  if (!scancode_down(KEY_ENTER)) key_enter_pressed = 0;
  if (l.confirm_open) {
    if (slot_list_confirm_keys(l, key_enter_pressed) && l.confirm_yes) {
      play_sound(sound_choose);
      erase_chosen(s);
    }
  } else {
    slot_list_slide(l);
    if (key[KEY_ESC]) s.leave = -1;
    if (scancode_down(KEY_ENTER) && !key_enter_pressed && !slot_list_sliding()) {
      // Latched before erase_enter opens the confirm window, which is handed the same latch, so
      // one press is not taken as both the choice and its answer.
      key_enter_pressed = -1;
      erase_enter(s);
    }
  }
  slot_list_keys_and_arrows(l);
}

void draw_erase_screen(BITMAP* bmp, const erase_screen& s) {
  draw_slot_list(bmp, s.list, erase_texts, save_row);
  if (s.list.confirm_open) draw_confirm_window(bmp, s.list.confirm_yes);
  finish_slot_frame(bmp);
}

void erase_save_screen() {
  erase_screen s = erase_screen_start();
  run_slot_screen(s, erase_screen_tick, draw_erase_screen, true);
  speed_counter = 0;
}
