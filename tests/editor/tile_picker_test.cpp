// tile_picker_test.cpp -- the paged palette and the tool buttons.
#include <gtest/gtest.h>

#include "editor/buffer.h"
#include "editor/datafiles.h"
#include "editor/tile_picker.h"
#include "tests/editor/editor_test_support.h"

namespace {

class TilePicker : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }
};

TEST_F(TilePicker, PagesStopAfterTheLastTile) {
  struct page_case {
    int tiles, pages;  // offered tiles, pages reachable with the right arrow
  };
  // The hidden last object counts as there: 59 tiles still allow a step onto an empty page.
  const page_case cases[] = {{61, 2}, {60, 2}, {59, 2}, {58, 1}, {121, 3}};
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.tiles);
    install_fake_datafiles(c.tiles);
    EXPECT_EQ(last_tile_position, c.tiles);
    // Five clicks are more than any case needs (121 tiles take two), so the surplus ones show that
    // paging stops at either end.
    for (int i = 0; i < 5; i++) click_button(r_arrow);
    // tile_page is the index of the page's first tile, not a page number: 121 tiles give three
    // pages, the last starting at 60 * 2 = 120.
    EXPECT_EQ(tile_page, 60 * (c.pages - 1));
    for (int i = 0; i < 5; i++) click_button(l_arrow);
    EXPECT_EQ(tile_page, 0);
  }
}

TEST_F(TilePicker, TheSecondPageShowsTheRemainingTiles) {
  install_fake_datafiles(61);
  click_button(r_arrow);
  clear_bitmap(buffer);
  show_tile_picker(buffer);
  EXPECT_EQ(getpixel(buffer, 16, 16), tile_colour(60));
  EXPECT_EQ(getpixel(buffer, 48, 16), 0) << "one tile on the second page";
  install_fake_datafiles(60);
  click_button(r_arrow);
  clear_bitmap(buffer);
  show_tile_picker(buffer);
  EXPECT_EQ(getpixel(buffer, 16, 16), 0) << "an empty page";
}

TEST_F(TilePicker, PaletteLayoutFourTilesARow) {
  clear_bitmap(buffer);
  show_tile_picker(buffer);
  // A tile's index is row * 4 + column, so cell (3, 14) holds 14 * 4 + 3 = 59, the last of the
  // page's 60. Adding 16 aims at the middle of a 32-pixel cell.
  EXPECT_EQ(getpixel(buffer, 3 * 32 + 16, 16), tile_colour(3));
  EXPECT_EQ(getpixel(buffer, 16, 32 + 16), tile_colour(4));
  EXPECT_EQ(getpixel(buffer, 3 * 32 + 16, 14 * 32 + 16), tile_colour(59));
}

TEST_F(TilePicker, AClickInThePaletteSelectsATile) {
  // A tool is on beforehand, so the click must also switch it off. It lands at (69, 101), column 2
  // and row 3, hence tile 3 * 4 + 2 = 14.
  special_tile_selected = 1;
  set_mouse(2 * 32 + 5, 3 * 32 + 5, 1);
  tick();
  EXPECT_EQ(special_tile_selected, 0);
  EXPECT_EQ(selected_tile, 14);
  install_fake_datafiles(10);
  set_mouse(2 * 32 + 5, 3 * 32 + 5, 1);
  tick();
  EXPECT_EQ(selected_tile, 0) << "no tile there";
}

TEST_F(TilePicker, ToolButtonsToggleTheirTool) {
  struct tool_case {
    ls_button* b;
    int x, tool;
  };
  // The buttons stand 50 pixels apart. The gap at 350 belongs to the teleport button, which steps
  // through three states instead of two and is tested apart.
  const tool_case tools[] = {{&b_blocked_tile, 0, 1},   {&b_blocked_still, 50, 5},  {&b_blocked_crouch, 100, 6},
                             {&b_blocked_up, 150, 7},   {&b_win_tile, 200, 3},      {&b_start_tile, 250, 2},
                             {&b_delete_tile, 300, 4},  {&b_build_up, 400, 10},     {&b_build_still, 450, 11},
                             {&b_build_crouch, 500, 12}, {&b_build_break, 550, 13}, {&b_tunnel_h, 600, 14},
                             {&b_tunnel_v, 650, 15}};
  for (const tool_case& t : tools) {
    SCOPED_TRACE(t.tool);
    EXPECT_EQ(t.b->pos_x, t.x);
    EXPECT_EQ(t.b->pos_y, 520);
    selected_tile = 9;
    click_button(*t.b);
    EXPECT_EQ(special_tile_selected, t.tool);
    click_button(*t.b);
    EXPECT_EQ(special_tile_selected, 0);
    EXPECT_EQ(selected_tile, 0) << "switching a tool off resets the tile";
  }
}

// -1 when the palette cell (column, row) carries the red highlight.
int highlighted(int column, int row) {
  // Redraws on each call, so the answer follows the current page and selection, and the former
  // contents of buffer are lost. The probe sits one pixel inside the cell's left edge, halfway
  // down.
  clear_bitmap(buffer);
  show_tile_picker(buffer);
  return getpixel(buffer, 32 * column + 1, 32 * row + 16) == makecol(255, 0, 0) ? -1 : 0;
}

