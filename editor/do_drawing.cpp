// do_drawing.cpp -- composing the editor's frame.
#include "editor/do_drawing.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

void compose_frame(int hint) {
  clear_bitmap(buffer);
  clear_to_color(field_buffer, makecol(255, 100, 100));
  blit(datafile_bitmap(d_data, DD_BACKDROP), buffer, 0, 0, 0, 0, 800, 600);
  draw_buttons();
  the_map.draw(field_buffer);
  if (draw_grid) draw_field_grid(field_buffer);
  blit(field_buffer, buffer, 0, 0, 800 - field_buffer->w, 0, 640, 480);
  show_tile_picker(buffer);
  draw_status_texts(buffer, hint);
  if (confirm) draw_confirmation_window(buffer);
  if (help_open) draw_help(buffer);
}

void do_drawing(int hint) {
  acquire_screen();
  compose_frame(hint);
  show_mouse(buffer);
  blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
  show_mouse(nullptr);
  release_screen();
}
