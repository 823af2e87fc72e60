// status_line.cpp -- the message, the unsaved mark and the names of the buttons.
#include "editor/status_line.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "editor/buttons.h"
#include "editor/do_drawing.h"
#include "editor/history.h"
#include "editor/tile_picker.h"

namespace {

char message[512] = "";
int message_left = 0;  // ticks

struct button_name {
  const ls_button* button;
  const char* name;
};

// Every button names what it does; the keys in brackets do the same.
const button_name button_names[] = {
    {&b_save, "Save the level to a file"},
    {&b_load, "Load a level from a file"},
    {&b_name_level, "Name the level (shown as it starts)"},
    {&b_next, "Next map: the level that follows this one"},
    {&b_level_set, "Level set: compile this chain of levels"},
    {&b_last_level, "Last level: no level follows this one"},
    {&b_layer, "Layer painted: block or trans (L)"},
    {&b_bg_l, "Background: previous picture"},
    {&b_bg_r, "Background: next picture"},
    {&b_x_vel_l, "Background scroll: left"},
    {&b_x_vel_r, "Background scroll: right"},
    {&b_y_vel_l, "Background scroll: up"},
    {&b_y_vel_r, "Background scroll: down"},
    {&l_arrow, "Tiles: previous page"},
    {&r_arrow, "Tiles: next page"},
    {&b_blocked_tile, "All Restriction Block: no building on it"},
    {&b_blocked_still, "Standing Restriction Block"},
    {&b_blocked_crouch, "Down Restriction Block"},
    {&b_blocked_up, "Up Restriction Block"},
    {&b_win_tile, "Level exit"},
    {&b_start_tile, "Start: where the hero appears"},
    {&b_delete_tile, "Eraser: empties the cell of the layer"},
    {&b_teleport, "Teleport: click entrance, right-click exit"},
    {&b_build_up, "Up Block"},
    {&b_build_still, "Standing Block"},
    {&b_build_crouch, "Down Block"},
    {&b_build_break, "Crumbling Block: gone once left"},
    {&b_tunnel_h, "Horizontal Tunnel"},
    {&b_tunnel_v, "Vertical Tunnel"},
};

}  // namespace

void show_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  message_left = message_ticks;
  std::fprintf(stderr, "lunewick-editor: %s\n", message);
}

const char* current_message() { return message_left > 0 ? message : ""; }

void age_message() {
  if (message_left > 0) message_left--;
}

void clear_message() { message_left = 0; }

const char* hover_name() {
  for (const button_name& b : button_names)
    if (b.button->active && b.button->under_pointer()) return b.name;
  return nullptr;
}

namespace {

const int line_x = 336, line_y = 558;  // right of the map's name, above the buttons
const int line_chars = (800 - line_x) / 8;

// A text cut to `chars` characters in its middle, where a long path has the
// least to say: its start and its reason stay.
std::string fitted(const char* text, int chars) {
  std::string s = text;
  if (static_cast<int>(s.size()) <= chars) return s;
  int head = chars / 3, tail = chars - head - 3;
  return s.substr(0, static_cast<std::size_t>(head)) + "..." + s.substr(s.size() - static_cast<std::size_t>(tail));
}

}  // namespace

void draw_status_line(BITMAP* target) {
  const char* text = current_message();
  if (!*text) text = hover_name();
  if (text) white_text(target, fitted(text, line_chars).c_str(), line_x, line_y);
  if (map_changed()) textout_ex(target, font, "Unsaved changes", 384, 570, makecol(255, 220, 90), 1);
}
