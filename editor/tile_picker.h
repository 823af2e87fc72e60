// tile_picker.h -- the paged tile palette, the tool buttons and the current tool.
#pragma once

#include <allegro.h>

#include "editor/ls_button.h"

// Tools: the values of special_tile_selected.
enum tool_code {
  TOOL_TILE = 0,             // the palette tile selected_tile into the active layer
  TOOL_ALL_RESTRICTION = 1,  // block code -5
  TOOL_START = 2,            // the start moves here
  TOOL_EXIT = 3,             // the level exit moves here
  TOOL_ERASE = 4,            // the active layer's cell emptied
  TOOL_STANDING_RESTRICTION = 5,
  TOOL_DOWN_RESTRICTION = 6,
  TOOL_UP_RESTRICTION = 7,
  TOOL_TELEPORT = 8,         // place (or, with teleport_delete, remove) a teleport
  TOOL_UP_BLOCK = 10,
  TOOL_STANDING_BLOCK = 11,
  TOOL_DOWN_BLOCK = 12,
  TOOL_CRUMBLING_BLOCK = 13,
  TOOL_HORIZONTAL_TUNNEL = 14,
  TOOL_VERTICAL_TUNNEL = 15
};

extern int special_tile_selected;          // the current tool
extern int selected_tile;                  // d_tiles picture painted by TOOL_TILE; the palette highlights it
extern int tile_page;                      // first tile shown: 0, 60, 120, ...
extern int last_tile_position;             // objects in d_tiles minus 1: tiles 0 .. this-1 are offered
extern int teleport_delete;                // the teleport tool removes instead of placing

extern ls_button l_arrow, r_arrow;
extern ls_button b_blocked_tile, b_blocked_still, b_blocked_crouch, b_blocked_up, b_win_tile, b_start_tile;
extern ls_button b_delete_tile, b_teleport, b_build_up, b_build_still, b_build_crouch, b_build_break;
extern ls_button b_tunnel_h, b_tunnel_v;

// At start-up, after the data files: the tile count and the buttons.
void init_tile_picker();
// Once per logic tick, first in check_mouse: page arrows, palette, tool buttons.
void process_tile_picker();
// Once per frame: palette, highlight, page arrows, preview and tool row.
void show_tile_picker(BITMAP* target);

// The block code a block tool writes, or 0 for the tools that write none.
int tool_block_code(int tool);
