// Drawing the level: the layering of a cell, the special blocks, the
// background's scroll, the exit's glow and the teleports' sparkles. Every
// frame is composed in a memory bitmap and compared with the pictures of the
// data files in use, the made-up set and (when built) the game's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "game/world/stars.h"
#include "tests/world/world_pictures.h"

namespace {

BITMAP* tile(int code) { return code >= 0 ? datafile_bitmap(d_tiles, code) : nullptr; }

BITMAP* special(int code) {
  static const int pictures[] = {9, 6, 2, 5, 14, 13, 15, 0, 17, 18};
  return code <= -2 && code >= -11 ? datafile_bitmap(d_build_tiles, pictures[-code - 2]) : nullptr;
}

// The pixel a picture shows at (x, y) of its 32 x 32 square, or -1 where it is transparent.
int shows(BITMAP* pic, int sx, int x, int y) {
  if (!pic || sx + x >= pic->w || y >= pic->h) return -1;
  int c = getpixel(pic, sx + x, y);
  return c == bitmap_mask_color(pic) ? -1 : c;
}

// The pixels of cell (cx, cy)'s layers at (x, y) from the top down, as the
// game stacks them (-1 where a layer is transparent): the first animation on
// the cell or else the special block, the wall, the back layer, then every
// animation on the cell from the last started to the first.
std::vector<int> layers_at(const map& m, int cx, int cy, int x, int y) {
  const build_block_anim* first = nullptr;
  std::vector<const build_block_anim*> on_cell;
  for (const build_block_anim& a : the_build_block_anim)
    if (a.tile_x == cx && a.tile_y == cy) {
      on_cell.push_back(&a);
      if (!first) first = &a;
    }
  std::vector<int> top_down;
  if (first)
    top_down.push_back(shows(first->strip, first->frame * 32, x, y));
  else
    top_down.push_back(shows(special(m.block_layer[cx][cy]), 0, x, y));
  top_down.push_back(shows(tile(m.block_layer[cx][cy]), 0, x, y));
  top_down.push_back(shows(tile(m.trans_layer[cx][cy]), 0, x, y));
  for (auto it = on_cell.rbegin(); it != on_cell.rend(); ++it)
    top_down.push_back(shows((*it)->strip, (*it)->frame * 32, x, y));
  return top_down;
}

// Index of the layer (0 the top) that shows at a pixel, or -1 for the background.
int winning_layer(const map& m, int cx, int cy, int x, int y) {
  std::vector<int> top_down = layers_at(m, cx, cy, x, y);
  for (size_t i = 0; i < top_down.size(); i++)
    if (top_down[i] >= 0) return static_cast<int>(i);
  return -1;
}

// What cell (cx, cy) must show at pixel (x, y) over `under`.
int expected_pixel(const map& m, int cx, int cy, int x, int y, int under) {
  int i = winning_layer(m, cx, cy, x, y);
  return i < 0 ? under : layers_at(m, cx, cy, x, y)[static_cast<size_t>(i)];
}

class MapDraw : public ::testing::TestWithParam<picture_set> {
 protected:
  map m;
  BITMAP* bmp = nullptr;
  BITMAP* backdrop = nullptr;

  void SetUp() override {
    use_pictures(GetParam());
    the_build_block_anim.clear();
    m.initialize();
    m.flush();
    m.background = 1;
    m.x_velocity = m.y_velocity = 0;
    m.exit_x = 19 * 32;
    m.exit_y = 14 * 32;
    bmp = create_bitmap(640, 480);
    backdrop = create_bitmap(640, 480);
    m.draw_background(backdrop);
  }
  void TearDown() override {
    if (bmp) destroy_bitmap(bmp);
    if (backdrop) destroy_bitmap(backdrop);
    m.release_pictures();
    the_build_block_anim.clear();
    restore_pictures();
  }

  // Every pixel of the cell as the layers say, over the background picture.
  void expect_cell(int cx, int cy) {
    int wrong = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        int px = cx * 32 + x, py = cy * 32 + y;
        if (getpixel(bmp, px, py) != expected_pixel(m, cx, cy, x, y, getpixel(backdrop, px, py))) wrong++;
      }
    EXPECT_EQ(wrong, 0) << "cell " << cx << "," << cy;
  }

