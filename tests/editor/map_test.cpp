// map_test.cpp -- the editor's map: construction, flush and drawing the field.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/buffer.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "tests/editor/editor_test_support.h"

namespace {

// SetUp installs the fake datafiles, then a test edits the shared the_map, draws and reads single
// pixels back. There is no TearDown, so changes to the_map or to the layer switches are not put
// back here; each test counts on SetUp for its starting state.
class EditorMap : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }

  // The field as the frame paints it: cleared to its colour, then the map.
  void draw_field() {
    clear_to_color(field_buffer, makecol(255, 100, 100));
    the_map.draw(field_buffer);
  }
  int field_pixel(int x, int y) { return getpixel(field_buffer, x, y); }
};

// Shared by the constructor test and the flush test. It leaves out next_map and file_name because
// flush keeps those two, so each caller checks them itself.
void expect_constructed_state(const map& m) {
  for (int x = 0; x < 20; x++)
    for (int y = 0; y < 15; y++) {
      // ASSERT stops at the first wrong cell instead of reporting up to 600 of them. It returns
      // from this helper only; the calling test goes on to its next line.
      ASSERT_EQ(m.block_layer[x][y], -1);
      ASSERT_EQ(m.trans_layer[x][y], -1);
    }
  EXPECT_EQ(m.start_x, 0);
  EXPECT_EQ(m.start_y, 0);
  EXPECT_EQ(m.exit_x, 19);
  EXPECT_EQ(m.exit_y, 14);
  EXPECT_EQ(m.background, 0);
  EXPECT_EQ(m.x_velocity, 0);
  EXPECT_EQ(m.y_velocity, 0);
  EXPECT_EQ(m.teleport_count, 0);
  EXPECT_TRUE(m.teleports.empty());
  EXPECT_STREQ(m.map_name, "Enter Map Name");
}

TEST_F(EditorMap, ConstructedState) {
  map m;
  expect_constructed_state(m);
  EXPECT_STREQ(m.next_map, "end");
  EXPECT_STREQ(m.file_name, "");
}

TEST_F(EditorMap, FlushEmptiesTheLevelButKeepsTheFileNames) {
  map m;
  m.block_layer[3][4] = 7;
  m.trans_layer[5][6] = 2;
  m.start_x = 4;
  m.exit_y = 2;
  m.background = 3;
  m.x_velocity = -5;
  m.y_velocity = 2;
  // The list and teleport_count are separate fields, so a test that adds a teleport by hand sets
  // both.
  m.teleports.push_back({1, 1, 2, 2});
  m.teleport_count = 1;
  std::strcpy(m.map_name, "Cave");
  std::strcpy(m.file_name, "cave.map");
  std::strcpy(m.next_map, "lake.map");
  m.flush();
  expect_constructed_state(m);
  EXPECT_STREQ(m.file_name, "cave.map");
  EXPECT_STREQ(m.next_map, "lake.map");
}

TEST_F(EditorMap, TheConstructedMapDrawsAnEmptyFieldWithItsMarkers) {
  draw_field();
  EXPECT_EQ(field_pixel(16, 16), data_colour(25)) << "start marker at (0, 0)";
  // The exit at cell (19, 14) has its corner at 19 * 32 = 608 and 14 * 32 = 448; adding 16 samples
  // the middle of the 32-pixel cell.
  EXPECT_EQ(field_pixel(608 + 16, 448 + 16), data_colour(27)) << "exit marker at (608, 448)";
  EXPECT_EQ(field_pixel(320, 240), makecol(255, 100, 100)) << "no background with stars chosen";
}

TEST_F(EditorMap, BackgroundTilesAndSpecialBlocks) {
  the_map.background = 2;
  the_map.trans_layer[2][1] = 5;
  the_map.block_layer[3][1] = 9;
  the_map.trans_layer[4][1] = 6;
  the_map.block_layer[4][1] = 7;  // the block tile is drawn over the trans tile
  // Entry i is the build tile expected for block code -2 - i. Column 3, for example, holds -5 and
  // must show build tile 5 at pixel (3 * 32 + 20, 5 * 32 + 20) = (116, 180).
  const int specials[] = {9, 6, 2, 5, 14, 13, 15, 0, 17, 18};
  for (int i = 0; i < 10; i++) the_map.block_layer[i][5] = -2 - i;
  draw_field();
  // Pixel (320, 240) lies in cell (10, 7), which holds no tile, so the background shows through.
  EXPECT_EQ(field_pixel(320, 240), background_colour(2));
  EXPECT_EQ(field_pixel(2 * 32 + 20, 32 + 20), tile_colour(5));
  EXPECT_EQ(field_pixel(3 * 32 + 20, 32 + 20), tile_colour(9));
  EXPECT_EQ(field_pixel(4 * 32 + 20, 32 + 20), tile_colour(7));
  for (int i = 0; i < 10; i++) {
    SCOPED_TRACE(-2 - i);
    EXPECT_EQ(field_pixel(i * 32 + 20, 5 * 32 + 20), build_tile_colour(specials[i]));
  }
}

