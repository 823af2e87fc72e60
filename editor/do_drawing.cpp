// do_drawing.cpp -- composing the editor's frame.
#include "editor/do_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "editor/buffer.h"
#include "editor/buttons.h"
#include "editor/datafiles.h"
#include "editor/game_quit.h"
#include "editor/help.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/status_line.h"
#include "editor/tile_picker.h"
#include "game/shell/screen_memory.h"

void white_text(BITMAP* target, const char* text, int x, int y) {
  textout_ex(target, font, text, x, y, makecol(255, 255, 255), 1);
}

namespace {

void draw_field_grid(BITMAP* field) {
  int red = makecol(255, 0, 0);
  for (int i = 0; i <= 14; i++) hline(field, 0, 32 * i, 640, red);
  for (int i = 0; i <= 19; i++) vline(field, 32 * i, 0, 480, red);
}

const char* hidden_layer_text() {
  if (!draw_block_layer && !draw_trans_layer) return "Hidden Layer: BOTH";
  if (!draw_block_layer) return "Hidden Layer: BLOCK";
  if (!draw_trans_layer) return "Hidden Layer: TRANS";
  return nullptr;
}

BITMAP* system_bitmap(int i) { return datafile_bitmap(d_system, i); }

// The frame pieces of d_system around a window at (left, top), w x h.
void draw_window_frame(BITMAP* target, int left, int top, int w, int h) {
  BITMAP* l = system_bitmap(21);
  BITMAP* r = system_bitmap(22);
  BITMAP* t = system_bitmap(23);
  BITMAP* b = system_bitmap(19);
  stretch_blit(l, target, 0, 0, l->w, l->h, left - l->w, top, l->w, h);
  stretch_blit(r, target, 0, 0, r->w, r->h, left + w, top, r->w, h);
  stretch_blit(t, target, 0, 0, t->w, t->h, left, top - t->h, w, t->h);
  stretch_blit(b, target, 0, 0, b->w, b->h, left, top + h, w, b->h);
  BITMAP* tl = system_bitmap(24);
  BITMAP* bl = system_bitmap(18);
  BITMAP* tr = system_bitmap(25);
  BITMAP* br = system_bitmap(20);
  draw_sprite(target, tl, left - tl->w, top - tl->h);
  draw_sprite(target, bl, left - bl->w, top + h);
  draw_sprite(target, tr, left + w, top - tr->h);
  draw_sprite(target, br, left + w, top + h);
}

void draw_confirm_button(BITMAP* target, int highlighted, const char* text, int x) {
  BITMAP* b = system_bitmap(2);
  FONT* f = static_cast<FONT*>(d_system[8].dat);
  draw_sprite(target, highlighted ? b : system_bitmap(1), x, target->h / 2);
  textout_ex(target, f, text, x + b->w / 2 - text_length(f, text) / 2, target->h / 2 + b->h / 2 - text_height(f) / 2,
             makecol(255, 255, 255), -1);
}

}  // namespace

void draw_status_texts(BITMAP* target, int hint) {
  char line[300];
  std::snprintf(line, sizeof line, "Map Name: %s", the_map.map_name);
  white_text(target, line, 0, 558);
  std::snprintf(line, sizeof line, "Current Map: %s", the_map.file_name);
  white_text(target, line, 384, 580);
  std::snprintf(line, sizeof line, "Next Map   : %s", the_map.next_map);
  white_text(target, line, 384, 590);
  if (hint == 1) {
    white_text(target, "Use RIGHT mouse button to select the teleport destination", 160, 470);
    white_text(target, "Escape cancels", 160 + 8 * 58, 470);
  }
  if (const char* hidden = hidden_layer_text()) white_text(target, hidden, 160, 470);
  draw_status_line(target);
}

namespace {

const char* const lost_changes = "Unsaved changes will be lost!";

// The window's two lines for the question asked: its title, and what a "Yes"
// throws away (nothing to say when it throws nothing away).
void question_lines(const char*& title, std::string& detail) {
  const char* const titles[] = {"Are You Sure?", "Clear the map?", "Load another map?", "Replace the file?"};
  title = titles[confirm_question];
  detail = map_changed() ? lost_changes : "";
  if (confirm_question == QUESTION_OVERWRITE) detail = get_filename(pending_save_path);
  if (detail.size() > 36) detail = detail.substr(0, 33) + "...";
}

}  // namespace