  // Every cell but the exit's.
  void expect_all_cells() {
    for (int x = 0; x < 20; x++)
      for (int y = 0; y < 15; y++)
        if (x != 19 || y != 14) expect_cell(x, y);
  }
};

TEST_P(MapDraw, CellStacksAnimationsBackLayerWallAndFirstAnimationOnTop) {
  m.trans_layer[3][2] = 0;
  m.block_layer[3][2] = 1;
  start_build_block_anim(datafile_bitmap(d_build_tiles, 7), 2, 8, 3, 2);  // first: drawn under and on top
  start_build_block_anim(datafile_bitmap(d_build_tiles, 8), 5, 8, 3, 2);  // second: only under
  the_build_block_anim[0].frame = 3;
  the_build_block_anim[1].frame = 5;
  // A special block under an animation shows the animation instead of its picture.
  m.block_layer[5][5] = -3;
  m.trans_layer[5][5] = 0;
  start_build_block_anim(datafile_bitmap(d_build_tiles, 10), 2, 8, 5, 5);
  m.draw(bmp);
  expect_cell(3, 2);
  expect_cell(5, 5);
  expect_cell(4, 2);
  if (GetParam() != picture_set::made_up) return;
  // With the made-up pictures every layer of the stack shows somewhere.
  std::vector<int> seen;
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      int c = winning_layer(m, 3, 2, x, y);
      bool known = false;
      for (int s : seen) known = known || s == c;
      if (!known) seen.push_back(c);
    }
  EXPECT_EQ(seen.size(), 5u) << "first animation, wall, back layer, second animation and background";
  // Rows 8-31 of the special block's cell: its picture is not drawn, the back layer and background show.
  EXPECT_EQ(getpixel(bmp, 5 * 32 + 20, 5 * 32 + 10), getpixel(backdrop, 5 * 32 + 20, 5 * 32 + 10));
}

TEST_P(MapDraw, EachSpecialCodeShowsItsOwnPicture) {
  for (int code = -2; code >= -11; code--) m.block_layer[-code][3] = code;
  m.draw(bmp);
  for (int code = -2; code >= -11; code--) {
    expect_cell(-code, 3);
    BITMAP* pic = special(code);
    ASSERT_NE(pic, nullptr) << code;
    if (GetParam() == picture_set::made_up) {
      EXPECT_EQ(getpixel(bmp, -code * 32, 3 * 32), getpixel(pic, 0, 0)) << code;
    }
  }
}

TEST_P(MapDraw, CodesThePicturesDoNotHaveDrawNothing) {
  // Codes a damaged file might bring past the reader: drawn as empty cells.
  m.block_layer[1][1] = 100000;
  m.trans_layer[1][1] = 99999;
  m.block_layer[2][1] = -12;
  m.trans_layer[2][1] = -7;
  m.block_layer[3][1] = -1000000;
  m.draw(bmp);
  for (int x = 1; x <= 3; x++) EXPECT_EQ(getpixel(bmp, x * 32 + 5, 32 + 20), getpixel(backdrop, x * 32 + 5, 32 + 20));
}

TEST_P(MapDraw, WholeFrameFollowsTheLayersAsCellsChange) {
  std::srand(7);
  int tiles = datafile_count(d_tiles);
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      int r = std::rand() % 4;
      m.trans_layer[x][y] = r == 0 ? -1 : std::rand() % tiles;
      m.block_layer[x][y] = r == 1 ? -1 : r == 2 ? -2 - std::rand() % 10 : std::rand() % tiles;
    }
  m.x_velocity = 3;
  m.bg_scroll = 100;
  m.draw_background(backdrop);
  m.draw(bmp);
  expect_all_cells();
  // Cells change under the map (a block built, one broken), animations come and go.
  m.block_layer[4][4] = -2;
  m.block_layer[6][7] = -1;
  m.trans_layer[6][7] = -1;
  start_build_block_anim(datafile_bitmap(d_build_tiles, 11), 5, 8, 6, 7);
  clear_bitmap(bmp);
  m.draw(bmp);
  expect_all_cells();
  the_build_block_anim.clear();
  clear_bitmap(bmp);
  m.draw(bmp);
  expect_all_cells();
}