TEST_F(EditorMap, HiddenLayersAreNotDrawn) {
  the_map.trans_layer[2][1] = 5;
  the_map.block_layer[3][1] = 9;
  draw_block_layer = 0;
  draw_field();
  EXPECT_EQ(field_pixel(3 * 32 + 20, 32 + 20), makecol(255, 100, 100));
  EXPECT_EQ(field_pixel(2 * 32 + 20, 32 + 20), tile_colour(5));
  // The block layer goes back on before the trans layer is hidden, so each picture lacks just one
  // layer and must still show the other.
  draw_block_layer = -1;
  draw_trans_layer = 0;
  draw_field();
  EXPECT_EQ(field_pixel(2 * 32 + 20, 32 + 20), makecol(255, 100, 100));
  EXPECT_EQ(field_pixel(3 * 32 + 20, 32 + 20), tile_colour(9));
}

// True when any pixel of the 8 x 8 corner of cell (c, r) is white text.
bool labelled(int c, int r) {
  // The scan covers 16 x 8 pixels from the cell's top left corner: for cell (2, 1) that is x 64 to
  // 79 and y 32 to 39.
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++)
      if (getpixel(field_buffer, 32 * c + x, 32 * r + y) == makecol(255, 255, 255)) return true;
  return false;
}

TEST_F(EditorMap, LayerLabelsOnPlainTilesOnly) {
  the_map.trans_layer[2][1] = 5;
  the_map.block_layer[3][1] = 9;
  the_map.block_layer[4][1] = -5;
  draw_field();
  // Drawn first with the indicator at its starting value, which shows that the white pixels found
  // later come from the labels and not from the tile.
  EXPECT_FALSE(labelled(2, 1));
  draw_blocked_indicator = -1;
  draw_field();
  EXPECT_TRUE(labelled(2, 1));
  EXPECT_TRUE(labelled(3, 1));
  EXPECT_FALSE(labelled(4, 1)) << "special blocks carry no label";
  EXPECT_FALSE(labelled(5, 1));
}

TEST_F(EditorMap, TeleportsAreNumberedUprightAtTheEntranceAndFlippedAtTheExit) {
  the_map.teleports.push_back({2, 3, 6, 7});
  the_map.teleports.push_back({8, 3, 9, 9});
  the_map.teleport_count = 2;
  draw_field();
  // Both cells are sampled 12 and 28 pixels below their top edge. The entrance has the top colour
  // at 12 and the bottom colour at 28; the exit must have them the other way round.
  EXPECT_EQ(field_pixel(2 * 32 + 20, 3 * 32 + 4 + 8), teleport_top_colour());
  EXPECT_EQ(field_pixel(2 * 32 + 20, 3 * 32 + 28), teleport_bottom_colour());
  EXPECT_EQ(field_pixel(6 * 32 + 20, 7 * 32 + 12), teleport_bottom_colour());
  EXPECT_EQ(field_pixel(6 * 32 + 20, 7 * 32 + 28), teleport_top_colour());
  EXPECT_TRUE(labelled(2, 3));
  EXPECT_TRUE(labelled(9, 9));
}

TEST_F(EditorMap, CodesBeyondTheTilesDrawNothing) {
  // These codes lie outside both ranges that draw: past the last usable tile, or below the special
  // blocks, which end at -11 in the test above.
  the_map.block_layer[1][1] = fake_tile_count;  // the hidden last object
  the_map.block_layer[2][1] = 5000;
  the_map.block_layer[3][1] = -40;
  the_map.trans_layer[4][1] = 5000;
  draw_field();
  for (int c = 1; c <= 4; c++) EXPECT_EQ(field_pixel(32 * c + 20, 32 + 20), makecol(255, 100, 100));
}

TEST_F(EditorMap, ToLevelAndBackKeepsEverything) {
  the_map.block_layer[1][2] = -7;
  // Cell (19, 14) is the last one of the grid, so a conversion that stops a row or column early
  // fails here.
  the_map.trans_layer[19][14] = 3;
  the_map.teleports.push_back({1, 1, 5, 5});
  the_map.teleport_count = 1;
  std::strcpy(the_map.map_name, "Twenty-nine characters long!!");
  map copy;
  copy.from_level(the_map.to_level());
  EXPECT_EQ(std::memcmp(copy.block_layer, the_map.block_layer, sizeof copy.block_layer), 0);
  EXPECT_EQ(std::memcmp(copy.trans_layer, the_map.trans_layer, sizeof copy.trans_layer), 0);
  EXPECT_STREQ(copy.map_name, the_map.map_name);
  ASSERT_EQ(copy.teleports.size(), 1u);
  EXPECT_EQ(copy.teleports[0].out_x, 5);
  EXPECT_EQ(copy.teleport_count, 1);
}

}  // namespace