// The window is laid out on the frame's size, which is the screen's.
void draw_confirmation_window(BITMAP* target) {
  const int w = 300, h = 100;
  BITMAP* window = create_bitmap(w, h);
  if (!window) fatal_error("Could not create confirmation\nwindow bitmap!");
  int left = target->w / 2 - w / 2, top = target->h / 2 - h / 2;
  FONT* f = static_cast<FONT*>(d_system[8].dat);
  const char* title;
  std::string detail;
  question_lines(title, detail);
  clear_to_color(window, makecol(141, 147, 197));
  textout_ex(window, f, title, w / 2 - text_length(f, title) / 2, 5, makecol(255, 255, 255), -1);
  int detail_y = std::min(5 + text_height(f) + 4, h / 2 - 10);
  textout_centre_ex(window, font, detail.c_str(), w / 2, detail_y, makecol(255, 255, 255), -1);
  draw_window_frame(target, left, top, w, h);
  blit(window, target, 0, 0, left, top, w, h);
  destroy_bitmap(window);
  int button_w = system_bitmap(2)->w;
  draw_confirm_button(target, confirm_selection == 1, "Yes", target->w / 2 - w / 4 - button_w / 2);
  draw_confirm_button(target, confirm_selection == 0, "No", target->w / 2 + w / 4 - button_w / 2);
}

namespace {

// What the field shows. On most frames the level maker only moves the
// pointer, and drawing three hundred cells again would show the same picture.
struct field_view {
  const BITMAP* target = nullptr;
  int block_layer[20][15] = {}, trans_layer[20][15] = {};
  int start_x = 0, start_y = 0, exit_x = 0, exit_y = 0, background = 0;
  std::vector<teleport> teleports;
  int layers_shown[4] = {};

  static field_view now() {
    field_view v;
    v.target = field_buffer;
    std::memcpy(v.block_layer, the_map.block_layer, sizeof v.block_layer);
    std::memcpy(v.trans_layer, the_map.trans_layer, sizeof v.trans_layer);
    v.start_x = the_map.start_x, v.start_y = the_map.start_y;
    v.exit_x = the_map.exit_x, v.exit_y = the_map.exit_y;
    v.background = the_map.background;
    v.teleports = the_map.teleports;
    const int shown[4] = {draw_block_layer, draw_trans_layer, draw_grid, draw_blocked_indicator};
    std::memcpy(v.layers_shown, shown, sizeof shown);
    return v;
  }
  // Everything but the two layers is as in o.
  bool same_but_cells(const field_view& o) const {
    auto same_teleport = [](const teleport& a, const teleport& b) {
      return a.in_x == b.in_x && a.in_y == b.in_y && a.out_x == b.out_x && a.out_y == b.out_y;
    };
    return target == o.target && start_x == o.start_x && start_y == o.start_y && exit_x == o.exit_x &&
           exit_y == o.exit_y && background == o.background &&
           !std::memcmp(layers_shown, o.layers_shown, sizeof layers_shown) &&
           std::equal(teleports.begin(), teleports.end(), o.teleports.begin(), o.teleports.end(), same_teleport);
  }
  bool same_cell(const field_view& o, int x, int y) const {
    return block_layer[x][y] == o.block_layer[x][y] && trans_layer[x][y] == o.trans_layer[x][y];
  }
};

field_view field_drawn;

// The cells a stroke of the pen changes are drawn again one by one, up to
// this many; more (a fill, an undo, another level) draw the whole field.
constexpr int most_cells_redrawn = 12;

// Draws the field again within the rectangle only: everything that reaches
// into it, in the usual order, cut to it.
void draw_field_area(int x, int y, int w, int h) {
  set_clip_rect(field_buffer, x, y, x + w - 1, y + h - 1);
  clear_to_color(field_buffer, makecol(255, 100, 100));
  the_map.draw(field_buffer);
  if (draw_grid) draw_field_grid(field_buffer);
  set_clip_rect(field_buffer, 0, 0, field_buffer->w - 1, field_buffer->h - 1);
}

// The cells that differ between the two views, or none and false when more
// than most_cells_redrawn do or anything else differs.
bool changed_cells(const field_view& now, const field_view& before, std::vector<std::pair<int, int>>& cells) {
  cells.clear();
  if (!now.same_but_cells(before)) return false;
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      if (now.same_cell(before, x, y)) continue;
      if (static_cast<int>(cells.size()) == most_cells_redrawn) return false;
      cells.push_back({x, y});
    }
  return true;
}

void draw_field() {
  field_view wanted = field_view::now();
  std::vector<std::pair<int, int>> cells;
  if (changed_cells(wanted, field_drawn, cells)) {
    for (auto [x, y] : cells) draw_field_area(32 * x, 32 * y, 32, 32);
  } else {
    draw_field_area(0, 0, field_buffer->w, field_buffer->h);
  }
  field_drawn = std::move(wanted);
}

}  // namespace

// The backdrop where the field does not cover it: the field's picture is
// copied whole over the rest, so drawing the backdrop there first was most of
// an idle frame's work.
static void draw_backdrop_around_field(BITMAP* target) {
  BITMAP* backdrop = datafile_bitmap(d_data, DD_BACKDROP);
  int field_x = 800 - field_buffer->w, field_h = field_buffer->h;
  blit(backdrop, target, 0, 0, 0, 0, field_x, field_h);
  blit(backdrop, target, 0, field_h, 0, field_h, 800, 600 - field_h);
}

