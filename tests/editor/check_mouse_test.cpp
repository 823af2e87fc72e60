// check_mouse_test.cpp -- editing the field: painting, picking, start and exit, teleports.
#include <gtest/gtest.h>

#include "editor/check_mouse.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/tile_picker.h"
#include "editor/timer.h"
#include "tests/editor/editor_test_support.h"

namespace {

// Edits the field through simulated mouse input: a test sets the tool, tile and active layer in
// the editor's globals, moves the mouse, runs tick and reads the_map. Painting keeps the left
// button down, so consecutive paint calls belong to one stroke until a tick sees the button up.
// Placing a teleport waits inside tick for a destination, and the tests replace the
// teleport_wait_step hook to play the user during that wait. Layers are told apart by
// trans_layer_active, 0 for the block layer and -1 for the trans layer, and an empty cell holds
// -1.
class FieldEditing : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }
  void TearDown() override { teleport_wait_step = saved_wait; }

  // Taken when the fixture is built, before a test body can replace the hook. GoogleTest builds a
  // new fixture for each test, so TearDown puts back what was there before that test.
  void (*saved_wait)() = teleport_wait_step;

  static void paint(int c, int r) {
    set_mouse(field_x(c), field_y(r), 1);
    tick();
  }
  // The release is set without a tick of its own, so the editor can see it no sooner than the next
  // tick the test runs.
  static void right_click(int c, int r) {
    set_mouse(field_x(c), field_y(r), 2);
    tick();
    set_mouse(field_x(c), field_y(r), 0);
  }
};

// The field takes x from 161 to 799 and y up to 479. A press at x 160 must leave cell (0, 0)
// empty.
TEST_F(FieldEditing, TheFieldStartsRightOfColumn160) {
  EXPECT_FALSE(pointer_over_field(160, 10));
  EXPECT_TRUE(pointer_over_field(161, 10));
  EXPECT_TRUE(pointer_over_field(799, 479));
  EXPECT_FALSE(pointer_over_field(500, 480));
  selected_tile = 3;
  set_mouse(160, 10, 1);
  tick();
  EXPECT_EQ(the_map.block_layer[0][0], -1);
}

TEST_F(FieldEditing, DraggingPaintsEveryCellCrossed) {
  selected_tile = 3;
  for (int c = 2; c <= 9; c++) paint(c, 4);
  for (int c = 2; c <= 9; c++) EXPECT_EQ(the_map.block_layer[c][4], 3);
  EXPECT_EQ(the_map.trans_layer[5][4], -1);
}

// The pointer is read once a tick: a quick drag jumps several cells between
// two samples, and every cell on the line between them is painted.
TEST_F(FieldEditing, AFastDragPaintsTheWholeLineBetweenTwoSamples) {
  selected_tile = 3;
  paint(2, 4);
  paint(9, 7);
  paint(9, 1);
  int painted = 0;
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++) painted += the_map.block_layer[c][r] == 3;
  // The first line covers columns 2 to 9, which is 8 cells; the second adds rows 6 to 1, which is
  // 6. The corner (9, 7) belongs to both and counts once.
  EXPECT_EQ(painted, 8 + 6) << "one cell a column from (2, 4) to (9, 7), one a row up to (9, 1)";
  for (int c = 2; c <= 9; c++) {
    // Adding 3 before dividing by 7 rounds to the nearest row. For column 4 the line lies at 4 +
    // 6/7, and (6 + 3) / 7 = 1 gives row 5.
    int r = 4 + (3 * (c - 2) + 3) / 7;  // the line's row in this column, rounded
    EXPECT_EQ(the_map.block_layer[c][r], 3) << "column " << c;
  }
  for (int r = 1; r <= 7; r++) EXPECT_EQ(the_map.block_layer[9][r], 3) << "row " << r;
  // A new stroke starts where the button goes down again, not at the last one's end.
  set_mouse(field_x(15), field_y(12), 0);
  tick();
  paint(15, 12);
  EXPECT_EQ(the_map.block_layer[12][9], -1);
  // The start moves to the cell under the pointer only.
  special_tile_selected = TOOL_START;
  paint(3, 10);
  paint(8, 10);
  EXPECT_EQ(the_map.start_x, 8);
  EXPECT_EQ(the_map.block_layer[5][10], -1);
}

