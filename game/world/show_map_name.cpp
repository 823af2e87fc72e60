// show_map_name.cpp -- the level-name banner.
#include "game/world/show_map_name.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/datafiles.h"
#include "game/shell/fit_text.h"
#include "game/shell/game_quit.h"
#include "game/shell/window_frame.h"
#include "game/world/map.h"

int map_name_in_progress = 0;
FONT* map_name_font = nullptr;
BITMAP* map_name_buffer = nullptr;
int map_name_width = 0, map_name_height = 0;
int map_name_x_pos = 0, map_name_y_pos = 0;
int map_name_stopping_point = 0;
int map_name_timer = 0;
int map_name_switch = 0;

// The play field; the banner is placed on it whatever the display is.
constexpr int field_w = 640, field_h = 480;
constexpr int banner_frame = 8;      // the window frame around the banner, each side
constexpr int banner_lines_max = 3;  // a long text's lines, the field's width each

void map_name_pre_init() {
  map_name_font = datafile_font(d_system, 15);
  if (!map_name_font) map_name_font = font;  // the library's own rather than no banner
}

void destroy_map_name_buffer() {
  if (map_name_buffer) destroy_bitmap(map_name_buffer);
  map_name_buffer = nullptr;
}

void map_name_init() { show_banner(the_map.map_name); }

void show_banner(const char* text) {
  if (text[0] == '\0') {
    map_name_in_progress = 0;
    return;
  }
  if (!map_name_font) map_name_pre_init();
  destroy_map_name_buffer();
  // A text wider than the field (a level's long name, a failure's reason)
  // takes more lines, inside the frame.
  std::vector<std::string> lines = fit_lines(map_name_font, text, field_w - 2 * banner_frame, banner_lines_max);
  int line_h = text_height(map_name_font);
  map_name_width = 1;
  for (const std::string& l : lines) map_name_width = std::max(map_name_width, text_length(map_name_font, l.c_str()));
  map_name_height = line_h * static_cast<int>(lines.size());
  map_name_buffer = create_bitmap(map_name_width, map_name_height);
  if (!map_name_buffer) fatal_error("Could not create map name bitmap!");
  clear_to_color(map_name_buffer, makecol(141, 147, 197));
  for (std::size_t i = 0; i < lines.size(); i++)
    textout_centre_ex(map_name_buffer, map_name_font, lines[i].c_str(), map_name_width / 2, static_cast<int>(i) * line_h,
                      makecol(0, 0, 0), -1);
  map_name_stopping_point = field_w / 2 - map_name_width / 2;
  map_name_x_pos = -map_name_width;
  map_name_y_pos = field_h / 2 - map_name_height / 2;
  map_name_timer = 0;
  map_name_switch = 0;
  map_name_in_progress = -1;
}

void process_map_name() {
  if (!map_name_switch) map_name_x_pos += map_name_pos_incrementer;
  if (map_name_x_pos >= map_name_stopping_point && map_name_timer < map_name_timer_max) {
    map_name_timer++;
    map_name_x_pos = map_name_stopping_point;
    map_name_switch = -1;
  }
  if (map_name_timer > map_name_timer_max - 1) {
    map_name_x_pos += map_name_pos_incrementer;
    if (map_name_x_pos >= field_w) map_name_in_progress = 0;
  }
}

void draw_map_name(BITMAP* bmp) {
  if (!map_name_buffer) return;
  int x = map_name_x_pos, y = map_name_y_pos, w = map_name_width, h = map_name_height;
  draw_window_frame(bmp, x, y, w, h);
  blit(map_name_buffer, bmp, 0, 0, x, y, w, h);
}

int map_name_showing() { return map_name_in_progress; }
