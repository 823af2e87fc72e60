// The hero's picture: which pose wins, mirroring, masking and the
// translucent teleport frames, read back from a memory bitmap.
#include <allegro.h>

#include <cstdlib>

#include "tests/player/hero_fixture.h"

namespace {

constexpr int hx = 16, hy = 16;  // where the hero is drawn

class Draw : public Hero {
 protected:
  BITMAP* bmp = nullptr;
  void SetUp() override {
    Hero::SetUp();
    bmp = create_bitmap(64, 64);
    clear_to_color(bmp, makecol(0, 0, 0));
    the_player.x = hx;
    the_player.y = hy;
  }
  void TearDown() override {
    destroy_bitmap(bmp);
    Hero::TearDown();
  }
  // Takes offsets from his top left corner; getpixel gives -1 outside the bitmap, so they must lie
  // from -16 to 47.
  int at(int px, int py) { return getpixel(bmp, hx + px, hy + py); }
};

struct pose_flags {
  const char* name;
  int falling, walking, rising, looking_up, ducking;
  int picture;  // d_player object expected
};

class DrawPose : public Draw, public ::testing::WithParamInterface<pose_flags> {};

TEST_P(DrawPose, TheFirstPoseThatAppliesIsDrawn) {
  const pose_flags& p = GetParam();
  the_player.falling = p.falling;
  the_player.walking = p.walking;
  the_player.rising = p.rising;
  the_player.looking_up = p.looking_up;
  the_player.ducking = p.ducking;
  the_player.walk_frame = 4;
  for (int left : {0, 1}) {
    // Masked pixels are not drawn, so the last pass would show through them without this.
    clear_to_color(bmp, makecol(0, 0, 0));
    the_player.facing_left = left;
    the_player.draw(bmp);
    EXPECT_EQ(at(20, 10), picture_colour(p.picture)) << "left " << left;
    // The yellow edge is on the side he faces away from... mirrored when facing left.
    EXPECT_EQ(at(left ? 29 : 2, 10), marker_colour()) << "left " << left;
    // The picture is 32 wide, so column 2 mirrors to 31 - 2 = 29. The opposite column must show
    // the plain colour, so an edge drawn on both sides fails.
    EXPECT_EQ(at(left ? 2 : 29, 10), picture_colour(p.picture)) << "left " << left;
    // The mask colour is not drawn.
    EXPECT_EQ(at(left ? 0 : 31, 31), makecol(0, 0, 0)) << "left " << left;
  }
}

// Each row clears one more flag than the row above, so the picture belongs to the highest-ranking
// flag still set. Walking adds walk_frame, set to 4 by the test, to 15.
const pose_flags pose_cases[] = {
    {"FallingFirst", -1, -1, -1, -1, -1, 3},
    {"ThenWalking", 0, -1, -1, -1, -1, 15 + 4},
    {"ThenRising", 0, 0, -1, -1, -1, 4},
    {"ThenLookingUp", 0, 0, 0, -1, -1, 13},
    {"ThenDucking", 0, 0, 0, 0, -1, 1},
    {"ElseStanding", 0, 0, 0, 0, 0, 5},
};
INSTANTIATE_TEST_SUITE_P(Poses, DrawPose, ::testing::ValuesIn(pose_cases),
                         [](const ::testing::TestParamInfo<pose_flags>& i) { return std::string(i.param.name); });

// Blended colours may be rounded, so each channel is allowed to be up to 12 away.
bool near(int colour, int r, int g, int b) {
  return std::abs(getr(colour) - r) <= 12 && std::abs(getg(colour) - g) <= 12 && std::abs(getb(colour) - b) <= 12;
}

TEST_F(Draw, TeleportFramesAreDrawnTranslucentOverEveryOtherPose) {
  for (int left : {0, 1}) {
    clear_to_color(bmp, makecol(0, 0, 0));
    the_player.facing_left = left;
    the_player.falling = -1;
    the_player.teleport_anim_running = -1;
    the_player.teleport_anim_frame = 2;
    // 128 of 255 is about half, so over black each channel is halved: the yellow edge 255, 255, 0
    // becomes about 128, 128, 0.
    the_player.alpha = 128;
    the_player.draw(bmp);
    int full = picture_colour(6 + 2);
    EXPECT_TRUE(near(at(20, 10), getr(full) / 2, getg(full) / 2, getb(full) / 2))
        << "left " << left << ": " << getr(at(20, 10)) << "," << getg(at(20, 10)) << "," << getb(at(20, 10));
    EXPECT_TRUE(near(at(left ? 29 : 2, 10), 128, 128, 0)) << "left " << left;
    EXPECT_EQ(at(left ? 0 : 31, 31), makecol(0, 0, 0)) << "left " << left;
  }
}

TEST_F(Draw, ACarryBetweenItsHalvesStillDrawsTheTeleportFrame) {
  // The test sets teleporting here and not teleport_anim_running; frame 6 is picture 6 + 6 = 12.
  the_player.teleporting = -1;
  the_player.teleport_anim_frame = 6;
  the_player.alpha = 255;
  the_player.draw(bmp);
  int full = picture_colour(12);
  EXPECT_TRUE(near(at(20, 10), getr(full), getg(full), getb(full)));
}

TEST_F(Draw, ABlinkShowsTheShutEyesPictures) {
  // A timer that has reached the wait makes the blink due on this very call.
  the_player.blink_timer = the_player.blink_wait;
  the_player.do_blink();
  the_player.draw(bmp);
  EXPECT_EQ(at(20, 10), picture_colour(0));
  the_player.ducking = -1;
  the_player.draw(bmp);
  EXPECT_EQ(at(20, 10), picture_colour(2));
  // Ducking is still set, so picture 14 also shows that looking up ranks above it with shut eyes.
  the_player.looking_up = -1;
  the_player.draw(bmp);
  EXPECT_EQ(at(20, 10), picture_colour(14));
}

TEST_F(Draw, AHeroPartlyOffTheBitmapIsClipped) {
  BITMAP* screen_sized = create_bitmap(640, 480);
  clear_to_color(screen_sized, makecol(0, 0, 0));
  // 608 + 32 = 640 just meets the right edge, while 470 + 32 = 502 puts his lowest 22 rows below
  // the bitmap.
  the_player.x = 608;
  the_player.y = 470;  // falling out of the grid
  the_player.falling = -1;
  the_player.draw(screen_sized);
  EXPECT_EQ(getpixel(screen_sized, 630, 475), picture_colour(3));
  the_player.facing_left = 1;
  the_player.teleport_anim_running = -1;
  the_player.alpha = 255;
  // Two of his rows are left in view, 478 and 479; x 637 is column 29 of his picture, where the
  // mirrored edge lies.
  the_player.y = 478;
  the_player.draw(screen_sized);
  EXPECT_TRUE(near(getpixel(screen_sized, 637, 479), 255, 255, 0));  // his mirrored edge, on the right
  destroy_bitmap(screen_sized);
}

}  // namespace
