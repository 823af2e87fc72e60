// ls_button_test.cpp -- the picture button: states, clicks on release, masks, bounds.
#include <gtest/gtest.h>

#include "editor/ls_button.h"
#include "tests/editor/editor_test_support.h"

namespace {

// A 32 x 32 button at (100, 100) over pictures of one colour.
class LsButton : public ::testing::Test {
 protected:
  // Made in SetUp and destroyed in TearDown for each test. The button gets this one bitmap for all
  // three states, which is enough where only state numbers are compared.
  BITMAP* picture = nullptr;
  ls_button b;

  void SetUp() override {
    headless_editor();
    picture = create_bitmap(32, 32);
    clear_to_color(picture, makecol(0, 0, 200));
    b.initialize(picture, picture, picture, nullptr, nullptr, nullptr, 0, 0);
    b.set_coords(100, 100);
    // The mouse globals outlive a test, so the pointer is moved off the button before the first
    // poll.
    set_mouse(0, 0, 0);
  }
  void TearDown() override { destroy_bitmap(picture); }

  // One tick as the editor runs it: poll, then ask for a click.
  int step(int x, int y, int buttons) {
    set_mouse(x, y, buttons);
    b.poll();
    return b.is_clicked();
  }

  // Runs a path of pointer steps and counts the clicks.
  int clicks(std::initializer_list<std::array<int, 3>> path) {
    int n = 0;
    for (const auto& s : path)
      if (step(s[0], s[1], s[2])) n++;
    return n;
  }
};

// These are the values before any poll: state 2 is idle, and the bounds of 32 come from the
// picture's size. Flags use -1 for yes.
TEST_F(LsButton, InitializeTakesTheIdlePictureAsBounds) {
  EXPECT_EQ(b.state, 2);
  EXPECT_EQ(b.click_state, 3);
  EXPECT_EQ(b.bound_right, 32);
  EXPECT_EQ(b.bound_bottom, 32);
  EXPECT_EQ(b.masking_color, makecol(255, 0, 255));
  EXPECT_EQ(b.active, -1);
}

TEST_F(LsButton, TheHitRectangleIsStrictOnAllFourSides) {
  struct point {
    int x, y, inside;
  };
  // With the button at 100 and 32 wide, 101 to 131 is inside while 100 and 132 are not. The first
  // row of points varies x, the second y.
  const point points[] = {{100, 116, 0}, {101, 116, -1}, {131, 116, -1}, {132, 116, 0},
                          {116, 100, 0}, {116, 101, -1}, {116, 131, -1}, {116, 132, 0}};
  for (const point& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    set_mouse(p.x, p.y, 0);
    EXPECT_EQ(b.under_pointer(), p.inside);
  }
}

// State 0 is hovered, 1 pressed and 2 idle. Leaving the button makes it idle even while the mouse
// button stays down.
TEST_F(LsButton, StatesFollowThePointer) {
  step(116, 116, 0);
  EXPECT_EQ(b.state, 0);
  step(116, 116, 1);
  EXPECT_EQ(b.state, 1);
  step(10, 10, 1);
  EXPECT_EQ(b.state, 2);
}

struct click_case {
  const char* name;
  // The list does not own its elements. They live as long as the cases array in the test below, so
  // a click_case must not be copied out of that scope.
  std::initializer_list<std::array<int, 3>> path;
  int clicks;
};

// A click needs a press that begins over the button, after a tick there with nothing pressed, and
// a release over it. Leaving and coming back in between does not cancel the press.
TEST_F(LsButton, ClicksFireOnReleaseOverTheButtonOnly) {
  const click_case cases[] = {
      {"enter, press, release", {{116, 116, 0}, {116, 116, 1}, {116, 116, 0}}, 1},
      {"press outside, drag in, release", {{10, 10, 0}, {10, 10, 1}, {116, 116, 1}, {116, 116, 0}}, 0},
      {"press inside, leave, come back, release",
       {{116, 116, 0}, {116, 116, 1}, {10, 10, 1}, {116, 116, 1}, {116, 116, 0}},
       1},
      {"press inside, release outside", {{116, 116, 0}, {116, 116, 1}, {10, 10, 1}, {10, 10, 0}}, 0},
      {"held for many ticks clicks once", {{116, 116, 0}, {116, 116, 1}, {116, 116, 1}, {116, 116, 1}, {116, 116, 0}}, 1},
      {"two presses, two clicks", {{116, 116, 0}, {116, 116, 1}, {116, 116, 0}, {116, 116, 1}, {116, 116, 0}}, 2},
      {"arrives already pressed", {{116, 116, 1}, {116, 116, 0}}, 0},
  };
  for (const click_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts state and click_state back to their starting values, so a press left over from the
    // previous path cannot count in this one.
    b.initialize(picture, picture, picture, nullptr, nullptr, nullptr, 0, 0);
    b.set_coords(100, 100);
    EXPECT_EQ(clicks(c.path), c.clicks);
  }
}

TEST_F(LsButton, RepeatWhileHeldClicksOnEveryTickHeld) {
  b.repeat_while_held = 1;
  // One tick of hovering and three held give three clicks, with no release needed.
  EXPECT_EQ(clicks({{116, 116, 0}, {116, 116, 1}, {116, 116, 1}, {116, 116, 1}}), 3);
}

TEST_F(LsButton, InactiveButtonsNeitherFollowNorClick) {
  b.set_active(0);
  EXPECT_EQ(clicks({{116, 116, 0}, {116, 116, 1}, {116, 116, 0}}), 0);
  // The path ends with the pointer over the button, yet the state is still idle.
  EXPECT_EQ(b.state, 2);
}

TEST_F(LsButton, MaskPixels) {
  // Left half white (outside for the state), a pink pixel (no click), the rest button.
  rectfill(picture, 0, 0, 15, 31, makecol(255, 255, 255));
  putpixel(picture, 20, 20, makecol(255, 0, 255));
  // The seventh argument turns mask mode on; the other tests start with it off.
  b.initialize(picture, picture, picture, nullptr, nullptr, nullptr, 1, 0);
  b.set_coords(100, 100);
  // Screen x 105 is picture column 5, in the white half, while 125 below is column 25, in the part
  // that works as a button.
  step(105, 116, 0);
  EXPECT_EQ(b.state, 2) << "a white mask pixel counts as outside";
  step(125, 116, 0);
  EXPECT_EQ(b.state, 0);
  EXPECT_EQ(clicks({{125, 116, 0}, {125, 116, 1}, {125, 116, 0}}), 1);
  // Screen (120, 120) is the pink pixel at (20, 20), which has the default masking colour. It lies
  // inside the button but gives no click.
  EXPECT_EQ(clicks({{120, 120, 0}, {120, 120, 1}, {120, 120, 0}}), 0) << "released over the masking colour";
}

TEST_F(LsButton, SetBoundsIsIgnoredInMaskMode) {
  b.set_bounds(1, 2, 3, 4);
  // The arguments run left, right, top, bottom, so the right bound is the second one.
  EXPECT_EQ(b.bound_right, 2);
  b.initialize(picture, picture, picture, nullptr, nullptr, nullptr, 1, 0);
  b.set_bounds(1, 2, 3, 4);
  // Initializing again brought back the picture's own bounds, 0 to 32, and mask mode keeps them.
  EXPECT_EQ(b.bound_left, 0);
  EXPECT_EQ(b.bound_right, 32);
}

TEST_F(LsButton, SettersClampToAByte) {
  b.set_sound_volume(300);
  b.set_sound_panning(-4);
  // Each channel is clamped by itself: 300 becomes 255 and -1 becomes 0, which gives pure red.
  b.set_masking_color(300, -1, 0);
  EXPECT_EQ(b.sound_volume, 255);
  EXPECT_EQ(b.sound_panning, 0);
  EXPECT_EQ(b.masking_color, makecol(255, 0, 0));
}

TEST_F(LsButton, DrawsThePictureOfItsStateAndTheBoundingBox) {
  BITMAP* target = create_bitmap(200, 200);
  BITMAP* hover = create_bitmap(32, 32);
  clear_to_color(hover, makecol(0, 200, 0));
  // The first picture is the one for state 0, so the green one shows once the step below puts the
  // pointer over the button.
  b.initialize(hover, picture, picture, nullptr, nullptr, nullptr, 0, 0);
  b.set_coords(100, 100);
  step(116, 116, 0);
  // create_bitmap leaves the pixels undefined, so the target is cleared before anything is read
  // from it.
  clear_bitmap(target);
  b.set_show_bounding_box(1);
  b.draw_button(target);
  EXPECT_EQ(getpixel(target, 116, 116), makecol(0, 200, 0));
  // The box's corner is at 100 + 32 = 132, one pixel past the picture's last at 131, so this red
  // can only come from the box.
  EXPECT_EQ(getpixel(target, 132, 132), makecol(255, 0, 0));
  destroy_bitmap(hover);
  destroy_bitmap(target);
}

}  // namespace