void compose_frame_into(BITMAP* target, int hint) {
  draw_backdrop_around_field(target);
  draw_buttons(target);
  draw_field();
  blit(field_buffer, target, 0, 0, 800 - field_buffer->w, 0, 640, 480);
  show_tile_picker(target);
  draw_status_texts(target, hint);
  if (confirm) draw_confirmation_window(target);
  if (help_open) draw_help(target);
}

void compose_frame(int hint) { compose_frame_into(buffer, hint); }

namespace {

// What the window shows. The copy to the screen is most of a frame's cost
// (the desktop's depth is rarely the frame's), and an idle editor composes
// the same frame tick after tick, so only the rows that changed since are
// copied: the pointer and the hover pictures still show on the tick they
// move. Where the library keeps the screen in memory (screen_memory.h) the
// rows are compared with that memory itself, read through a view, which
// also holds whatever reached the screen another way (the library's
// dialogs). Elsewhere they are compared with a copy of the last frame
// copied, and a whole frame is copied every full_copy_every frames all the
// same, so whatever reached the screen behind our back is put right within
// half a second. The places that know they drew there ask for a whole copy
// at once, and so does every change of display mode, which makes the view
// again for the new screen.
BITMAP* shown = nullptr;
bool shown_is_screen = false;  // shown is a view of the screen's memory
int frames_since_full_copy = 0;
bool full_copy_wanted = true;
constexpr int full_copy_every = 30;

bool same_shape(BITMAP* a, BITMAP* b) {
  return a->w == b->w && a->h == b->h && bitmap_color_depth(a) == bitmap_color_depth(b);
}

// The rows [first, last) outside of which now and before are the same.
std::pair<int, int> changed_rows(BITMAP* now, BITMAP* before) {
  std::size_t bytes = static_cast<std::size_t>(now->w) * ((bitmap_color_depth(now) + 7) / 8);
  int first = 0, last = now->h;
  while (first < last && std::memcmp(now->line[first], before->line[first], bytes) == 0) first++;
  while (last > first && std::memcmp(now->line[last - 1], before->line[last - 1], bytes) == 0) last--;
  return {first, last};
}

// The bitmap to compare the frame with: a view of the screen where there is
// one, else a copy of its own.
void make_shown() {
  shown = create_view_or_bitmap(bitmap_color_depth(buffer), buffer->w, buffer->h);
  shown_is_screen = views_screen(shown);
}

// Brings shown up to date with the screen and the buffer's shape.
void refresh_shown() {
  bool stale = shown && (!same_shape(shown, buffer) || (shown_is_screen && (full_copy_wanted || !views_screen(shown))));
  if (stale) {
    destroy_bitmap(shown);
    shown = nullptr;
  }
  if (!shown) make_shown();
}

// Where a whole frame is to be copied and the screen keeps its rows in
// memory, the view to compose it in: it is then sent without a copy into
// those rows. nullptr otherwise.
BITMAP* view_for_whole_frame() {
  refresh_shown();
  if (!shown_is_screen || !full_copy_wanted) return nullptr;
  full_copy_wanted = false;
  return shown;
}

// The rows of buffer the screen must be given this frame.
std::pair<int, int> rows_to_copy() {
  refresh_shown();
  bool whole = full_copy_wanted || !shown || (!shown_is_screen && ++frames_since_full_copy >= full_copy_every);
  if (!whole) return changed_rows(buffer, shown);
  full_copy_wanted = false;
  frames_since_full_copy = 0;
  return {0, buffer->h};
}

void copy_to_screen() {
  auto [first, last] = rows_to_copy();
  if (first == last) return;
  blit(buffer, screen, 0, first, 0, first, buffer->w, last - first);
  if (shown && !shown_is_screen) blit(buffer, shown, 0, first, 0, first, buffer->w, last - first);
}

// A whole frame composed in the screen's own rows, the pointer over it while
// it is sent. Taking the pointer off again leaves it out of those rows,
// though the window shows it, so the next frame copies its rows once more.
void send_whole_frame(BITMAP* view, int hint) {
  compose_frame_into(view, hint);
  show_mouse(view);
  acquire_screen();
  send_screen_rows(0, view->h, view->w);
  release_screen();
  show_mouse(nullptr);
}

}  // namespace

void forget_shown_frame() { full_copy_wanted = true; }

// The frame is composed in memory with the display free, and the display is
// held only for the copy: the library's input thread waits for it.
void do_drawing(int hint) {
  if (BITMAP* view = view_for_whole_frame()) {
    send_whole_frame(view, hint);
    return;
  }
  compose_frame(hint);
  show_mouse(buffer);
  acquire_screen();
  copy_to_screen();
  release_screen();
  show_mouse(nullptr);
}
