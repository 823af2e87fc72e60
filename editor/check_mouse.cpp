// check_mouse.cpp -- the mouse on the field: painting, picking, teleports.
#include "editor/check_mouse.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/buttons.h"
#include "editor/do_drawing.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/tile_picker.h"
#include "editor/timer.h"
#include "editor/waits.h"
#include "game/shell/frame_pacing.h"
#include "game/shell/keys.h"

namespace {

// One look and one frame with the hint per tick of the clock; no ticks pile up meanwhile.
void wait_with_hint() {
  wait_one_tick();
  if (take_frame_due()) do_drawing(1);
}

int& active_cell(int c, int r) { return trans_layer_active ? the_map.trans_layer[c][r] : the_map.block_layer[c][r]; }

void keep_start_and_exit_empty() {
  the_map.block_layer[the_map.start_x][the_map.start_y] = -1;
  the_map.block_layer[the_map.exit_x][the_map.exit_y] = -1;
}

int find_entrance(int c, int r) {
  for (std::size_t i = 0; i < the_map.teleports.size(); i++)
    if (the_map.teleports[i].in_x == c && the_map.teleports[i].in_y == r) return static_cast<int>(i);
  return -1;
}

// Until the right button goes down over the field (the destination must lie
// on it): -1 then. Escape gives up the teleport: 0.
// The pointer is read once per look: the mouse thread may move it meanwhile.
int wait_for_destination(teleport& t) {
  for (;;) {
    if (key[KEY_ESC]) {
      key_esc_down = -1;  // the same press must not open the quit window
      return 0;
    }
    int x = mouse_x, y = mouse_y, buttons = mouse_b;
    if ((buttons & 2) && pointer_over_field(x, y)) {
      t.out_x = (x - 160) / 32;
      t.out_y = y / 32;
      return -1;
    }
    teleport_wait_step();
  }
}

void place_teleport(int c, int r) {
  if (find_entrance(c, r) >= 0) return;
  teleport t;
  t.in_x = c;
  t.in_y = r;
  the_map.teleports.push_back(t);
  if (wait_for_destination(the_map.teleports.back())) {
    the_map.teleport_count++;
    // The right click chose the exit: it picks nothing until it is released.
    right_button_used = -1;
  } else {
    the_map.teleports.pop_back();
  }
  speed_counter = 0;
  forget_taps();  // the Escape that gave the teleport up opens nothing
}

void remove_teleport(int c, int r) {
  int i = find_entrance(c, r);
  if (i < 0) return;
  the_map.teleports.erase(the_map.teleports.begin() + i);
  the_map.teleport_count--;
}

struct pick_rule {
  int block_code, tool;
};

// Blocks that pick their own tool, in the order they are tested.
const pick_rule block_picks[] = {{-5, TOOL_ALL_RESTRICTION}, {-6, TOOL_STANDING_RESTRICTION},
                                 {-7, TOOL_DOWN_RESTRICTION}, {-8, TOOL_UP_RESTRICTION},
                                 {-2, TOOL_UP_BLOCK},         {-3, TOOL_STANDING_BLOCK},
                                 {-4, TOOL_DOWN_BLOCK},       {-9, TOOL_CRUMBLING_BLOCK}};

}  // namespace

void (*teleport_wait_step)() = wait_with_hint;
int right_button_used = 0;

int pointer_over_field(int x, int y) { return x > 160 && x < 800 && y >= 0 && y <= 479 ? -1 : 0; }

void use_teleport_tool(int c, int r) {
  if (the_map.block_layer[c][r] != -1) return;
  if (teleport_delete)
    remove_teleport(c, r);
  else
    place_teleport(c, r);
}

void apply_tool(int c, int r) {
  int tool = special_tile_selected;
  if (tool == TOOL_TILE) {
    active_cell(c, r) = selected_tile;
  } else if (int code = tool_block_code(tool)) {
    the_map.block_layer[c][r] = code;
  } else if (tool == TOOL_START || tool == TOOL_EXIT) {
    if (the_map.block_layer[c][r] == -1) {
      (tool == TOOL_START ? the_map.start_x : the_map.exit_x) = c;
      (tool == TOOL_START ? the_map.start_y : the_map.exit_y) = r;
    }
  } else if (tool == TOOL_ERASE) {
    active_cell(c, r) = -1;
  } else if (tool == TOOL_TELEPORT) {
    use_teleport_tool(c, r);
  }
  keep_start_and_exit_empty();
}

void pick_tool(int c, int r) {
  int block = the_map.block_layer[c][r];
  for (const pick_rule& p : block_picks)
    if (block == p.block_code) {
      special_tile_selected = p.tool;
      return;
    }
  if (c == the_map.start_x && r == the_map.start_y) {
    special_tile_selected = TOOL_START;
  } else if (c == the_map.exit_x && r == the_map.exit_y) {
    special_tile_selected = TOOL_EXIT;
  } else if (block == -1 && !trans_layer_active) {
    special_tile_selected = TOOL_ERASE;
  } else if (block == -10 || block == -11) {
    special_tile_selected = block == -10 ? TOOL_HORIZONTAL_TUNNEL : TOOL_VERTICAL_TUNNEL;
  } else {
    special_tile_selected = TOOL_TILE;
    if (!trans_layer_active) {
      selected_tile = block;
    } else if (the_map.trans_layer[c][r] >= 0) {
      selected_tile = the_map.trans_layer[c][r];
    } else {
      special_tile_selected = TOOL_ERASE;
    }
  }
}

int stroke_x = -1, stroke_y = -1;

int tool_paints_lines(int tool) {
  return tool == TOOL_TILE || tool == TOOL_ERASE || tool_block_code(tool) ? -1 : 0;
}

void paint_stroke_to(int c, int r) {
  if (stroke_x < 0 || !tool_paints_lines(special_tile_selected)) {
    apply_tool(c, r);
  } else {
    // Every cell on the way from the last sample, one step at a time along
    // the longer axis (a line through the cells' centres).
    int dx = c - stroke_x, dy = r - stroke_y;
    int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 1; i <= steps; i++) {
      double t = static_cast<double>(i) / steps;
      apply_tool(stroke_x + static_cast<int>(std::lround(dx * t)), stroke_y + static_cast<int>(std::lround(dy * t)));
    }
    if (steps == 0) apply_tool(c, r);
  }
  stroke_x = c;
  stroke_y = r;
}

void check_mouse() {
  process_tile_picker();
  check_buttons();
  if (!(mouse_b & 2)) right_button_used = 0;
  int x = mouse_x, y = mouse_y, buttons = mouse_b;
  if (!pointer_over_field(x, y) || !(buttons & 1)) stroke_x = stroke_y = -1;
  if (!pointer_over_field(x, y)) return;
  if (buttons & 1) paint_stroke_to((x - 160) / 32, y / 32);
  if ((buttons & 2) && !right_button_used) pick_tool((x - 160) / 32, y / 32);
}
