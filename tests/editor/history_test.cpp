// history_test.cpp -- undo and redo over every kind of change, strokes, the
// limit, the keys, and the unsaved-changes flag.
#include <gtest/gtest.h>

#include "editor/buttons.h"
#include "editor/check_mouse.h"
#include "editor/history.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "editor/save_load_map.h"
#include "editor/tile_picker.h"
#include "tests/editor/editor_test_support.h"

namespace {

// Drives the undo history mostly through the editor's own input and ticks, then compares the map,
// the step counts and the unsaved flag. A change written straight into the_map becomes a step when
// the next tick runs, unless a held button keeps the stroke open. One test runs a table of
// changes, each from a reset editor, and the others build their own sequences. The fixture
// installs new data files before each test and afterwards puts back teleport_wait_step, a global
// hook that the teleport case replaces.
class History : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }
  void TearDown() override { teleport_wait_step = saved_wait; }
  // Initialized when the fixture is constructed, before a test can replace the hook, so it holds
  // the editor's own function.
  void (*saved_wait)() = teleport_wait_step;
};

// A left-button click on field cell (c, r), released on the next tick.
void click_cell(int c, int r) {
  // Unlike click, there is no tick with the pointer hovering first, as the field acts on the press
  // itself. The second tick ends the stroke, and only then is the step recorded.
  set_mouse(field_x(c), field_y(r), 1);
  tick();
  set_mouse(field_x(c), field_y(r), 0);
  tick();
}

// Called through teleport_wait_step while a teleport is being placed. It answers with a right
// click on cell (9, 3), so the wait for a destination ends without a clock.
void choose_exit_cell() { set_mouse(field_x(9), field_y(3), 2); }

// Plain function pointers, so the lambdas in the table cannot capture and must work on globals.
// Whatever before sets up counts as loaded, because the history starts anew after it.
struct change_case {
  const char* name;
  void (*before)();  // the map as loaded, and the tool
  void (*change)();  // the change, made as the user makes it
};

// Each change must alter the level and add exactly one undo step, or the test that walks this
// table fails.
const change_case changes[] = {
    {"paint a tile", [] { selected_tile = 4; }, [] { click_cell(5, 5); }},
    {"paint the trans layer",
     [] {
       selected_tile = 4;
       trans_layer_active = -1;
     },
     [] { click_cell(5, 5); }},
    {"erase", [] { the_map.block_layer[5][5] = 2; special_tile_selected = TOOL_ERASE; }, [] { click_cell(5, 5); }},
    {"a special block", [] { special_tile_selected = TOOL_CRUMBLING_BLOCK; }, [] { click_cell(6, 2); }},
    {"move the start", [] { special_tile_selected = TOOL_START; }, [] { click_cell(3, 3); }},
    {"move the exit", [] { special_tile_selected = TOOL_EXIT; }, [] { click_cell(3, 4); }},
    {"place a teleport",
     [] {
       special_tile_selected = TOOL_TELEPORT;
       teleport_wait_step = choose_exit_cell;
     },
     [] {
       click_cell(2, 2);
       set_mouse(0, 0, 0);
       tick();
     }},
    {"remove a teleport",
     [] {
       the_map.teleports.push_back({2, 2, 7, 7});
       // The count is kept apart from the vector, so both are set. The entry's first pair is the
       // cell that the change clicks.
       the_map.teleport_count = 1;
       special_tile_selected = TOOL_TELEPORT;
       teleport_delete = -1;
     },
     [] { click_cell(2, 2); }},
    {"background", [] {}, [] { click_button(b_bg_r); }},
    {"x velocity", [] {}, [] { click_button(b_x_vel_l); }},
    {"y velocity", [] { the_map.x_velocity = 3; }, [] { click_button(b_y_vel_r); }},
    {"the name",
     [] {},
     [] {
       copy_text(the_map.map_name, sizeof the_map.map_name, "Renamed");  // as the name box leaves it
       tick();
     }},
    {"the next map", [] { copy_text(the_map.next_map, 256, "two.map"); }, [] { click_button(b_last_level); }},
    {"clear with R", [] { the_map.block_layer[8][8] = 3; }, [] { tap_key(KEY_R); }},
};

TEST_F(History, EveryKindOfChangeIsOneStepBackAndForth) {
  for (const change_case& c : changes) {
    SCOPED_TRACE(c.name);
    reset_editor_state();
    c.before();
    new_history();  // as if the map had just been loaded
    // A copy by value, so later edits to the_map leave it as it was.
    map before = the_map;
    c.change();
    map after = the_map;
    // Stops the test here, since undo and redo would prove nothing if both copies were equal.
    ASSERT_FALSE(same_level(before, after)) << "the change changed nothing";
    EXPECT_TRUE(map_changed());
    EXPECT_EQ(undo_steps(), 1);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(same_level(the_map, before));
    EXPECT_FALSE(map_changed()) << "back where it was loaded";
    EXPECT_TRUE(redo());
    EXPECT_TRUE(same_level(the_map, after));
    EXPECT_TRUE(map_changed());
    EXPECT_FALSE(redo());
  }
}

TEST_F(History, AStrokeIsOneStep) {
  selected_tile = 2;
  // Seven cells in row 4 are painted in one press. The layer is indexed by column first, so the
  // last of them is block_layer[9][4].
  for (int c = 3; c <= 9; c++) {
    set_mouse(field_x(c), field_y(4), 1);
    tick();
    EXPECT_EQ(undo_steps(), 0) << "no step while the button is held";
  }
  set_mouse(field_x(9), field_y(4), 0);
  tick();
  EXPECT_EQ(undo_steps(), 1);
  click_cell(12, 12);
  EXPECT_EQ(undo_steps(), 2);
  // Takes back only the separate click at (12, 12); the second undo clears the whole stroke.
  undo();
  EXPECT_EQ(the_map.block_layer[12][12], -1);
  EXPECT_EQ(the_map.block_layer[9][4], 2);
  undo();
  for (int c = 3; c <= 9; c++) EXPECT_EQ(the_map.block_layer[c][4], -1) << c;
}