// The start is at (0, 0) and the exit at (19, 14) when the test begins. Neither a plain tile nor a
// special block may stay in the block layer there, while the trans layer accepts a tile.
TEST_F(FieldEditing, StartAndExitCellsNeverKeepABlock) {
  selected_tile = 3;
  paint(0, 0);
  paint(19, 14);
  EXPECT_EQ(the_map.block_layer[0][0], -1);
  EXPECT_EQ(the_map.block_layer[19][14], -1);
  special_tile_selected = TOOL_UP_BLOCK;
  paint(0, 0);
  EXPECT_EQ(the_map.block_layer[0][0], -1);
  trans_layer_active = -1;
  special_tile_selected = TOOL_TILE;
  paint(0, 0);
  EXPECT_EQ(the_map.trans_layer[0][0], 3) << "the trans layer may hold a tile there";
}

TEST_F(FieldEditing, SpecialBlocksGoIntoTheBlockLayerWhicheverLayerIsActive) {
  trans_layer_active = -1;
  // The two arrays run in parallel: tool 1 writes -5, tool 10 writes -2. The codes start below -1,
  // which already means an empty cell.
  const int tools[] = {1, 5, 6, 7, 10, 11, 12, 13, 14, 15};
  const int codes[] = {-5, -6, -7, -8, -2, -3, -4, -9, -10, -11};
  for (int i = 0; i < 10; i++) {
    special_tile_selected = tools[i];
    paint(i + 2, 3);
    EXPECT_EQ(the_map.block_layer[i + 2][3], codes[i]);
    EXPECT_EQ(the_map.trans_layer[i + 2][3], -1);
  }
}

TEST_F(FieldEditing, EraseEmptiesOnlyTheActiveLayer) {
  the_map.block_layer[5][5] = 2;
  the_map.trans_layer[5][5] = 4;
  special_tile_selected = TOOL_ERASE;
  trans_layer_active = -1;
  paint(5, 5);
  EXPECT_EQ(the_map.trans_layer[5][5], -1);
  EXPECT_EQ(the_map.block_layer[5][5], 2);
  trans_layer_active = 0;
  // The button is still down and the pointer has not moved since the last paint, yet the tick must
  // act again, now on the other layer.
  paint(5, 5);
  EXPECT_EQ(the_map.block_layer[5][5], -1);
}

TEST_F(FieldEditing, StartAndExitMoveOnlyOntoEmptyCells) {
  the_map.block_layer[6][6] = 1;
  special_tile_selected = TOOL_START;
  paint(6, 6);
  EXPECT_EQ(the_map.start_x, 0);
  paint(7, 6);
  EXPECT_EQ(the_map.start_x, 7);
  EXPECT_EQ(the_map.start_y, 6);
  special_tile_selected = TOOL_EXIT;
  paint(6, 6);
  EXPECT_EQ(the_map.exit_x, 19);
  paint(8, 2);
  EXPECT_EQ(the_map.exit_x, 8);
  EXPECT_EQ(the_map.exit_y, 2);
}

struct pick_case {
  const char* name;
  int block, trans, layer_trans;  // the cell (5, 5) and the active layer
  int tool, tile;                 // expected tool, and selected_tile (-99: unchanged)
};

// A special block is picked whichever layer is active: code -9 gives tool 13 even with the trans
// layer active and tile 4 in it. Otherwise the active layer decides: wall 6 over trans tile 2
// picks 6 or 2, and an empty active layer gives tool 4 and leaves the tile alone.
TEST_F(FieldEditing, RightButtonPickRules) {
  const pick_case cases[] = {
      {"all restriction", -5, -1, 0, 1, -99},      {"standing restriction", -6, -1, 0, 5, -99},
      {"down restriction", -7, -1, 0, 6, -99},     {"up restriction", -8, -1, 0, 7, -99},
      {"up block", -2, -1, 0, 10, -99},            {"standing block", -3, -1, 0, 11, -99},
      {"down block", -4, -1, 0, 12, -99},          {"crumbling", -9, 4, -1, 13, -99},
      {"empty, block layer", -1, 4, 0, 4, -99},    {"horizontal tunnel", -10, -1, 0, 14, -99},
      {"vertical tunnel", -11, -1, -1, 15, -99},   {"wall, block layer", 6, 2, 0, 0, 6},
      {"wall, trans layer", 6, 2, -1, 0, 2},       {"empty, trans layer with tile", -1, 3, -1, 0, 3},
      {"empty, trans layer empty", -1, -1, -1, 4, -99}, {"wall, trans layer empty", 6, -1, -1, 4, -99},
  };
  for (const pick_case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects tool 8 or tile 41, so a pick that did nothing cannot pass for a right one.
    special_tile_selected = 8;
    selected_tile = 41;
    the_map.block_layer[5][5] = c.block;
    the_map.trans_layer[5][5] = c.trans;
    trans_layer_active = c.layer_trans;
    right_click(5, 5);
    EXPECT_EQ(special_tile_selected, c.tool);
    EXPECT_EQ(selected_tile, c.tile == -99 ? 41 : c.tile);
  }
}

