// buttons_test.cpp -- the control buttons below the field, clicked with the mouse.
#include <gtest/gtest.h>

#include "editor/buttons.h"
#include "editor/datafiles.h"
#include "editor/main_loop.h"
#include "editor/map.h"
#include "tests/editor/editor_test_support.h"

namespace {

// Clicks the editor's control buttons with a simulated mouse, then reads the shared state a click
// changes, mainly the_map and trans_layer_active. The fixture installs the fake data files before
// each test, so the number of backgrounds and the button pictures compared here come from those
// files. Most tests go through click_button; the one about holding a button drives set_mouse and
// tick itself, because it needs the button down over many ticks.
class ControlButtons : public ::testing::Test {
 protected:
  void SetUp() override { install_fake_datafiles(); }
};

TEST_F(ControlButtons, BackgroundsWrapAroundAtBothEnds) {
  // The wrap expected below lands on bg_dat_end, so the test stops here if the fake files give
  // another last background.
  ASSERT_EQ(bg_dat_end, fake_background_count - 2);
  click_button(b_bg_l);
  EXPECT_EQ(the_map.background, bg_dat_end);
  click_button(b_bg_r);
  EXPECT_EQ(the_map.background, 0);
  click_button(b_bg_r);
  EXPECT_EQ(the_map.background, 1);
}

struct velocity_case {
  const char* name;
  int x_before, y_before;
  ls_button* button;
  int x_after, y_after;
};

// A step past 8 or -8 leaves the value at the limit, and a click on one axis sets the other to 0:
// from x 5, y 8 the y-down button gives x 0, y 7.
TEST_F(ControlButtons, VelocitiesStopAtEightAndClearTheOther) {
  const velocity_case cases[] = {
      {"x up", 0, 3, &b_x_vel_r, 1, 0},   {"x up at 7", 7, 0, &b_x_vel_r, 8, 0},
      {"x up at 8", 8, 0, &b_x_vel_r, 8, 0}, {"x down at -7", -7, 0, &b_x_vel_l, -8, 0},
      {"x down at -8", -8, 0, &b_x_vel_l, -8, 0}, {"y up", 2, 0, &b_y_vel_r, 0, 1},
      {"y up at 8", 0, 8, &b_y_vel_r, 0, 8},  {"y down at -8", 0, -8, &b_y_vel_l, 0, -8},
      {"y down clears x", 5, 8, &b_y_vel_l, 0, 7},
  };
  for (const velocity_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both velocities are set anew for each case, so no case depends on the clicks before it.
    the_map.x_velocity = c.x_before;
    the_map.y_velocity = c.y_before;
    click_button(*c.button);
    EXPECT_EQ(the_map.x_velocity, c.x_after);
    EXPECT_EQ(the_map.y_velocity, c.y_after);
  }
}

TEST_F(ControlButtons, HoldingAButtonActsOnce) {
  // A tick with the button up comes first, so that the press after it counts as a new one; the
  // thirty ticks that follow must add nothing to its single step from 0 to 1.
  set_mouse(b_bg_r.pos_x + 8, b_bg_r.pos_y + 8, 0);
  tick();
  set_mouse(b_bg_r.pos_x + 8, b_bg_r.pos_y + 8, 1);
  for (int i = 0; i < 30; i++) tick();
  set_mouse(b_bg_r.pos_x + 8, b_bg_r.pos_y + 8, 0);
  tick();
  EXPECT_EQ(the_map.background, 1);
}

TEST_F(ControlButtons, LastLevelAndLayer) {
  // Another name is put in first, so that "end" can only have come from the click.
  copy_text(the_map.next_map, 256, "two.map");
  click_button(b_last_level);
  EXPECT_STREQ(the_map.next_map, "end");
  click_button(b_layer);
  EXPECT_EQ(trans_layer_active, -1);
  click_button(b_layer);
  EXPECT_EQ(trans_layer_active, 0);
}

TEST_F(ControlButtons, PlacesAndPictures) {
  struct place {
    const ls_button* b;
    int x, y, idle;
  };
  const place places[] = {{&b_save, 0, 568, 23},    {&b_load, 64, 568, 13},     {&b_name_level, 128, 568, 15},
                          {&b_next, 192, 568, 17},  {&b_level_set, 256, 568, 11}, {&b_last_level, 735, 568, 7},
                          {&b_layer, 160, 485, 9},  {&b_bg_l, 285, 485, 5},     {&b_bg_r, 317, 485, 21},
                          {&b_x_vel_l, 435, 485, 3}, {&b_x_vel_r, 467, 485, 19}, {&b_y_vel_l, 435, 501, 3},
                          {&b_y_vel_r, 467, 501, 19}};
  for (const place& p : places) {
    EXPECT_EQ(p.b->pos_x, p.x);
    EXPECT_EQ(p.b->pos_y, p.y);
    // A button's hover picture is the object right after its idle one: Save rests on 23 and hovers
    // on 24.
    EXPECT_EQ(p.b->idle_picture, d_data[p.idle].dat);
    EXPECT_EQ(p.b->hover_picture, d_data[p.idle + 1].dat);
  }
}

}  // namespace
