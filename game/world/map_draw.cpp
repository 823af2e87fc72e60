// map_draw.cpp -- drawing the level each frame and advancing its animations
// each tick.
//
// The cells change rarely (a block built or destroyed now and then), so their
// pictures are composed once into a screen-sized bitmap and redrawn only where
// a cell's codes change. Each frame then copies that bitmap's opaque runs of
// pixels over the background and draws only the cells with a running build
// animation picture by picture, from run-length sprites made once per
// picture. Every picture is confined to its 32 x 32 cell.
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "game/shell/datafiles.h"
#include "game/shell/game_quit.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "game/world/stars.h"

namespace {

constexpr int field_w = 640, field_h = 480;
constexpr int columns = 20, rows = 15, cell = 32;
constexpr int win_strip = 12, sparkle_strip = 16;
constexpr int win_layers = 5;

// d_build_tiles picture of a special code of the block layer (-2 .. -11).
const int special_pictures[] = {9, 6, 2, 5, 14, 13, 15, 0, 17, 18};

BITMAP* special_picture(int code) {
  if (code > -2 || code < -11) return nullptr;
  return datafile_bitmap(d_build_tiles, special_pictures[-code - 2]);
}

BITMAP* tile_picture(int code) { return code >= 0 ? datafile_bitmap(d_tiles, code) : nullptr; }

// A picture masked onto cell (x, y), cut to the cell.
void cell_sprite(BITMAP* bmp, BITMAP* pic, int x, int y) {
  if (pic) masked_blit(pic, bmp, 0, 0, x * cell, y * cell, cell, cell);
}

int wrap(int v, int n) { return ((v % n) + n) % n; }

// Is the pixel opaque (not the mask colour)? For memory bitmaps only.
bool opaque_pixel(BITMAP* b, int x, int y, int mask) {
  switch (bitmap_color_depth(b)) {
    case 15:
    case 16: return reinterpret_cast<const std::uint16_t*>(b->line[y])[x] != mask;
    case 32: return static_cast<int>(reinterpret_cast<const std::uint32_t*>(b->line[y])[x]) != mask;
    default: return getpixel(b, x, y) != mask;
  }
}

}  // namespace

struct map_picture_cache {
  // The cells' pictures (back layer, wall, special block) over the mask colour.
  BITMAP* tiles = nullptr;
  const DATAFILE* tiles_file = nullptr;
  const DATAFILE* build_file = nullptr;
  int block[columns][rows];
  int trans[columns][rows];
  bool composed = false;
  // Cells with a running build animation (x * rows + y, in list order of first
  // appearance); they are drawn picture by picture, not from `tiles`.
  std::vector<int> animated;
  // Runs of opaque pixels of `tiles` outside animated cells, per pixel row,
  // found again for the rows of cells that change.
  struct run {
    std::int16_t x, len;
  };
  std::vector<run> runs[field_h];
  bool covered[field_h] = {};  // the row is opaque all across
  bool row_dirty[rows] = {};

  // The exit's layers for one frame. Where the opaque top layer has a pixel
  // the layers under it cannot show, so they are masked there.
  BITMAP* win_scratch[win_layers] = {};
  BITMAP* win_from = nullptr;
  int win_for_frame = -1, win_for_last = -1;

  // 32 x 32 pictures and strip frames as run-length sprites, by picture and x.
  std::map<std::pair<const BITMAP*, int>, RLE_SPRITE*> sprites;

  // Sparkle frames as sprites, upright for entrances and flipped for exits.
  BITMAP* sparkles_from = nullptr;
  std::vector<RLE_SPRITE*> rising, falling;

  void drop_tiles() {
    if (tiles) destroy_bitmap(tiles);
    tiles = nullptr;
    composed = false;
    for (auto& kept : sprites)
      if (kept.second) destroy_rle_sprite(kept.second);
    sprites.clear();
  }
  void drop_sparkles() {
    for (RLE_SPRITE* s : rising) destroy_rle_sprite(s);
    for (RLE_SPRITE* s : falling) destroy_rle_sprite(s);
    rising.clear();
    falling.clear();
    sparkles_from = nullptr;
  }
  void drop_all() {
    drop_tiles();
    drop_sparkles();
    for (BITMAP*& b : win_scratch) {
      if (b) destroy_bitmap(b);
      b = nullptr;
    }
    win_from = nullptr;
  }
  bool is_animated(int x, int y) const {
    for (int c : animated)
      if (c == x * rows + y) return true;
    return false;
  }
};

map_picture_cache& map::picture_cache() {
  if (!pictures.cache) pictures.cache = new map_picture_cache;
  return *pictures.cache;
}