TEST_F(FieldEditing, PickingStartAndExitCells) {
  trans_layer_active = -1;
  // By the ordinary rule this tile would be picked, as the trans layer is active; the start cell
  // has to take precedence over it.
  the_map.trans_layer[0][0] = 3;
  right_click(0, 0);
  EXPECT_EQ(special_tile_selected, TOOL_START);
  right_click(19, 14);
  EXPECT_EQ(special_tile_selected, TOOL_EXIT);
}

TEST_F(FieldEditing, APickNeverMovesThePage) {
  tile_page = 60;
  the_map.block_layer[5][5] = 9;
  right_click(5, 5);
  EXPECT_EQ(selected_tile, 9);
  EXPECT_EQ(tile_page, 60);
}

// The destination wait: the user moves about, right-clicks off the field
// (ignored), then right-clicks field cell (12, 9).
int wait_steps = 0;
// Each call is one step of the wait. The first leaves the mouse as it was, the next two press the
// right button where it must not count, and the fourth gives a valid destination. A test has to
// set wait_steps to 0 beforehand, since the script acts on exact step numbers.
void scripted_wait() {
  wait_steps++;
  speed_counter = 0;
  if (wait_steps == 2) set_mouse(100, 300, 2);   // over the palette
  if (wait_steps == 3) set_mouse(field_x(3), 500, 2);  // below the field
  if (wait_steps == 4) set_mouse(field_x(12), field_y(9), 2);
}

TEST_F(FieldEditing, PlacingATeleportWaitsForARightClickOverTheField) {
  teleport_wait_step = scripted_wait;
  wait_steps = 0;
  special_tile_selected = TOOL_TELEPORT;
  speed_counter = 30;
  // The whole wait runs inside this call, so the teleport is complete when it returns. Four steps
  // show that both presses off the field were passed over.
  paint(4, 6);
  ASSERT_EQ(the_map.teleports.size(), 1u);
  EXPECT_EQ(wait_steps, 4);
  const teleport& t = the_map.teleports[0];
  EXPECT_EQ(t.in_x, 4);
  EXPECT_EQ(t.in_y, 6);
  EXPECT_EQ(t.out_x, 12);
  EXPECT_EQ(t.out_y, 9);
  EXPECT_EQ(the_map.teleport_count, 1);
  EXPECT_EQ(speed_counter, 0);
  EXPECT_EQ(special_tile_selected, TOOL_TELEPORT) << "the right click that chose the exit picks nothing";
  // The press that chose the destination must not also act as a pick, however long it is held; a
  // tick with the button up has to come before a right click picks again.
  for (int i = 0; i < 3; i++) tick();  // the right button still held
  EXPECT_EQ(special_tile_selected, TOOL_TELEPORT);
  set_mouse(field_x(12), field_y(9), 0);
  tick();
  right_click(12, 9);
  EXPECT_EQ(special_tile_selected, TOOL_ERASE) << "a right click of its own picks again";
}

// The user presses Escape while the editor waits for the destination.
void escape_while_waiting() {
  wait_steps++;
  set_mouse(field_x(9), field_y(9), 0);
  // The key stays down after the wait has ended, until the test clears it, so that the ticks after
  // the cancel can be checked with Escape still held.
  key[KEY_ESC] = 1;
}

