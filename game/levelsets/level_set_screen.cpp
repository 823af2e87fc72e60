// level_set_screen.cpp -- the level-set state with its built-in defaults, and
// the level-set chooser.
#include "game/levelsets/level_set_screen.h"

#include <cstdio>
#include <string>

#include "game/frontend/title_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/player/player.h"
#include "game/shell/buffer.h"
#include "game/shell/keys.h"
#include "game/shell/music.h"
#include "game/shell/printable.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/quit_requests.h"
#include "game/shell/timer.h"
#include "game/world/map.h"
#include "game/world/show_map_name.h"

// Holds the level set in play and the chooser that replaces it. The constants describe the
// built-in set and the writable buffers the current one, which other screens read when they load
// maps. The chooser lists the sets in level_sets with the built-in one as an extra last row. A
// found set must load its first map before the buffers are committed, whereas the built-in set is
// only noted for the next new game.
const char loader_directory_hardcopy[256] = "data/levels/original levels/";
const char first_level_hardcopy[256] = "level1.map";
const char level_set_name_hardcopy[256] = "Original Levels";
const char level_set_loader_file_hardcopy[256] = "original";
const char saves_directory[256] = "data/saves/";

char loader_directory[256] = "data/levels/original levels/";
char first_level[256] = "level1.map";
char level_set_name[256] = "Original Levels";
char level_set_loader_file[256] = "original";

void select_builtin_level_set() {
  std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
  std::snprintf(first_level, sizeof first_level, "%s", first_level_hardcopy);
  std::snprintf(level_set_loader_file, sizeof level_set_loader_file, "%s", level_set_loader_file_hardcopy);
  std::snprintf(level_set_name, sizeof level_set_name, "%s", level_set_name_hardcopy);
}

namespace {

constexpr int sound_choose = 5;

std::string levels_text(int count) { return std::to_string(count) + (count == 1 ? " level" : " levels"); }

slot_row_text set_row(int index) {
  const level_set_locs& set = level_sets[static_cast<std::size_t>(index)];
  // Rows are numbered from 1: index 0 with 12 levels reads "1: " and the set's name, with "12
  // levels" as its detail.
  return {std::to_string(index + 1) + ": " + set.set_name, levels_text(set.level_count)};
}

int sets_count() { return static_cast<int>(level_sets.size()); }

void choose_found_set(level_set_chooser& s, const level_set_locs& set) {
  // The set's first map is loaded from its directory; when it cannot be (gone
  // or damaged), the set in play stays and the notice shows.
  char kept_directory[sizeof loader_directory];
  // The directory is switched before the load because the map is given by file name alone; the
  // copy allows it to be put back if the load fails.
  std::snprintf(kept_directory, sizeof kept_directory, "%s", loader_directory);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", set.set_directory);
  std::string reason;
  if (!the_map.try_load_map(set.first_map, reason)) {
    std::snprintf(loader_directory, sizeof loader_directory, "%s", kept_directory);
    std::fprintf(stderr, "%s: the first map of \"%s\": %s\n",
                 printable(std::string(set.set_directory) + set.first_map).c_str(), printable(set.set_name).c_str(),
                 reason.c_str());
    s.notice_open = -1;
    return;
  }
  // From here on the map is loaded, so the remaining fields can change without leaving a mix of
  // two sets.
  std::snprintf(level_set_loader_file, sizeof level_set_loader_file, "%s", set.loader_file);
  std::snprintf(first_level, sizeof first_level, "%s", set.first_map);
  put_hero_at_rest();
  std::snprintf(level_set_name, sizeof level_set_name, "%s", set.set_name);
  the_player.init_in_teleport_anim();
  map_name_init();
  // The map of the old game has just been replaced by this set's first map, so there is nothing
  // left to continue.
  game_in_progress = 0;
  s.leave = -1;
}

// "Original Levels": the built-in set for the next new game, which loads its
// first map; no map is loaded here.
void choose_builtin_set(level_set_chooser& s) {
  // The name of the first map is not written here. start_new_game compares loader_directory with
  // the built-in one and, finding them equal, calls select_builtin_level_set, which fills in all
  // four values.
  std::snprintf(level_set_loader_file, sizeof level_set_loader_file, "%s", level_set_loader_file_hardcopy);
  std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
  std::snprintf(level_set_name, sizeof level_set_name, "%s", level_set_name_hardcopy);
  game_in_progress = 0;
  s.leave = -1;
}

void choose(level_set_chooser& s) {
  play_sound(sound_choose);
  key_enter_pressed = -1;
  // While the notice is open, Enter only closes it; the row under the cursor is not chosen until
  // the next press.
  if (s.notice_open) {
    s.notice_open = 0;
    return;
  }
  int i = s.list.chosen();
  // With 3 found sets, rows 0 to 2 are theirs and row 3 is the built-in one.
  if (i < sets_count())
    choose_found_set(s, level_sets[static_cast<std::size_t>(i)]);
  else
    choose_builtin_set(s);
}

}  // namespace

level_set_chooser level_set_chooser_start() {
  level_set_chooser s;
  open_slot_list(s.list, sets_count(), -1);
  // Counting reads the set's maps one after another from disk, so it is done once per visit and
  // the text kept for drawing.
  s.builtin_levels = levels_text(count_set_levels(loader_directory_hardcopy, first_level_hardcopy));
  return s;
}

void level_set_chooser_tick(level_set_chooser& s) {
  slot_list_slide(s.list);
  if (key[KEY_ESC] || close_request_pending()) {
    s.leave = -1;
    return;
  }
  if (!scancode_down(KEY_ENTER)) key_enter_pressed = 0;
  if (scancode_down(KEY_ENTER) && !key_enter_pressed && !slot_list_sliding()) choose(s);
  // The list stays still while the notice is open, so the cursor remains on the set that failed.
  if (!s.leave) slot_list_keys_and_arrows(s.list, !s.notice_open);
}

void draw_level_set_chooser(BITMAP* bmp, const level_set_chooser& s) {
  // The built-in set's row says its size too, counted as the chooser opens.
  slot_screen_texts texts = {"Load Level Set", "Load Set From Which Slot?", nullptr, level_set_name_hardcopy};
  // Points into the chooser's own string, which outlives this drawing call.
  texts.extra_detail = s.builtin_levels.c_str();
  draw_slot_list(bmp, s.list, texts, set_row);
  if (s.notice_open) draw_notice_window(bmp, "Set Does Not Exist");
  finish_slot_frame(bmp);
}

int level_set_screen() {
  level_set_chooser s = level_set_chooser_start();
  while (!s.leave) {
    while (speed_counter > 0 && !s.leave) {
      level_set_chooser_tick(s);
      note_tick_run(speed_counter);
    }
    if (!s.leave && take_frame_due()) {
      draw_level_set_chooser(buffer, s);
      show_buffer();
    }
    rest_until_tick_due();
  }
  // Ticks left over from this screen are dropped so the calling menu does not run them.
  speed_counter = 0;
  return 0;
}