TEST_F(TilePicker, TheHighlightFollowsTheSelectedTileAcrossPages) {
  install_fake_datafiles(121);
  set_mouse(2 * 32 + 5, 3 * 32 + 5, 1);  // tile 14
  tick();
  // The pointer now rests on tile 0 with no button down, and tile 14 must stay selected.
  set_mouse(0, 0, 0);
  tick();
  EXPECT_TRUE(highlighted(2, 3));
  click_button(r_arrow);
  EXPECT_FALSE(highlighted(2, 3)) << "tile 14 is not on the second page";
  set_mouse(1 * 32 + 5, 0 * 32 + 5, 1);  // tile 61
  tick();
  set_mouse(0, 0, 0);
  tick();
  EXPECT_EQ(selected_tile, 61);
  EXPECT_TRUE(highlighted(1, 0));
  click_button(l_arrow);
  // Tile 1 has the same cell on this page as tile 61 on the next, so the highlight must depend on
  // the page as well as the cell.
  EXPECT_FALSE(highlighted(1, 0)) << "tile 1 is not the one selected";
  EXPECT_FALSE(highlighted(2, 3));
  // Set without a click or a tick, so the highlight has to be worked out from selected_tile while
  // drawing. Tile 5 is row 1, column 1.
  selected_tile = 5;  // as a right-button pick of a wall sets it
  EXPECT_TRUE(highlighted(1, 1));
}

TEST_F(TilePicker, SwitchingAToolOffSelectsTheFirstTile) {
  set_mouse(2 * 32 + 5, 3 * 32 + 5, 1);
  tick();
  set_mouse(0, 0, 0);
  tick();
  click_button(b_build_up);
  EXPECT_FALSE(highlighted(2, 3)) << "no highlight while a tool is on";
  click_button(b_build_up);
  EXPECT_EQ(selected_tile, 0);
  EXPECT_TRUE(highlighted(0, 0));
}

TEST_F(TilePicker, TheTeleportLabelIsWholeOverTheNextButton) {
  special_tile_selected = TOOL_TELEPORT;
  teleport_delete = -1;
  clear_bitmap(buffer);
  show_tile_picker(buffer);
  int black = 0;  // the "l" of "Del" lies at x 398..405, over the Up Block button
  // The label starts at 382 with letters 8 pixels wide, so the third begins at 398. Counting from
  // 400 covers just the part over the next button, which must be drawn before the label.
  for (int y = 520; y < 528; y++)
    for (int x = 400; x < 406; x++) black += getpixel(buffer, x, y) == makecol(0, 0, 0);
  EXPECT_GT(black, 0);
}

TEST_F(TilePicker, TheTeleportButtonStepsThroughPlaceRemoveAndOff) {
  special_tile_selected = 5;
  click_button(b_teleport);
  EXPECT_EQ(special_tile_selected, 8);
  EXPECT_EQ(teleport_delete, 0);
  click_button(b_teleport);
  EXPECT_EQ(special_tile_selected, 8);
  EXPECT_EQ(teleport_delete, -1);
  click_button(b_teleport);
  EXPECT_EQ(special_tile_selected, 0);
  click_button(b_teleport);
  EXPECT_EQ(teleport_delete, 0) << "placing again";
}

// The label right of a tool button: which pixels of "On", "--", "Del" are black.
std::string label_at(int x) {
  BITMAP* probe = create_bitmap(18, 8);  // the next button covers the rest
  std::string text;
  for (const char* candidate : {"On", "--", "Del"}) {
    // The background must not be black, since only black against non-black is compared; ToolLabels
    // fills buffer with the same colour before it draws. If no candidate matches, text stays
    // empty.
    clear_to_color(probe, makecol(50, 60, 70));
    textout_ex(probe, font, candidate, 0, 0, makecol(0, 0, 0), -1);
    bool same = true;
    for (int y = 0; y < 8 && same; y++)
      for (int i = 0; i < 18 && same; i++)
        same = (getpixel(probe, i, y) == 0) == (getpixel(buffer, x + i, 520 + y) == 0);
    if (same) text = candidate;
  }
  destroy_bitmap(probe);
  return text;
}

TEST_F(TilePicker, ToolLabels) {
  auto draw = [] {
    clear_to_color(buffer, makecol(50, 60, 70));
    show_tile_picker(buffer);
  };
  draw();
  EXPECT_EQ(label_at(382), "--");
  special_tile_selected = 8;
  draw();
  EXPECT_EQ(label_at(382), "On");
  teleport_delete = -1;
  draw();
  EXPECT_EQ(label_at(382), "Del");
  special_tile_selected = 13;
  draw();
  EXPECT_EQ(label_at(582), "On");
  // teleport_delete is still -1 here, yet the label is back to "--" because the teleport tool is
  // no longer the selected one.
  EXPECT_EQ(label_at(382), "--");
}

TEST_F(TilePicker, ThePreviewShowsTheCurrentTool) {
  struct preview_case {
    int tool, colour;
  };
  // Tool 0 means no tool, so its preview is selected_tile, 7. The other rows must ignore that 7
  // and show their tool's own picture.
  const preview_case cases[] = {{0, tile_colour(7)},       {1, build_tile_colour(5)}, {2, data_colour(25)},
                                {3, data_colour(27)},      {4, data_colour(1)},       {10, build_tile_colour(9)},
                                {15, build_tile_colour(18)}};
  selected_tile = 7;
  for (const preview_case& c : cases) {
    SCOPED_TRACE(c.tool);
    special_tile_selected = c.tool;
    clear_bitmap(buffer);
    show_tile_picker(buffer);
    EXPECT_EQ(getpixel(buffer, 48, 496), c.colour);
  }
}

}  // namespace