TEST_F(FieldEditing, EscapeGivesUpATeleportWithoutADestination) {
  teleport_wait_step = escape_while_waiting;
  wait_steps = 0;
  // An older teleport is there so that giving up can be seen to remove the unfinished one and
  // leave this one and the count alone.
  the_map.teleports.push_back({1, 1, 2, 2});
  the_map.teleport_count = 1;
  special_tile_selected = TOOL_TELEPORT;
  paint(4, 6);
  EXPECT_EQ(wait_steps, 1);
  ASSERT_EQ(the_map.teleports.size(), 1u) << "only the teleport that was there";
  EXPECT_EQ(the_map.teleports[0].in_x, 1);
  EXPECT_EQ(the_map.teleport_count, 1);
  EXPECT_EQ(special_tile_selected, TOOL_TELEPORT);
  set_mouse(0, 0, 0);
  tick();
  EXPECT_EQ(confirm, 0) << "the Escape that cancelled does not ask to quit";
  key[KEY_ESC] = 0;
  tick();
  EXPECT_EQ(confirm, 0);
}

TEST_F(FieldEditing, TheTeleportToolPlacesOneAfterAnother) {
  teleport_wait_step = scripted_wait;
  special_tile_selected = TOOL_TELEPORT;
  for (int i = 0; i < 2; i++) {
    // Without this reset the second wait would start past step 4, and the script would never offer
    // it a destination.
    wait_steps = 0;
    paint(4 + i, 6);
    // The right button is still down from the wait; this tick lets the editor see it released
    // before the next teleport is placed.
    set_mouse(0, 0, 0);
    tick();
  }
  EXPECT_EQ(the_map.teleports.size(), 2u);
  EXPECT_EQ(special_tile_selected, TOOL_TELEPORT);
}

void wait_shows_exit_at_origin() {
  wait_steps++;
  EXPECT_EQ(the_map.teleports.back().out_x, 0);
  EXPECT_EQ(the_map.teleports.back().out_y, 0);
  // The unfinished teleport is already last in the list but not yet counted: with one entry,
  // teleport_count is still 0.
  EXPECT_EQ(the_map.teleport_count, static_cast<int>(the_map.teleports.size()) - 1);
  set_mouse(field_x(7), field_y(7), 2);
}

TEST_F(FieldEditing, WhileWaitingTheNewTeleportExitsAtTheOrigin) {
  teleport_wait_step = wait_shows_exit_at_origin;
  wait_steps = 0;
  special_tile_selected = TOOL_TELEPORT;
  paint(4, 6);
  EXPECT_EQ(wait_steps, 1);
}

void no_wait_expected() {
  ADD_FAILURE() << "waited for a destination";
  // A destination is given even though the test has failed by now, so that an unexpected wait ends
  // and the failure is reported instead of the test hanging.
  set_mouse(field_x(7), field_y(7), 2);
}

TEST_F(FieldEditing, NoTeleportOnABlockOrAnExistingEntrance) {
  teleport_wait_step = no_wait_expected;
  special_tile_selected = TOOL_TELEPORT;
  the_map.block_layer[4][6] = 2;
  paint(4, 6);
  the_map.teleports.push_back({5, 6, 9, 9});
  the_map.teleport_count = 1;
  paint(5, 6);
  EXPECT_EQ(the_map.teleports.size(), 1u);
}

TEST_F(FieldEditing, RemovingTakesTheFirstTeleportWithThatEntrance) {
  the_map.teleports = {{3, 3, 8, 8}, {4, 4, 9, 9}, {4, 4, 10, 10}};
  the_map.teleport_count = 3;
  special_tile_selected = TOOL_TELEPORT;
  // At -1 the teleport tool removes instead of placing. It looks at entrances: (8, 8) is merely an
  // exit, while (4, 4) is the entrance of two teleports. The one leading to (9, 9) goes and the
  // one to (10, 10) moves up to index 1.
  teleport_delete = -1;
  paint(8, 8);
  EXPECT_EQ(the_map.teleports.size(), 3u) << "an exit cell removes nothing";
  paint(4, 4);
  ASSERT_EQ(the_map.teleports.size(), 2u);
  EXPECT_EQ(the_map.teleports[1].out_x, 10);
  EXPECT_EQ(the_map.teleport_count, 2);
}

TEST_F(FieldEditing, ConfirmationStopsEditing) {
  // With the confirmation open, a press over the field must not reach the map.
  confirm = -1;
  selected_tile = 3;
  paint(5, 5);
  EXPECT_EQ(the_map.block_layer[5][5], -1);
}

}  // namespace