void map::release_pictures() {
  if (!pictures.cache) return;
  pictures.cache->drop_all();
  delete pictures.cache;
  pictures.cache = nullptr;
}

// ---------------------------------------------------------------- background

void map::draw_background_rows(BITMAP* bmp, int y0, int h) {
  BITMAP* p = datafile_bitmap(d_backgrounds, background);
  if (!p) return;
  if (x_velocity == 0 && y_velocity == 0) {
    blit(p, bmp, 0, y0, 0, y0, field_w, h);
  } else if (x_velocity != 0) {
    // The rightmost s columns wrap round to the left edge.
    int s = wrap(bg_scroll, field_w);
    blit(p, bmp, field_w - s, y0, 0, y0, s, h);
    blit(p, bmp, 0, y0, s, y0, field_w - s, h);
  } else {
    // The bottom s rows wrap round to the top.
    int s = wrap(bg_scroll, field_h);
    int a0 = y0, a1 = y0 + h < s ? y0 + h : s;
    if (a1 > a0) blit(p, bmp, 0, a0 + field_h - s, 0, a0, field_w, a1 - a0);
    int b0 = y0 > s ? y0 : s, b1 = y0 + h < field_h ? y0 + h : field_h;
    if (b1 > b0) blit(p, bmp, 0, b0 - s, 0, b0, field_w, b1 - b0);
  }
}

bool map::covers(BITMAP* bmp) const {
  BITMAP* p = background != 0 ? datafile_bitmap(d_backgrounds, background) : nullptr;
  return p && p->w >= field_w && p->h >= field_h && bmp->w <= field_w && bmp->h <= field_h;
}

void map::draw_background(BITMAP* bmp) {
  if (background == 0)
    bg_stars_do_drawing(bmp);
  else
    draw_background_rows(bmp, 0, field_h);
}

void map::scroll_background() {
  if (background == 0) {
    bg_stars_do_logic();
  } else if (x_velocity > 0) {
    bg_scroll += x_velocity;
    while (bg_scroll > field_w) bg_scroll -= field_w;
  } else if (x_velocity < 0) {
    bg_scroll += x_velocity;
    while (bg_scroll < 0) bg_scroll += field_w;
  } else if (y_velocity > 0) {
    // A level may scroll faster than one picture height a tick: the offset
    // is wrapped as often as it takes, so it never runs away.
    bg_scroll += y_velocity;
    while (bg_scroll > field_h) bg_scroll -= field_h;
  } else if (y_velocity < 0) {
    bg_scroll += y_velocity;
    while (bg_scroll < 0) bg_scroll += field_h;
  }
}

// --------------------------------------------------------------------- cells

// One cell in full: its build animations under the tiles, the back layer, the
// wall, then the first animation again on top, or else the special block.
void map::draw_cell(BITMAP* bmp, int x, int y) {
  const build_block_anim* first = nullptr;
  for (const build_block_anim& a : the_build_block_anim) {
    if (a.tile_x != x || a.tile_y != y) continue;
    a.do_draw(bmp);
    if (!first) first = &a;
  }
  cell_sprite(bmp, tile_picture(trans_layer[x][y]), x, y);
  cell_sprite(bmp, tile_picture(block_layer[x][y]), x, y);
  if (first)
    first->do_draw(bmp);
  else
    cell_sprite(bmp, special_picture(block_layer[x][y]), x, y);
}

// The 32 x 32 square of a picture from x = sx as a run-length sprite, made on
// first use; nullptr when the picture has no such square.
static RLE_SPRITE* square_sprite(map_picture_cache& c, BITMAP* pic, int sx) {
  if (!pic || sx < 0 || sx >= pic->w) return nullptr;
  auto id = std::make_pair(static_cast<const BITMAP*>(pic), sx);
  auto found = c.sprites.find(id);
  if (found != c.sprites.end()) return found->second;
  RLE_SPRITE* sprite = nullptr;
  int w = pic->w - sx < cell ? pic->w - sx : cell, h = pic->h < cell ? pic->h : cell;
  if (BITMAP* square = create_sub_bitmap(pic, sx, 0, w, h)) {
    sprite = get_rle_sprite(square);
    destroy_bitmap(square);
  }
  c.sprites[id] = sprite;
  return sprite;
}