TEST_P(MapDraw, RowsOfWallsAllAcrossHideTheBackground) {
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) m.block_layer[x][y] = y % 2 ? -1 : 2;
  clear_to_color(bmp, makecol(1, 2, 3));
  m.draw(bmp);
  expect_all_cells();
}

TEST_P(MapDraw, ClippedBitmapGetsTheSameCellsInsideTheClipOnly) {
  std::srand(9);
  int tiles = datafile_count(d_tiles);
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      m.trans_layer[x][y] = std::rand() % 2 ? -1 : std::rand() % tiles;
      m.block_layer[x][y] = std::rand() % 2 ? -2 - std::rand() % 10 : -1;
    }
  start_build_block_anim(datafile_bitmap(d_build_tiles, 3), 2, 8, 2, 2);
  clear_to_color(bmp, makecol(9, 9, 9));
  set_clip_rect(bmp, 0, 0, 319, 479);
  m.draw(bmp);
  set_clip_rect(bmp, 0, 0, 639, 479);
  for (int x = 0; x < 10; x++)
    for (int y = 0; y < 15; y++) expect_cell(x, y);
  int outside = 0;
  for (int y = 0; y < 480; y += 3)
    for (int x = 320; x < 640; x += 3) outside += getpixel(bmp, x, y) != makecol(9, 9, 9);
  EXPECT_EQ(outside, 0);
}

// Background picture n at scroll: horizontal shift dx, vertical shift dy.
void expect_background(BITMAP* bmp, int n, int dx, int dy) {
  BITMAP* p = datafile_bitmap(d_backgrounds, n);
  ASSERT_NE(p, nullptr);
  int wrong = 0;
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5)
      if (getpixel(bmp, x, y) != getpixel(p, ((x - dx) % 640 + 640) % 640, ((y - dy) % 480 + 480) % 480)) wrong++;
  EXPECT_EQ(wrong, 0) << "shift " << dx << "," << dy;
}

TEST_P(MapDraw, BackgroundScrollsAndWraps) {
  struct scroll_case {
    int x_velocity, y_velocity, ticks;
    int scroll;  // bg_scroll after the ticks
    int dx, dy;  // how far the picture has moved
  };
  const scroll_case cases[] = {
      {1, 0, 10, 10, 10, 0},      // right
      {1, 0, 640, 640, 0, 0},     // exactly 640: unshifted
      {1, 0, 641, 1, 1, 0},       // wrapped
      {-3, 0, 4, 628, 628, 0},    // left, wrapped at once
      {2, 3, 5, 10, 10, 0},       // both set: horizontal only
      {0, 4, 5, 20, 0, 20},       // down
      {0, -2, 3, 474, 0, 474},    // up, wrapped
      {0, 639, 4, 156, 0, 156},   // faster than a picture a tick: stays in range
      {0, -639, 4, 324, 0, 324},
      {0, 0, 9, 0, 0, 0},         // still
  };
  for (const scroll_case& c : cases) {
    m.x_velocity = c.x_velocity;
    m.y_velocity = c.y_velocity;
    m.bg_scroll = 0;
    for (int i = 0; i < c.ticks; i++) m.scroll_background();
    EXPECT_EQ(m.bg_scroll, c.scroll) << c.x_velocity << "," << c.y_velocity << " x" << c.ticks;
    m.draw_background(bmp);
    expect_background(bmp, 1, c.dx, c.dy);
    // The frame's own drawing, which copies the picture row by row under
    // the cells, scrolls it the same way.
    m.draw_background(backdrop);
    clear_bitmap(bmp);
    m.draw(bmp);
    expect_all_cells();
  }
}

