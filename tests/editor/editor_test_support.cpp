// editor_test_support.cpp -- the headless editor for the unit tests.
#include "tests/editor/editor_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "editor/buffer.h"
#include "editor/buttons.h"
#include "editor/check_mouse.h"
#include "editor/datafiles.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/set_folder.h"
#include "editor/status_line.h"
#include "editor/tile_picker.h"
#include "editor/timer.h"

// Runs the editor in memory so that tests can drive it with pointer, key and tick calls.
// install_fake_datafiles first brings Allegro up here, then swaps the five data files for plain
// coloured pictures and ends in reset_editor_state, which a test may also call alone between
// cases. The input helpers only write Allegro's globals, and the editor reacts when a tick runs
// logic_tick. The static flag keeps the three bitmaps from being made again.
void headless_editor() {
  static bool done = false;
  if (done) return;
  done = true;
  install_headless_allegro(15);
  screen = create_bitmap(800, 600);
  buffer = create_bitmap(800, 600);
  field_buffer = create_bitmap(640, 480);
}

// At 15 bits a channel keeps its top five bits, so red moves in steps of 8. Tiles 1 and 33 share
// red 8, but greens 41 and 73 keep them apart.
int tile_colour(int n) { return makecol(8 * (n % 32), 40 + n, 90); }
int background_colour(int n) { return makecol(20 + 30 * n, 200, 10); }
int build_tile_colour(int n) { return makecol(200, 8 * n, 240); }
int data_colour(int n) { return makecol(100, 160, 8 * n); }
int teleport_top_colour() { return makecol(255, 255, 0); }
int teleport_bottom_colour() { return makecol(0, 255, 255); }

namespace {

struct fake_object {
  int w, h, colour;
};

BITMAP* filled(int w, int h, int colour) {
  BITMAP* b = create_bitmap(w, h);
  clear_to_color(b, colour);
  return b;
}

// A data file of `count` objects made by `make`, then a hidden object and the end marker.
template <typename Make>
DATAFILE* fake_datafile(int count, Make make) {
  // The two extra entries hold the hidden object and the end marker: with count 3 they are d[3]
  // and d[4]. calloc leaves their dat and every prop null, so unloading finds nothing to free
  // there.
  auto* d = static_cast<DATAFILE*>(std::calloc(static_cast<std::size_t>(count) + 2, sizeof(DATAFILE)));
  for (int i = 0; i < count; i++) {
    d[i].type = DAT_BITMAP;
    d[i].dat = make(i);
  }
  d[count].type = DAT_ID('i', 'n', 'f', 'o');
  d[count + 1].type = DAT_END;
  return d;
}

// The first match wins, and an index that matches no check gets a plain 32 by 32 picture.
BITMAP* data_object(int i) {
  if (i == DD_BACKDROP) return filled(800, 600, data_colour(0));
  if (i == 3 || i == 4 || i == 19 || i == 20) return filled(32, 16, data_colour(i));
  if ((i >= 7 && i <= 18) || i == 23 || i == 24) return filled(64, 32, data_colour(i));
  if (i == DD_TELEPORT_MARKER) {
    BITMAP* b = filled(32, 32, teleport_bottom_colour());
    rectfill(b, 0, 0, 31, 15, teleport_top_colour());
    return b;
  }
  return filled(32, 32, data_colour(i));
}

DATAFILE* fake_system() {
  DATAFILE* d = fake_datafile(26, [](int i) {
    if (i == 1 || i == 2) return filled(112, 48, makecol(10 * i, 10, 10));
    if (i >= 18) return filled(8, 8, makecol(0, 0, 10 * i));
    return filled(1, 1, 0);
  });
  // Object 8 was made as a 1 by 1 bitmap, which must go before its pointer is replaced. The type
  // changes with it because unload_datafile picks the destructor by type, and the font is a copy
  // so that unloading leaves Allegro's own font alone.
  destroy_bitmap(static_cast<BITMAP*>(d[8].dat));
  d[8].type = DAT_FONT;
  d[8].dat = extract_font_range(font, -1, -1);
  return d;
}

void unload_fake(DATAFILE*& d) {
  if (d) unload_datafile(d);
  d = nullptr;
}

}  // namespace

void install_fake_datafiles(int tiles) {
  headless_editor();
  unload_fake(d_tiles);
  unload_fake(d_build_tiles);
  unload_fake(d_data);
  unload_fake(d_backgrounds);
  unload_fake(d_system);
  d_tiles = fake_datafile(tiles, [](int i) { return filled(32, 32, tile_colour(i)); });
  // Objects 1 and 3 are strips eight tiles wide.
  d_build_tiles = fake_datafile(19, [](int i) { return filled(i == 1 || i == 3 ? 256 : 32, 32, build_tile_colour(i)); });
  d_data = fake_datafile(DD_COUNT, data_object);
  d_backgrounds = fake_datafile(fake_background_count - 1, [](int i) { return filled(640, 480, background_colour(i)); });
  d_system = fake_system();
  reset_editor_state();
}

void reset_editor_state() {
  the_map = map();
  GAME_SCREEN_MODE = 2;
  draw_block_layer = draw_trans_layer = -1;
  draw_grid = draw_blocked_indicator = trans_layer_active = confirm = confirm_selection = 0;
  key_esc_down = key_r_down = key_l_down = key_g_down = key_b_down = key_f_down = 0;
  key_enter_down = down_key_down = up_key_down = wait_for_left_release = 0;
  key_h_down = key_f1_down = key_z_down = key_y_down = help_open = right_button_used = 0;
  confirm_question = QUESTION_QUIT;
  answer_after_release = -1;
  special_tile_selected = selected_tile = tile_page = teleport_delete = 0;
  filename_buffer[0] = last_filename[0] = pending_save_path[0] = set_folder[0] = '\0';
  stroke_x = stroke_y = -1;
  load_repairs.clear();
  copy_text(level_set_name, sizeof level_set_name, "Level Set Name");
  speed_counter = 0;
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
  set_mouse(0, 0, 0);
  init_buttons();
  init_tile_picker();
  find_end_of_bg_dat();
  // Comes after the_map is replaced, so the new history starts from the fresh map.
  new_history();
  clear_message();
}

void set_mouse(int x, int y, int buttons) {
  mouse_x = x;
  mouse_y = y;
  mouse_b = buttons;
}

void tick() { logic_tick(); }

// The first tick lets a button see the pointer arrive with nothing pressed; a pointer that arrives
// already pressed makes no click.
void click(int x, int y) {
  set_mouse(x, y, 0);
  tick();
  set_mouse(x, y, 1);
  tick();
  set_mouse(x, y, 0);
  tick();
}

// The second tick sees the key up and frees its latch, so the next tap counts as a new press.
void tap_key(int scancode) {
  key[scancode] = 1;
  tick();
  key[scancode] = 0;
  tick();
}

void click_button(const ls_button& b) { click(b.pos_x + 8, b.pos_y + 8); }

// The field starts 160 pixels from the left in cells of 32: cell (5, 5) has its centre at (336,
// 176).
int field_x(int c) { return 160 + 32 * c + 16; }
int field_y(int r) { return 32 * r + 16; }

std::string enter_temp_dir(const std::string& tag) {
  std::string dir = make_temp_dir("editor-" + tag);
  if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir");
  if (mkdir((dir + "/data").c_str(), 0755) != 0) throw std::runtime_error("mkdir");
  return dir;
}