// draw_cell as it looks, faster: the same pictures as sprites, and the first
// animation only once, on top, since its copy underneath could not show.
static void draw_cell_sprites(map_picture_cache& c, const map& m, BITMAP* bmp, int x, int y) {
  const build_block_anim* first = nullptr;
  auto put = [&](RLE_SPRITE* s) {
    if (s) draw_rle_sprite(bmp, s, x * cell, y * cell);
  };
  for (const build_block_anim& a : the_build_block_anim) {
    if (a.tile_x != x || a.tile_y != y) continue;
    if (first) put(square_sprite(c, a.strip, a.frame * cell));
    if (!first) first = &a;
  }
  put(square_sprite(c, tile_picture(m.trans_layer[x][y]), 0));
  put(square_sprite(c, tile_picture(m.block_layer[x][y]), 0));
  if (first)
    put(square_sprite(c, first->strip, first->frame * cell));
  else
    put(square_sprite(c, special_picture(m.block_layer[x][y]), 0));
}

static void compose_cell(map_picture_cache& c, const map& m, int x, int y) {
  rectfill(c.tiles, x * cell, y * cell, x * cell + cell - 1, y * cell + cell - 1, bitmap_mask_color(c.tiles));
  cell_sprite(c.tiles, tile_picture(m.trans_layer[x][y]), x, y);
  cell_sprite(c.tiles, tile_picture(m.block_layer[x][y]), x, y);
  cell_sprite(c.tiles, special_picture(m.block_layer[x][y]), x, y);
  c.block[x][y] = m.block_layer[x][y];
  c.trans[x][y] = m.trans_layer[x][y];
}

// Finds the opaque runs again in the pixel rows of the cell rows that changed.
static void find_runs(map_picture_cache& c) {
  int mask = bitmap_mask_color(c.tiles);
  for (int cy = 0; cy < rows; cy++) {
    if (!c.row_dirty[cy]) continue;
    c.row_dirty[cy] = false;
    bool animated[columns];
    for (int x = 0; x < columns; x++) animated[x] = c.is_animated(x, cy);
    for (int py = cy * cell; py < cy * cell + cell; py++) {
      std::vector<map_picture_cache::run>& runs = c.runs[py];
      runs.clear();
      int start = -1;
      for (int px = 0; px <= field_w; px++) {
        bool solid = px < field_w && !animated[px / cell] && opaque_pixel(c.tiles, px, py, mask);
        if (solid && start < 0) start = px;
        if (!solid && start >= 0) {
          runs.push_back({static_cast<std::int16_t>(start), static_cast<std::int16_t>(px - start)});
          start = -1;
        }
      }
      c.covered[py] = runs.size() == 1 && runs[0].len == field_w;
    }
  }
}

// Brings the composed cells up to date with the layers and the data files;
// false when there is no room for them.
static bool refresh_tiles(map_picture_cache& c, const map& m, BITMAP* bmp) {
  int depth = bitmap_color_depth(bmp);
  if (c.tiles && (bitmap_color_depth(c.tiles) != depth || c.tiles_file != d_tiles || c.build_file != d_build_tiles))
    c.drop_tiles();
  if (!c.tiles) {
    c.tiles = create_bitmap_ex(depth, field_w, field_h);
    if (!c.tiles) return false;
    c.tiles_file = d_tiles;
    c.build_file = d_build_tiles;
  }
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++)
      if (!c.composed || c.block[x][y] != m.block_layer[x][y] || c.trans[x][y] != m.trans_layer[x][y]) {
        compose_cell(c, m, x, y);
        c.row_dirty[y] = true;
      }
  c.composed = true;
  std::vector<int> animated;
  for (const build_block_anim& a : the_build_block_anim) {
    if (!level_file::on_grid(a.tile_x, a.tile_y)) continue;
    int id = a.tile_x * rows + a.tile_y;
    bool seen = false;
    for (int v : animated) seen = seen || v == id;
    if (!seen) animated.push_back(id);
  }
  if (animated != c.animated) {
    for (int id : c.animated) c.row_dirty[id % rows] = true;
    for (int id : animated) c.row_dirty[id % rows] = true;
    c.animated.swap(animated);
  }
  find_runs(c);
  return true;
}

// Runs copy straight into memory bitmaps that take the whole field unclipped.
static bool runs_fit(const map_picture_cache& c, BITMAP* bmp) {
  return is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == bitmap_color_depth(c.tiles) && bmp->w >= field_w &&
         bmp->h >= field_h && bmp->cl <= 0 && bmp->ct <= 0 && bmp->cr >= field_w && bmp->cb >= field_h;
}

// Can the background picture's rows be copied straight into bmp's?
static bool picture_rows_fit(BITMAP* picture, BITMAP* bmp) {
  return is_memory_bitmap(picture) && bitmap_color_depth(picture) == bitmap_color_depth(bmp) && picture->w >= field_w &&
         picture->h >= field_h;
}