TEST_F(History, KeepsTheLast100Steps) {
  for (int i = 1; i <= undo_limit + 1; i++) {
    // Gives each i its own cell, so every tick finds a real change: 1 goes to column 1 of row 0,
    // and 101 to column 1 of row 5. One change more than the limit pushes out the oldest step.
    the_map.block_layer[i % 20][i / 20] = i;
    tick();
  }
  EXPECT_EQ(undo_steps(), undo_limit);
  for (int i = 0; i < undo_limit; i++) ASSERT_TRUE(undo()) << i;
  EXPECT_FALSE(undo());
  EXPECT_EQ(the_map.block_layer[1][0], 1) << "the first change is past the limit and stays";
  EXPECT_EQ(the_map.block_layer[2][0], -1);
  EXPECT_GE(undo_limit, 100);
}

TEST_F(History, ANewChangeForgetsRedo) {
  click_button(b_bg_r);
  click_button(b_bg_r);
  undo();
  EXPECT_EQ(redo_steps(), 1);
  click_button(b_x_vel_r);
  EXPECT_EQ(redo_steps(), 0);
  EXPECT_FALSE(redo());
  // The two clicks reached 2 and undo went back to 1; the refused redo must leave it there.
  EXPECT_EQ(the_map.background, 1);
}

TEST_F(History, UndoKeepsTheFileName) {
  std::string dir = enter_temp_dir("undo-name");
  click_button(b_bg_r);
  ASSERT_TRUE(save_map_to("named.map"));
  // The state restored here dates from before the save, when the map had no such name, so undo
  // must leave file_name out.
  undo();
  EXPECT_EQ(the_map.background, 0);
  EXPECT_STREQ(the_map.file_name, "named.map");
  EXPECT_TRUE(map_changed()) << "the file holds background 1";
}

TEST_F(History, LoadingStartsANewHistory) {
  std::string dir = enter_temp_dir("new-history");
  click_button(b_bg_r);
  ASSERT_TRUE(save_map_to("one.map"));
  click_button(b_bg_r);
  // Leaves one step to undo and one to redo, so the load has both lists to empty.
  undo();
  ASSERT_TRUE(load_map_from("one.map"));
  EXPECT_EQ(undo_steps(), 0);
  EXPECT_EQ(redo_steps(), 0);
  EXPECT_FALSE(map_changed());
  EXPECT_FALSE(undo());
}

void hold_ctrl(int scancode, int shift) {
  // The modifiers go down before the tap and come up after its last tick, so no tick sees Z
  // without Control, which would hide the block layer.
  key[KEY_LCONTROL] = 1;
  key[KEY_LSHIFT] = static_cast<char>(shift);
  tap_key(scancode);
  key[KEY_LCONTROL] = key[KEY_LSHIFT] = 0;
}

TEST_F(History, CtrlZUndoesCtrlYAndCtrlShiftZRedo) {
  click_button(b_bg_r);
  click_button(b_bg_r);
  hold_ctrl(KEY_Z, 0);
  EXPECT_EQ(the_map.background, 1);
  hold_ctrl(KEY_Z, 0);
  EXPECT_EQ(the_map.background, 0);
  hold_ctrl(KEY_Y, 0);
  EXPECT_EQ(the_map.background, 1);
  hold_ctrl(KEY_Z, 1);
  EXPECT_EQ(the_map.background, 2);
  key[KEY_LCONTROL] = 1;
  key[KEY_Z] = 1;
  for (int i = 0; i < 5; i++) tick();
  EXPECT_EQ(the_map.background, 1) << "held, it undoes once";
  EXPECT_EQ(draw_block_layer, -1) << "Ctrl+Z does not hide the block layer";
  // Z stays down while Control comes up, so the next tick sees Z alone: the layer hides, and
  // nothing more is undone.
  key[KEY_LCONTROL] = 0;
  tick();
  EXPECT_EQ(draw_block_layer, 0) << "Z alone does";
  key[KEY_Z] = 0;
  tick();
  tap_key(KEY_Z);
  EXPECT_EQ(the_map.background, 1) << "Z alone undoes nothing";
}

TEST_F(History, TheUnsavedFlagFollowsSavesAndLoads) {
  std::string dir = enter_temp_dir("unsaved");
  EXPECT_FALSE(map_changed()) << "a new map";
  click_cell(4, 4);
  EXPECT_TRUE(map_changed());
  ASSERT_TRUE(save_map_to("a.map"));
  EXPECT_FALSE(map_changed());
  click_button(b_bg_r);
  EXPECT_TRUE(map_changed());
  undo();
  EXPECT_FALSE(map_changed()) << "undone back to what the file holds";
  click_button(b_bg_r);
  // The folder does not exist, so the save fails and the map must still be compared with the
  // earlier a.map.
  EXPECT_FALSE(save_map_to("no such folder/a.map"));
  EXPECT_TRUE(map_changed()) << "a failed save saves nothing";
  ASSERT_TRUE(load_map_from("a.map"));
  EXPECT_FALSE(map_changed());
  set_mouse(field_x(4), field_y(4), 2);  // a pick changes no map
  tick();
  set_mouse(0, 0, 0);
  tick();
  tap_key(KEY_G);
  tap_key(KEY_L);
  EXPECT_FALSE(map_changed()) << "view settings and picks are not changes";
}

}  // namespace