// A frame of play is not cleared first when the level covers it: then every
// pixel of the old frame must be drawn over, at any scroll.
TEST_P(MapDraw, ALevelThatSaysItCoversTheFrameLeavesNoOldPixel) {
  struct cover_case {
    int background, x_velocity, y_velocity, ticks;
    bool covers;
  };
  const cover_case cases[] = {
      {1, 0, 0, 0, true}, {1, 3, 0, 7, true}, {1, 0, -2, 5, true}, {0, 0, 0, 0, false}, {999, 0, 0, 0, false}};
  for (const cover_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "background " << c.background << ", velocity " << c.x_velocity << ","
                                      << c.y_velocity);
    m.background = c.background;
    m.x_velocity = c.x_velocity;
    m.y_velocity = c.y_velocity;
    m.bg_scroll = 0;
    for (int i = 0; i < c.ticks; i++) m.scroll_background();
    EXPECT_EQ(m.covers(bmp), c.covers);
    if (!c.covers) continue;
    // The same frame over black and over a stale picture.
    BITMAP* over_black = create_bitmap(bmp->w, bmp->h);
    clear_to_color(bmp, 0);
    m.draw(bmp);
    blit(bmp, over_black, 0, 0, 0, 0, bmp->w, bmp->h);
    clear_to_color(bmp, makecol(255, 0, 255));
    m.draw(bmp);
    int differing = 0;
    for (int y = 0; y < bmp->h; y++)
      for (int x = 0; x < bmp->w; x++) differing += getpixel(bmp, x, y) != getpixel(over_black, x, y);
    destroy_bitmap(over_black);
    EXPECT_EQ(differing, 0);
  }
}

TEST_P(MapDraw, BackgroundZeroIsTheStarsWhateverTheVelocities) {
  the_bg_stars.assign(3, bg_stars());
  the_bg_stars[0] = {100, 50, 2, 1, 250, 10, 10};
  the_bg_stars[1] = {638, 300, 1, 2, 10, 250, 10};  // partly off the bitmap
  the_bg_stars[2] = {-1, 10, 3, 2, 10, 10, 250};
  m.background = 0;
  m.x_velocity = 5;
  clear_bitmap(bmp);
  m.draw(bmp);  // the frame is black but for the stars (cells are empty)
  EXPECT_EQ(getpixel(bmp, 100, 50), makecol(250, 10, 10));
  EXPECT_EQ(getpixel(bmp, 101, 50), 0);
  EXPECT_EQ(getpixel(bmp, 639, 301), makecol(10, 10, 250));
  EXPECT_EQ(getpixel(bmp, 0, 11), makecol(10, 250, 10));
  EXPECT_EQ(getpixel(bmp, 300, 300), 0);
  m.scroll_background();
  EXPECT_EQ(m.bg_scroll, 0);
  EXPECT_EQ(the_bg_stars[0].x, 102);
  the_bg_stars.clear();
}

TEST_P(MapDraw, ExitFrameLastsSixTicksAndWraps) {
  m.win_last_frame = 2;
  std::vector<int> frames;
  for (int i = 0; i < 20; i++) {
    m.animate_win();
    frames.push_back(m.win_frame);
  }
  const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0, 0, 0};
  EXPECT_EQ(frames, expected);
}

TEST_P(MapDraw, TeleportSparklesRiseAtEntrancesAndFallAtExits) {
  m.teleports = {{2, 3, 10, 12}, {5, 6, 7, 8}};
  m.teleport_count = 2;
  m.teleport_frame = m.teleport_last_frame;
  BITMAP* strip = datafile_bitmap(d_build_tiles, 16);
  ASSERT_NE(strip, nullptr);
  m.draw(bmp);
  int f = m.teleport_frame * 32, wrong = 0, sparkle = 0;
  for (const teleport& t : m.teleports)
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        int up = shows(strip, f, x, y), down = shows(strip, f, x, 31 - y);
        int ix = t.in_x * 32 + x, iy = t.in_y * 32 + y, ox = t.out_x * 32 + x, oy = t.out_y * 32 + y;
        wrong += getpixel(bmp, ix, iy) != (up >= 0 ? up : getpixel(backdrop, ix, iy));
        wrong += getpixel(bmp, ox, oy) != (down >= 0 ? down : getpixel(backdrop, ox, oy));
        sparkle += up >= 0;
      }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(sparkle, 0);
}

