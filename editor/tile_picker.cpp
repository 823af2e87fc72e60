// tile_picker.cpp -- the palette of 60 tiles a page and the row of tool buttons.
#include "editor/tile_picker.h"

#include "editor/datafiles.h"

// Lets the level maker choose what is painted: a tile from a palette four across, or a tool from a
// table holding its button, pictures, position and block code. init_tile_picker needs the data
// files loaded, and must run before the other two entry points use the buttons.
// process_tile_picker then turns mouse input into changes of the shared selection and page
// variables, which show_tile_picker only reads. Since special_tile_selected holds one value,
// choosing a tile drops the tool and the reverse.
int special_tile_selected = 0;
int selected_tile = 0;
int tile_page = 0;
int last_tile_position = 0;
int teleport_delete = 0;

ls_button l_arrow, r_arrow;
ls_button b_blocked_tile, b_blocked_still, b_blocked_crouch, b_blocked_up, b_win_tile, b_start_tile;
ls_button b_delete_tile, b_teleport, b_build_up, b_build_still, b_build_crouch, b_build_break;
ls_button b_tunnel_h, b_tunnel_v;

namespace {

// 15 rows of 4 tiles, 32 pixels each: the 128 by 480 area whose bounds pick_palette_tile has
// written out as numbers.
const int tiles_per_page = 60;

struct tool_button {
  ls_button* button;
  // Points at the global pointer, not at the data, so the table can be built before the data files
  // are loaded.
  DATAFILE** file;  // where its picture and preview come from
  int picture;
  int x;            // all stand at y 520
  int tool;
  int block_code;   // written into the block layer, 0 for none
  int preview_masked;
};

const tool_button tools[] = {
    {&b_blocked_tile, &d_build_tiles, 5, 0, TOOL_ALL_RESTRICTION, -5, 0},
    {&b_blocked_still, &d_build_tiles, 14, 50, TOOL_STANDING_RESTRICTION, -6, 0},
    {&b_blocked_crouch, &d_build_tiles, 13, 100, TOOL_DOWN_RESTRICTION, -7, 0},
    {&b_blocked_up, &d_build_tiles, 15, 150, TOOL_UP_RESTRICTION, -8, 0},
    {&b_win_tile, &d_data, 27, 200, TOOL_EXIT, 0, 0},
    {&b_start_tile, &d_data, 25, 250, TOOL_START, 0, 0},
    {&b_delete_tile, &d_data, 1, 300, TOOL_ERASE, 0, 0},
    {&b_teleport, &d_data, 26, 350, TOOL_TELEPORT, 0, -1},
    {&b_build_up, &d_build_tiles, 9, 400, TOOL_UP_BLOCK, -2, -1},
    {&b_build_still, &d_build_tiles, 6, 450, TOOL_STANDING_BLOCK, -3, -1},
    {&b_build_crouch, &d_build_tiles, 2, 500, TOOL_DOWN_BLOCK, -4, -1},
    {&b_build_break, &d_build_tiles, 0, 550, TOOL_CRUMBLING_BLOCK, -9, -1},
    {&b_tunnel_h, &d_build_tiles, 17, 600, TOOL_HORIZONTAL_TUNNEL, -10, -1},
    {&b_tunnel_v, &d_build_tiles, 18, 650, TOOL_VERTICAL_TUNNEL, -11, -1},
};

// The order in which a tick asks the tool buttons for clicks.
ls_button* const click_order[] = {
    &b_blocked_tile, &b_win_tile,  &b_start_tile,  &b_delete_tile,  &b_blocked_still, &b_blocked_up, &b_blocked_crouch,
    &b_teleport,     &b_build_up,  &b_build_still, &b_build_crouch, &b_build_break,   &b_tunnel_h,   &b_tunnel_v,
};

// process_tile_picker dereferences the result unchecked: a button added to click_order needs its
// row in tools too, or this gives nullptr.
const tool_button* tool_of(const ls_button* b) {
  for (const tool_button& t : tools)
    if (t.button == b) return &t;
  return nullptr;
}

const tool_button* current_tool() {
  for (const tool_button& t : tools)
    if (t.tool == special_tile_selected) return &t;
  return nullptr;
}

// A second click on the current tool goes back to palette tile 0. Teleport takes three steps
// instead: place, remove, off. teleport_delete keeps its -1 after the tool is left and is cleared
// when it is chosen again, so read it only while TOOL_TELEPORT is current.
void click_tool(const tool_button& t) {
  if (t.tool == TOOL_TELEPORT) {
    if (special_tile_selected != TOOL_TELEPORT) {
      special_tile_selected = TOOL_TELEPORT;
      teleport_delete = 0;
    } else if (!teleport_delete) {
      teleport_delete = -1;
    } else {
      special_tile_selected = TOOL_TILE;
    }
  } else {
    special_tile_selected = special_tile_selected == t.tool ? TOOL_TILE : t.tool;
  }
  if (special_tile_selected == TOOL_TILE) selected_tile = 0;
}

// Tests the held button, not a fresh press, so dragging over the palette keeps picking. On page
// 60, (70, 100) gives 2 + 60 + 3 * 4 = tile 74.
void pick_palette_tile() {
  int x = mouse_x, y = mouse_y;  // read once: the mouse thread may move the pointer
  if (!(mouse_b & 1) || x < 0 || y < 0 || x > 127 || y > 479) return;
  int n = x / 32 + tile_page + (y / 32) * 4;
  if (n >= last_tile_position) return;
  special_tile_selected = TOOL_TILE;
  selected_tile = n;
}

void draw_palette(BITMAP* target) {
  int x = 0, y = 0;
  for (int n = tile_page; n < tile_page + tiles_per_page && n < last_tile_position; n++) {
    blit(datafile_bitmap(d_tiles, n), target, 0, 0, x, y, 32, 32);
    if (x <= 95) {
      x += 32;
    } else {
      x = 0;
      y += 32;
    }
  }
}

// Around the selected tile, on the page that shows it.
void draw_highlight(BITMAP* target) {
  // Out of range when the selected tile is on another page. Tile 74 on page 60 gives 14: column 2,
  // row 3.
  int n = selected_tile - tile_page;
  if (n < 0 || n >= tiles_per_page) return;
  int x = 32 * (n % 4), y = 32 * (n / 4), red = makecol(255, 0, 0);
  rect(target, x, y, x + 32, y + 32, red);
  rect(target, x + 1, y + 1, x + 31, y + 31, red);
  rect(target, x + 2, y + 2, x + 30, y + 30, red);
}

void draw_preview(BITMAP* target) {
  BITMAP* picture = nullptr;
  int masked = 0;
  if (const tool_button* t = current_tool()) {
    picture = datafile_bitmap(*t->file, t->picture);
    masked = t->preview_masked;
  } else if (special_tile_selected == TOOL_TILE) {
    picture = datafile_bitmap(d_tiles, selected_tile);
  }
  if (!picture) return;
  if (masked)
    draw_sprite(target, picture, 32, 480);
  else
    blit(picture, target, 0, 0, 32, 480, 32, 32);
}

const char* tool_label(const tool_button& t) {
  if (t.tool != special_tile_selected) return "--";
  if (t.tool == TOOL_TELEPORT && teleport_delete) return "Del";
  return "On";
}

}  // namespace