// Where row py of the background comes from, scrolled as
// draw_background_rows scrolls it: the picture's row, and the column of it
// that pixel 0 shows.
struct background_row {
  const unsigned char* from;
  int sx;
};

static background_row background_source(const map& m, BITMAP* picture, int py) {
  if (m.x_velocity != 0) return {picture->line[py], field_w - wrap(m.bg_scroll, field_w)};
  if (m.y_velocity != 0) {
    int s = wrap(m.bg_scroll, field_h);
    return {picture->line[py < s ? py + field_h - s : py - s], 0};
  }
  return {picture->line[py], 0};
}

// Pixels [x0, x1) of a row of the background into the row `to`.
static void copy_background_span(const background_row& src, unsigned char* to, int x0, int x1, int bytes) {
  if (x1 <= x0) return;
  int a = (x0 + src.sx) % field_w, n = x1 - x0;
  int first = n < field_w - a ? n : field_w - a;  // up to the picture's right edge, then on from its left
  std::memcpy(to + x0 * bytes, src.from + a * bytes, static_cast<std::size_t>(first * bytes));
  if (n > first) std::memcpy(to + (x0 + first) * bytes, src.from, static_cast<std::size_t>((n - first) * bytes));
}

// The background by the library's blits, in the bands of rows the cells leave open.
void map::draw_open_background_rows(const map_picture_cache& c, BITMAP* bmp) {
  for (int py = 0; py < field_h;) {
    if (c.covered[py]) {
      py++;
      continue;
    }
    int end = py;
    while (end < field_h && !c.covered[end]) end++;
    draw_background_rows(bmp, py, end - py);
    py = end;
  }
}

void map::draw_cells_from_cache(BITMAP* bmp) {
  map_picture_cache& c = *pictures.cache;
  if (!runs_fit(c, bmp)) {
    draw_background(bmp);
    for (int x = 0; x < columns; x++)
      for (int y = 0; y < rows; y++)
        if (!c.is_animated(x, y)) masked_blit(c.tiles, bmp, x * cell, y * cell, x * cell, y * cell, cell, cell);
    return;
  }
  // The background only where the cells leave it open: where the picture can
  // be copied straight, in the gaps between each row's runs of cell pixels
  // (a busy level shows a twentieth of it), else by blits in the rows the
  // cells do not cover all across.
  BITMAP* picture = background != 0 ? datafile_bitmap(d_backgrounds, background) : nullptr;
  bool rows_straight = picture && picture_rows_fit(picture, bmp);
  if (background == 0) {
    bool any_open = false;
    for (bool cov : c.covered) any_open = any_open || !cov;
    if (any_open) bg_stars_do_drawing(bmp);
  } else if (!rows_straight) {
    draw_open_background_rows(c, bmp);
  }
  int bytes = (bitmap_color_depth(bmp) + 7) / 8;
  for (int py = 0; py < field_h; py++) {
    unsigned char* to = bmp->line[py];
    const unsigned char* from = c.tiles->line[py];
    bool gaps = rows_straight && !c.covered[py];
    background_row src = gaps ? background_source(*this, picture, py) : background_row{nullptr, 0};
    int open_from = 0;  // the background shows from here to the next run
    for (const map_picture_cache::run& r : c.runs[py]) {
      if (gaps) copy_background_span(src, to, open_from, r.x, bytes);
      std::memcpy(to + r.x * bytes, from + r.x * bytes, static_cast<size_t>(r.len * bytes));
      open_from = r.x + r.len;
    }
    if (gaps) copy_background_span(src, to, open_from, field_w, bytes);
  }
}

void map::draw(BITMAP* bmp) {
  map_picture_cache& c = picture_cache();
  if (refresh_tiles(c, *this, bmp)) {
    draw_cells_from_cache(bmp);
    for (int id : c.animated) draw_cell_sprites(c, *this, bmp, id / rows, id % rows);
  } else {
    draw_background(bmp);
    for (int x = 0; x < columns; x++)
      for (int y = 0; y < rows; y++) draw_cell(bmp, x, y);
  }
  draw_win(bmp);
  if (!teleports.empty()) draw_teleports(bmp);
}

// ---------------------------------------------------------------- level exit

void map::animate_win() {
  if (++win_frame_timer > win_frame_delay) {
    win_frame_timer = 0;
    if (++win_frame > win_last_frame) win_frame = 0;
  }
}

