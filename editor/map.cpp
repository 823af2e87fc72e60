// map.cpp -- the editor's map: construction, flush, drawing, and the bridge to the level file.
#include "editor/map.h"

#include <cstdio>
#include <cstring>

#include "editor/datafiles.h"
#include "editor/do_drawing.h"
#include "editor/main_loop.h"
#include "editor/tile_picker.h"

// Holds the level being edited, paints it onto the field and converts it to and from the level
// file's record. Painting runs from back to front: the background picture, then cell by cell the
// trans tile under the block tile, then the teleports, then the start and exit markers, so
// whatever comes later covers what came before. The view flags are read afresh for each cell, so
// toggling one changes the picture but not the level.
map the_map;

void copy_text(char* to, int size, const char* from) {
  std::snprintf(to, static_cast<std::size_t>(size), "%s", from);
}

// The two layer arrays have no initial values of their own, so flush() must run here before
// anything reads them.
map::map() {
  copy_text(next_map, sizeof next_map, "end");
  file_name[0] = '\0';
  flush();
}

// The list and teleport_count are reset together to keep them equal.
void map::flush() {
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) block_layer[x][y] = trans_layer[x][y] = -1;
  start_x = start_y = 0;
  exit_x = 19;
  exit_y = 14;
  copy_text(map_name, sizeof map_name, "Enter Map Name");
  teleports.clear();
  background = x_velocity = y_velocity = teleport_count = 0;
}

namespace {

// d_build_tiles picture of special block code -2 .. -11.
const int special_picture[] = {9, 6, 2, 5, 14, 13, 15, 0, 17, 18};

void label(BITMAP* field, const char* text, int x, int y) { white_text(field, text, x, y); }

// Tile pictures were checked at start-up: codes 0 .. last_tile_position-1 are bitmaps.
void draw_tile(BITMAP* field, int code, int x, int y) {
  // A code past the loaded tiles draws nothing instead of indexing beyond the checked pictures.
  if (code >= 0 && code < last_tile_position) draw_sprite(field, static_cast<BITMAP*>(d_tiles[code].dat), x, y);
}

void draw_cell(BITMAP* field, const map& m, int x, int y) {
  int px = 32 * x, py = 32 * y;
  int trans = m.trans_layer[x][y], block = m.block_layer[x][y];
  if (trans >= 0 && draw_trans_layer) {
    draw_tile(field, trans, px, py);
    if (draw_blocked_indicator) label(field, "TT", px, py);
  }
  if (block == -1 || !draw_block_layer) return;
  // The bounds match the ten entries of the table: code -2 takes index 0, picture 9, and code -11
  // takes index 9, picture 18.
  if (block <= -2 && block >= -11) {
    if (BITMAP* special = datafile_bitmap(d_build_tiles, special_picture[-block - 2]))
      draw_sprite(field, special, px, py);
  } else if (block >= 0) {
    draw_tile(field, block, px, py);
    if (draw_blocked_indicator) label(field, "BT", px, py);
  }
}

void draw_teleports(BITMAP* field, const map& m) {
  BITMAP* marker = datafile_bitmap(d_data, DD_TELEPORT_MARKER);
  char number[16];
  for (std::size_t i = 0; i < m.teleports.size(); i++) {
    const teleport& t = m.teleports[i];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(i));
    draw_sprite(field, marker, 32 * t.in_x, 32 * t.in_y);
    label(field, number, 32 * t.in_x, 32 * t.in_y);
    // The exit is the same marker upside down; the shared number ties it to its entrance.
    draw_sprite_v_flip(field, marker, 32 * t.out_x, 32 * t.out_y);
    label(field, number, 32 * t.out_x, 32 * t.out_y);
  }
}

void copy_marker(BITMAP* field, int index, int x, int y) {
  BITMAP* marker = datafile_bitmap(d_data, index);
  // blit copies the whole 32 x 32 square, so unlike a sprite it hides the tile beneath.
  blit(marker, field, 0, 0, 32 * x, 32 * y, 32, 32);
}

}  // namespace

void map::draw(BITMAP* field) {
  // With background 0 nothing is painted here, and what the field already holds shows through the
  // empty cells.
  if (background > 0)
    if (BITMAP* picture = datafile_bitmap(d_backgrounds, background)) blit(picture, field, 0, 0, 0, 0, 640, 480);
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) draw_cell(field, *this, x, y);
  draw_teleports(field, *this);
  copy_marker(field, DD_START_MARKER, start_x, start_y);
  copy_marker(field, DD_EXIT_MARKER, exit_x, exit_y);
}

level_file::level map::to_level() const {
  level_file::level lv;
  lv.map_name = map_name;
  lv.file_name = file_name;
  lv.next_map = next_map;
  lv.start_x = start_x;
  lv.start_y = start_y;
  lv.exit_x = exit_x;
  lv.exit_y = exit_y;
  lv.background = background;
  lv.x_velocity = x_velocity;
  lv.y_velocity = y_velocity;
  // A raw copy: both arrays must keep the same element type and the same [20][15] order.
  std::memcpy(lv.block_layer, block_layer, sizeof block_layer);
  std::memcpy(lv.trans_layer, trans_layer, sizeof trans_layer);
  lv.teleports = teleports;
  return lv;
}

void map::from_level(const level_file::level& lv) { level_file::copy_into(lv, *this); }