int tool_block_code(int tool) {
  for (const tool_button& t : tools)
    if (t.tool == tool) return t.block_code;
  return 0;
}

void init_tile_picker() {
  last_tile_position = count_datafile_objects(d_tiles) - 1;
  l_arrow.initialize(datafile_bitmap(d_data, 6), datafile_bitmap(d_data, 6), datafile_bitmap(d_data, 5), nullptr,
                     nullptr, nullptr, 0, 0);
  l_arrow.set_coords(0, 480);
  r_arrow.initialize(datafile_bitmap(d_data, 22), datafile_bitmap(d_data, 22), datafile_bitmap(d_data, 21), nullptr,
                     nullptr, nullptr, 0, 0);
  r_arrow.set_coords(64, 480);
  for (const tool_button& t : tools) {
    BITMAP* picture = datafile_bitmap(*t.file, t.picture);
    // The eraser alone has a second picture; the other tools pass one picture three times.
    BITMAP* hover = t.tool == TOOL_ERASE ? datafile_bitmap(d_data, 2) : picture;
    t.button->initialize(hover, hover, picture, nullptr, nullptr, nullptr, 0, 0);
    t.button->set_coords(t.x, 520);
  }
}

// The arrows come first, so a palette pick in the same tick uses the new page. tile_page starts at
// 0 and moves by 60, so comparing it with 0 is enough to keep it from going negative.
void process_tile_picker() {
  if (r_arrow.is_clicked() && tile_page + tiles_per_page <= last_tile_position + 1) tile_page += tiles_per_page;
  if (l_arrow.is_clicked() && tile_page != 0) tile_page -= tiles_per_page;
  pick_palette_tile();
  for (ls_button* b : click_order)
    if (b->is_clicked()) click_tool(*tool_of(b));
}

void show_tile_picker(BITMAP* target) {
  draw_palette(target);
  if (special_tile_selected == TOOL_TILE) draw_highlight(target);
  l_arrow.draw_button(target);
  draw_preview(target);
  r_arrow.draw_button(target);
  // Labels after every button, so that the next button does not cover "Del".
  for (const tool_button& t : tools) t.button->draw_button(target);
  // Three 8-pixel letters from x + 32 reach x + 56, while the next button starts at x + 50.
  for (const tool_button& t : tools) textout_ex(target, font, tool_label(t), t.x + 32, 520, makecol(0, 0, 0), -1);
}