// Fills the five scratch bitmaps with the frames that follow `from`. The top
// layer is drawn opaque, so the pixels it covers are masked in the others:
// they could not show, and masked pixels cost nothing to blend.
static void make_win_layers(map_picture_cache& c, BITMAP* strip, int from, int last, int depth) {
  int f = from;
  for (int i = 0; i < win_layers; i++) {
    BITMAP*& s = c.win_scratch[i];
    if (s && bitmap_color_depth(s) != depth) {
      destroy_bitmap(s);
      s = nullptr;
    }
    if (!s) s = create_bitmap_ex(depth, cell, cell);
    if (!s) fatal_error("Could Not Create Temp Win \n Bitmap: %d", i);
    if (++f > last) f = 0;
    clear_to_color(s, bitmap_mask_color(s));
    blit(strip, s, f * cell, 0, 0, 0, cell, cell);
  }
  BITMAP* top = c.win_scratch[win_layers - 1];
  int mask = bitmap_mask_color(top);
  for (int y = 0; y < cell; y++)
    for (int x = 0; x < cell; x++)
      if (getpixel(top, x, y) != mask)
        for (int i = 0; i < win_layers - 1; i++) putpixel(c.win_scratch[i], x, y, mask);
  c.win_from = strip;
  c.win_for_frame = from;
  c.win_for_last = last;
}

void map::draw_win(BITMAP* bmp) {
  BITMAP* strip = datafile_bitmap(d_build_tiles, win_strip);
  if (!strip) return;
  map_picture_cache& c = picture_cache();
  int depth = bitmap_color_depth(bmp);
  if (c.win_from != strip || c.win_for_frame != win_frame || c.win_for_last != win_last_frame ||
      !c.win_scratch[0] || bitmap_color_depth(c.win_scratch[0]) != depth)
    make_win_layers(c, strip, win_frame, win_last_frame, depth);
  // Opacity 51, 102, 153 and 204; at 255 the blender gives the sprite's own colour.
  for (int i = 0; i < win_layers - 1; i++) {
    set_trans_blender(255, 255, 255, 51 * (i + 1));
    draw_trans_sprite(bmp, c.win_scratch[i], exit_x, exit_y);
  }
  draw_sprite(bmp, c.win_scratch[win_layers - 1], exit_x, exit_y);
}

// ----------------------------------------------------------------- teleports

void map::animate_teleports() {
  if (++teleport_frame_timer >= teleport_frame_delay) {
    teleport_frame_timer = 0;
    if (++teleport_frame > teleport_last_frame) teleport_frame = 0;
  }
}

// Makes the sparkle sprites from the strip: each frame as it is, and the same
// frame masked into a 32 x 32 square of mask colour and flipped upside down.
static void make_sparkles(map_picture_cache& c, BITMAP* strip) {
  c.drop_sparkles();
  BITMAP* flip = create_bitmap_ex(bitmap_color_depth(strip), cell, cell);
  BITMAP* frame = create_bitmap_ex(bitmap_color_depth(strip), cell, cell);
  if (!flip || !frame) fatal_error("Could not create the vertical flip temp \nbitmap for teleport!");
  for (int f = 0; f < strip->w / cell; f++) {
    clear_to_color(frame, bitmap_mask_color(frame));
    blit(strip, frame, f * cell, 0, 0, 0, cell, cell);
    clear_to_color(flip, bitmap_mask_color(flip));
    draw_sprite_v_flip(flip, frame, 0, 0);
    c.rising.push_back(get_rle_sprite(frame));
    c.falling.push_back(get_rle_sprite(flip));
  }
  destroy_bitmap(flip);
  destroy_bitmap(frame);
  c.sparkles_from = strip;
}

void map::draw_teleports(BITMAP* bmp) {
  BITMAP* strip = datafile_bitmap(d_build_tiles, sparkle_strip);
  if (!strip || bitmap_color_depth(strip) != bitmap_color_depth(bmp)) return;
  map_picture_cache& c = picture_cache();
  if (c.sparkles_from != strip) make_sparkles(c, strip);
  if (teleport_frame < 0 || teleport_frame >= static_cast<int>(c.rising.size())) return;
  RLE_SPRITE* up = c.rising[static_cast<size_t>(teleport_frame)];
  RLE_SPRITE* down = c.falling[static_cast<size_t>(teleport_frame)];
  for (const teleport& t : teleports) {
    if (up) draw_rle_sprite(bmp, up, t.in_x * cell, t.in_y * cell);
    if (down) draw_rle_sprite(bmp, down, t.out_x * cell, t.out_y * cell);
  }
}

// --------------------------------------------------------------------- ticks

void map::animate() {
  animate_win();
  for (auto it = the_build_block_anim.begin(); it != the_build_block_anim.end();) it = it->animate(it);
  if (!teleports.empty()) animate_teleports();
  scroll_background();
}