TEST_P(MapDraw, SparklesAdvanceEveryEightTicksOnlyWithTeleports) {
  m.teleport_frame = m.teleport_frame_timer = 0;
  for (int i = 0; i < 100; i++) m.animate();
  EXPECT_EQ(m.teleport_frame, 0);
  EXPECT_EQ(m.teleport_frame_timer, 0);
  m.draw(bmp);
  expect_all_cells();  // no sparkles anywhere
  m.teleports = {{1, 1, 2, 2}};
  m.teleport_last_frame = 3;
  for (int i = 0; i < 7; i++) m.animate();
  EXPECT_EQ(m.teleport_frame, 0);
  m.animate();
  EXPECT_EQ(m.teleport_frame, 1);
  for (int i = 0; i < 24; i++) m.animate();
  EXPECT_EQ(m.teleport_frame, 0);  // 3 -> back to 0
}

INSTANTIATE_TEST_SUITE_P(Pictures, MapDraw, ::testing::Values(picture_set::made_up, picture_set::staged),
                         [](const ::testing::TestParamInfo<picture_set>& i) { return picture_set_name(i.param); });

// The exit strip's structure (frame f opaque on pixel row f) belongs to the made-up set.
class ExitGlow : public ::testing::Test {
 protected:
  map m;
  BITMAP* bmp = nullptr;
  void SetUp() override {
    use_pictures(picture_set::made_up);
    m.initialize();
    m.exit_x = 64;
    m.exit_y = 96;
    bmp = create_bitmap(640, 480);
    clear_to_color(bmp, makecol(0, 0, 0));
  }
  void TearDown() override {
    destroy_bitmap(bmp);
    m.release_pictures();
    restore_pictures();
  }
};

// How much of colour b shows in a, drawn over black: 0 none, 1 all.
double share(int a, int b) { return double(getr(a) + getg(a) + getb(a)) / (getr(b) + getg(b) + getb(b)); }

TEST_F(ExitGlow, FiveFramesAfterTheCurrentOneAtRisingOpacity) {
  BITMAP* strip = datafile_bitmap(d_build_tiles, 12);
  ASSERT_EQ(m.win_last_frame, 5);
  m.win_frame = 4;
  m.draw_win(bmp);
  // Layer i shows frame (4 + 1 + i) mod 6 on its own pixel row; the current frame 4 is not shown.
  double last_share = 0;
  int f = 0;
  for (int i = 0; i < 5; i++) {
    f = (4 + 1 + i) % 6;
    double s = share(getpixel(bmp, 64 + 10, 96 + f), getpixel(strip, f * 32 + 10, f));
    EXPECT_GT(s, last_share + 0.1) << "layer " << i;
    last_share = s;
  }
  EXPECT_EQ(getpixel(bmp, 64 + 10, 96 + f), getpixel(strip, f * 32 + 10, f)) << "the farthest frame ahead is opaque";
  EXPECT_EQ(getpixel(bmp, 64 + 10, 96 + 4), makecol(0, 0, 0));
  EXPECT_EQ(getpixel(bmp, 64 + 10, 96 + 20), makecol(0, 0, 0));
}

TEST_F(ExitGlow, OneFrameStripShowsThatFrame) {
  DATAFILE& entry = d_build_tiles[12];
  void* kept = entry.dat;
  BITMAP* one = make_strip(1);
  entry.dat = one;
  m.initialize();
  EXPECT_EQ(m.win_last_frame, 0);
  for (int i = 0; i < 30; i++) m.animate_win();
  EXPECT_EQ(m.win_frame, 0);
  m.draw_win(bmp);
  EXPECT_EQ(getpixel(bmp, 64 + 3, 96 + 3), getpixel(one, 3, 3));
  EXPECT_EQ(getpixel(bmp, 64 + 3, 96 + 20), makecol(0, 0, 0));
  entry.dat = kept;
  destroy_bitmap(one);
}

}  // namespace
