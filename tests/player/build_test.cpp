// The build key: Up, Standing and Down Blocks, every forbidden floor, the
// targets, the grid's edges, samples and statistics; the key's latch.
#include "tests/player/hero_fixture.h"

#include <allegro.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "game/player/player_anims.h"
#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

namespace {

// The hero stands in cell (5, 6); his floor is (5, 7).
struct build_case {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  char pose;        // 'U' looking up, 'S' standing, 'D' ducking
  int facing_left;  // 1 or 0
  // The cell letters are turned into tiles by tile_of. As the case names show, # is a wall, a dot
  // is empty, H and V are tunnels, U, S and D are the three blocks, u, s, d and A are
  // restrictions, and C crumbles.
  char floor;       // cell (5, 7)
  char target;      // Standing: (5±1, 6); Down: (5±1, 7); Up: unused
  char above;       // cell (5, 5)
  char own;         // cell (5, 6)
  char result;      // 'c' created, 'd' destroyed, 'r' refused
};

// Joins the Hero fixture's map and sound helpers with GetParam, so each row of the table runs as a
// test of its own on a fresh fixture.
class Build : public Hero, public ::testing::WithParamInterface<build_case> {};

TEST_P(Build, ActsAsTheModeTableSays) {
  const build_case& b = GetParam();
  // Row 7 is a full floor under an otherwise empty level; the cells that the case names are then
  // overwritten one by one.
  play_level({"", "", "", "", "", "", "", "####################"}, 5, 6);
  place(5, 6, b.facing_left == 1);
  int f = b.facing_left ? -1 : 1;
  the_map.block_layer[5][7] = tile_of(b.floor);
  the_map.block_layer[5][5] = tile_of(b.above);
  the_map.block_layer[5][6] = tile_of(b.own);
  // The cell that Standing and Down act on. Facing left while ducking, for example, it is (4, 7);
  // while standing, (4, 6).
  int tc = 5 + f, tr = b.pose == 'D' ? 7 : 6;
  if (b.pose != 'U') the_map.block_layer[tc][tr] = tile_of(b.target);
  the_player.looking_up = b.pose == 'U' ? -1 : 0;
  the_player.ducking = b.pose == 'D' ? -1 : 0;
  int before[20][15];
  // Taken after every cell is placed, so that any difference later is the work of build() alone.
  std::memcpy(before, the_map.block_layer, sizeof before);

  // Called directly with no tick, so neither the key's latch nor any movement comes into it.
  the_player.build();

  // The values a built block leaves in the layer: -2 for Up, -3 for Standing, -4 for Down. An
  // empty cell is -1.
  int block = b.pose == 'U' ? -2 : (b.pose == 'S' ? -3 : -4);
  // An Up Block is created in the hero's own cell (5, 6) but destroyed in the floor cell (5, 7),
  // because once he has risen onto it, it is his floor.
  if (b.pose == 'U') {
    tc = 5;
    tr = b.result == 'c' ? 6 : 7;
  }
  switch (b.result) {
    case 'c':
      EXPECT_EQ(cell(tc, tr), block);
      EXPECT_EQ(sounds(0), 1);
      EXPECT_EQ(the_player.blocks_created, 1);
      EXPECT_EQ(the_player.blocks_destroyed, 0);
      // Only an Up Block lifts him, since it fills the cell he stands in.
      EXPECT_EQ(the_player.rising != 0, b.pose == 'U');
      break;
    case 'd':
      EXPECT_EQ(cell(tc, tr), -1);
      EXPECT_EQ(sounds(1), 1);
      EXPECT_EQ(the_player.blocks_destroyed, 1);
      EXPECT_EQ(the_player.blocks_created, 0);
      EXPECT_FALSE(the_player.rising);
      break;
    default:
      // The whole grid is compared, so a refused press that changed some other cell would show as
      // well.
      EXPECT_EQ(std::memcmp(before, the_map.block_layer, sizeof before), 0);
      EXPECT_EQ(sounds(2), 1);
      EXPECT_EQ(the_player.blocks_created + the_player.blocks_destroyed, 0);
      EXPECT_FALSE(the_player.rising);
  }
  // Each press plays exactly one of the three samples: 0 for created, 1 for destroyed, 2 for
  // refused.
  EXPECT_EQ(sounds(0) + sounds(1) + sounds(2), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, Build, ::testing::Values(
    // Up: own cell, created from walls, tunnels and other restriction blocks.
    build_case{"UpFromWall", 'U', 0, '#', '.', '.', '.', 'c'},
    build_case{"UpFromStandingRestriction", 'U', 0, 's', '.', '.', '.', 'c'},
    build_case{"UpFromDownRestriction", 'U', 0, 'd', '.', '.', '.', 'c'},
    build_case{"UpFromHorizontalTunnel", 'U', 0, 'H', '.', '.', '.', 'c'},
    build_case{"UpFromVerticalTunnel", 'U', 0, 'V', '.', '.', '.', 'c'},
    build_case{"UpFromEmpty", 'U', 0, '.', '.', '.', '.', 'r'},
    build_case{"UpOnUpBlockDestroysIt", 'U', 0, 'U', '.', '.', '.', 'd'},
    build_case{"UpOnStandingBlock", 'U', 0, 'S', '.', '.', '.', 'r'},
    build_case{"UpOnDownBlock", 'U', 0, 'D', '.', '.', '.', 'r'},
    build_case{"UpOnAllRestriction", 'U', 0, 'A', '.', '.', '.', 'r'},
    build_case{"UpOnUpRestriction", 'U', 0, 'u', '.', '.', '.', 'r'},
    build_case{"UpOnCrumbling", 'U', 0, 'C', '.', '.', '.', 'r'},
    build_case{"UpUnderWall", 'U', 0, '#', '.', '#', '.', 'r'},
    build_case{"UpUnderStandingBlock", 'U', 0, '#', '.', 'S', '.', 'r'},
    build_case{"UpUnderHorizontalTunnel", 'U', 0, '#', '.', 'H', '.', 'r'},
    build_case{"UpUnderVerticalTunnel", 'U', 0, '#', '.', 'V', '.', 'c'},
    build_case{"UpInsideHorizontalTunnel", 'U', 0, '#', '.', '.', 'H', 'r'},
    build_case{"UpInsideVerticalTunnel", 'U', 0, '#', '.', '.', 'V', 'r'},
    build_case{"UpInsideTunnelOnUpBlockDestroys", 'U', 0, 'U', '.', '.', 'H', 'd'},
    // Standing: the cell ahead.
    build_case{"StandingFromWall", 'S', 0, '#', '.', '.', '.', 'c'},
    build_case{"StandingFromWallLeft", 'S', 1, '#', '.', '.', '.', 'c'},
    build_case{"StandingFromDownRestriction", 'S', 0, 'd', '.', '.', '.', 'c'},
    build_case{"StandingFromUpRestriction", 'S', 0, 'u', '.', '.', '.', 'c'},
    build_case{"StandingFromHorizontalTunnel", 'S', 0, 'H', '.', '.', '.', 'c'},
    build_case{"StandingFromVerticalTunnel", 'S', 0, 'V', '.', '.', '.', 'c'},
    build_case{"StandingFromEmpty", 'S', 0, '.', '.', '.', 'H', 'r'},
    build_case{"StandingOnUpBlock", 'S', 0, 'U', '.', '.', '.', 'r'},
    build_case{"StandingOnStandingBlock", 'S', 0, 'S', '.', '.', '.', 'r'},
    build_case{"StandingOnDownBlock", 'S', 0, 'D', '.', '.', '.', 'r'},
    build_case{"StandingOnAllRestriction", 'S', 0, 'A', '.', '.', '.', 'r'},
    build_case{"StandingOnStandingRestriction", 'S', 0, 's', '.', '.', '.', 'r'},
    build_case{"StandingOnCrumbling", 'S', 0, 'C', '.', '.', '.', 'r'},
    build_case{"StandingDestroys", 'S', 0, '#', 'S', '.', '.', 'd'},
    build_case{"StandingDestroysLeft", 'S', 1, '#', 'S', '.', '.', 'd'},
    build_case{"StandingDestroysFromAllRestriction", 'S', 0, 'A', 'S', '.', '.', 'd'},
    build_case{"StandingDestroysFromCrumbling", 'S', 0, 'C', 'S', '.', '.', 'd'},
    build_case{"StandingDestroysFromOwnBlock", 'S', 0, 'U', 'S', '.', '.', 'd'},
    build_case{"StandingDestroysFromStandingRestriction", 'S', 0, 's', 'S', '.', '.', 'd'},
    build_case{"StandingIntoHorizontalTunnel", 'S', 0, '#', 'H', '.', '.', 'r'},
    build_case{"StandingIntoVerticalTunnel", 'S', 0, '#', 'V', '.', '.', 'r'},
    build_case{"StandingIntoWall", 'S', 0, '#', '#', '.', '.', 'r'},
    build_case{"StandingAtUpBlock", 'S', 0, '#', 'U', '.', '.', 'r'},
    build_case{"StandingAtDownBlock", 'S', 0, '#', 'D', '.', '.', 'r'},
    // Down: the cell ahead and below.
    build_case{"DownFromWall", 'D', 0, '#', '.', '.', '.', 'c'},
    build_case{"DownFromWallLeft", 'D', 1, '#', '.', '.', '.', 'c'},
    build_case{"DownFromStandingRestriction", 'D', 0, 's', '.', '.', '.', 'c'},
    build_case{"DownFromUpRestriction", 'D', 0, 'u', '.', '.', '.', 'c'},
    build_case{"DownFromHorizontalTunnel", 'D', 0, 'H', '.', '.', '.', 'c'},
    build_case{"DownFromVerticalTunnel", 'D', 0, 'V', '.', '.', '.', 'c'},
    build_case{"DownFromEmpty", 'D', 0, '.', '.', '.', 'H', 'r'},
    build_case{"DownOnUpBlock", 'D', 0, 'U', '.', '.', '.', 'r'},
    build_case{"DownOnStandingBlock", 'D', 0, 'S', '.', '.', '.', 'r'},
    build_case{"DownOnDownBlock", 'D', 0, 'D', '.', '.', '.', 'r'},
    build_case{"DownOnAllRestriction", 'D', 0, 'A', '.', '.', '.', 'r'},
    build_case{"DownOnDownRestriction", 'D', 0, 'd', '.', '.', '.', 'r'},
    build_case{"DownOnCrumbling", 'D', 0, 'C', '.', '.', '.', 'r'},
    build_case{"DownDestroys", 'D', 0, '#', 'D', '.', '.', 'd'},
    build_case{"DownDestroysLeft", 'D', 1, '#', 'D', '.', '.', 'd'},
    build_case{"DownDestroysFromAllRestriction", 'D', 0, 'A', 'D', '.', '.', 'd'},
    build_case{"DownDestroysFromDownRestriction", 'D', 0, 'd', 'D', '.', '.', 'd'},
    build_case{"DownIntoHorizontalTunnel", 'D', 0, '#', 'H', '.', '.', 'r'},
    build_case{"DownIntoVerticalTunnel", 'D', 0, '#', 'V', '.', '.', 'r'},
    build_case{"DownAtStandingBlock", 'D', 0, '#', 'S', '.', '.', 'r'},
    build_case{"DownIntoWall", 'D', 0, '#', '#', '.', '.', 'r'}),
    [](const ::testing::TestParamInfo<build_case>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(Hero, UpBlockInTheTopRowIsRefused) {
  // He stands in row 0 on a wall. His own cell is free and the floor would allow it, but there is
  // no row above to rise into.
  play_level({"", "####"}, 2, 0);
  the_player.looking_up = -1;
  the_player.build();
  EXPECT_EQ(cell(2, 0), -1);
  EXPECT_EQ(sounds(2), 1);
}

// At the grid's edges a Standing or Down press toward the outside matches nothing.
TEST_F(Hero, PressesTowardTheEdgeOfTheGridAreRefused) {
  play_level({"", "", "", "", "", "", "", "####################"}, 0, 6);
  struct edge {
    int column;
    bool facing_left;
    bool ducking;
  };
  // Facing left from column 0 the target would be column -1, and facing right from column 19 it
  // would be column 20; the grid has columns 0 to 19.
  for (edge e : {edge{0, true, false}, edge{0, true, true}, edge{19, false, false}, edge{19, false, true}}) {
    place(e.column, 6, e.facing_left);
    the_player.ducking = e.ducking ? -1 : 0;
    int before[20][15];
    std::memcpy(before, the_map.block_layer, sizeof before);
    the_player.build();
    EXPECT_EQ(std::memcmp(before, the_map.block_layer, sizeof before), 0) << e.column << e.ducking;
  }
  // The counts add up over the loop: four presses, four refusals.
  EXPECT_EQ(sounds(2), 4);
  EXPECT_EQ(sounds(0) + sounds(1), 0);
}

TEST_F(Hero, DestroyingTheUpBlockUnderHimDropsHimAtOnce) {
  // He stands in (2, 6) on an Up Block at (2, 7), with a wall one row further down, so there is a
  // single row to fall.
  play_level({"", "", "", "", "", "", "", "..U", "..#"}, 2, 6);
  hold({KEY_UP, KEY_SPACE});
  tick();
  EXPECT_EQ(cell(2, 7), -1);
  release_keys();
  tick();
  EXPECT_TRUE(the_player.falling);
  // Row 6 starts at 6 * 32 = 192, and the first tick of falling moves him 2 pixels.
  EXPECT_EQ(the_player.y, 194);
}

TEST_F(Hero, HoldingTheBuildKeyActsOnce) {
  play_level({"", "", "", "", "", "", "", "####################"}, 5, 6);
  hold({KEY_SPACE});
  // The press is latched. Without that, the ticks after the first would destroy the block and
  // build it again for as long as the key is down.
  tick(30);
  EXPECT_EQ(cell(6, 6), -3);
  EXPECT_EQ(sounds(0), 1);
  EXPECT_EQ(sounds(1), 0);
  // A tick with the key up arms it again, and the second press then finds its own block ahead and
  // destroys it.
  release_keys();
  tick();
  hold({KEY_SPACE});
  tick();
  EXPECT_EQ(cell(6, 6), -1);
  EXPECT_EQ(sounds(1), 1);
}

TEST_F(Hero, DownBlockPressedAgainIsDestroyedAndFacingTheOtherWayActsOnTheOtherSide) {
  // The floor has gaps at columns 3 and 5, one on either side of him, where a Down Block can go.
  play_level({"", "", "", "", "", "", "", "###.#.####"}, 4, 6);
  // A tick with Down alone has him ducking before Space joins in, so the press builds a Down Block
  // and not a Standing one.
  hold({KEY_DOWN});
  tick();
  hold({KEY_DOWN, KEY_SPACE});
  tick();
  EXPECT_EQ(cell(5, 7), -4);
  hold({KEY_DOWN});
  tick();
  hold({KEY_DOWN, KEY_SPACE});
  tick();
  EXPECT_EQ(cell(5, 7), -1);
  // While ducking, Left turns him without a step: x is still 4 * 32 = 128 at the end.
  hold({KEY_DOWN, KEY_LEFT});
  tick();
  hold({KEY_DOWN, KEY_LEFT, KEY_SPACE});
  tick();
  EXPECT_EQ(cell(3, 7), -4);
  EXPECT_EQ(the_player.x, 128);
  EXPECT_EQ(the_player.blocks_created, 2);
  EXPECT_EQ(the_player.blocks_destroyed, 1);
}

// A press made while walking waits until he stops; with a direction held a
// new step starts first and the press keeps waiting.
TEST_F(Hero, APressDuringAStepActsWhenHeStops) {
  play_level({"", "", "", "", "", "", "", "####################"}, 2, 6);
  hold({KEY_RIGHT});
  tick();
  hold({KEY_RIGHT, KEY_SPACE});
  // The first tick starts the step, and the 32 pixels then take 16 ticks at 2 a tick. With Right
  // still held, the next step begins on the tick that ends this one.
  tick(16);  // the step ends and the next starts: the press still waits
  EXPECT_EQ(the_player.blocks_created, 0);
  // No refusal sound either: the press has not been used up, only put off.
  EXPECT_EQ(sounds(2), 0);
  hold({KEY_SPACE});
  tick(16);  // second step ends here; the press is taken on the same tick
  // Two steps from column 2 bring him to column 4, which is x = 128, so the block ahead goes into
  // (5, 6).
  EXPECT_EQ(the_player.x, 128);
  EXPECT_EQ(cell(5, 6), -3);
  EXPECT_EQ(the_player.blocks_created, 1);
}

TEST_F(Hero, APressDuringARiseActsOnTheRowHeRisesIntoAndCannotCreate) {
  play_level({"", "", "", "", "", "", "", "####################"}, 2, 6);
  // The first press builds an Up Block in (2, 6) and starts the rise into row 5.
  hold({KEY_UP, KEY_SPACE});
  tick();
  ASSERT_TRUE(the_player.rising);
  release_keys();
  tick(2);
  hold({KEY_SPACE});
  tick();
  // The cell ahead is taken from row 5, not from the row he is leaving. The floor under row 5 is
  // the new Up Block, which allows no building.
  EXPECT_EQ(cell(3, 5), -1);
  EXPECT_EQ(sounds(2), 1);
  // Put there by hand, since he can't build one from this floor.
  the_map.block_layer[3][5] = -3;
  release_keys();
  tick();
  hold({KEY_SPACE});
  tick();
  EXPECT_EQ(cell(3, 5), -1);  // destroying still works from the new Up Block
  EXPECT_EQ(the_player.blocks_destroyed, 1);
}

}  // namespace

namespace {

// Each change starts its animation on the cell; a destruction replaces the
// creation still playing there, a crumbling block replaces nothing.
TEST_F(Hero, ANewAnimationReplacesTheCellsEarlierOne) {
  play_level({"", "", "", "", "", "", "", "#####C####"}, 4, 6);
  // The list is global, so animations left by earlier tests would upset the counts below.
  the_build_block_anim.clear();
  hold({KEY_SPACE});
  tick();
  ASSERT_EQ(the_build_block_anim.size(), 1u);
  EXPECT_EQ(the_build_block_anim[0].frame_delay, still_create_frame_delay);
  release_keys();
  tick();
  hold({KEY_SPACE});
  tick();
  // Still one entry: the destruction took the place of the creation on the same cell instead of
  // joining it.
  ASSERT_EQ(the_build_block_anim.size(), 1u);
  EXPECT_EQ(the_build_block_anim[0].tile_x, 5);
  EXPECT_EQ(the_build_block_anim[0].tile_y, 6);
  EXPECT_EQ(the_build_block_anim[0].frame_delay, still_destroy_frame_delay);
  // Onto the Crumbling Block and off it: its break is added beside the others.
  start_build_block_anim(nullptr, 9, 9, 5, 7);
  hold({KEY_RIGHT});
  // One tick to start and 16 to reach column 5. Right is still held then, so a second step starts,
  // and the 17 ticks after the release carry him off to column 6.
  tick(1 + 16);
  release_keys();
  tick(16 + 1);
  ASSERT_EQ(cell(5, 7), -1);
  // The destruction at (5, 6), the entry planted on (5, 7) and the break on that same cell. Had
  // the break replaced what was playing there, only two would be left.
  ASSERT_EQ(the_build_block_anim.size(), 3u);
  EXPECT_EQ(the_build_block_anim[2].frame_delay, break_frame_delay);
  EXPECT_EQ(the_build_block_anim[2].tile_y, 7);
}

}  // namespace

namespace {

// Each kind of change plays its own strip, as many frames as that strip is
// wide, at its own pace: strips of a width each here, so a count taken from
// another strip, or written in, shows.
TEST_F(Hero, EachAnimationPlaysItsOwnStripForAsManyFramesAsItIsWide) {
  struct anim_case {
    block_anim_kind kind;
    const char* name;
    // The strip's index in the data file, and the pace expected for it.
    int strip, delay;
  };
  const anim_case cases[] = {
      {anim_up_create, "Up Block built", up_create_strip, up_create_frame_delay},
      {anim_up_destroy, "Up Block destroyed", up_destroy_strip, up_destroy_frame_delay},
      {anim_still_create, "Standing Block built", still_create_strip, still_create_frame_delay},
      {anim_still_destroy, "Standing Block destroyed", still_destroy_strip, still_destroy_frame_delay},
      {anim_crouch_create, "Down Block built", crouch_create_strip, crouch_create_frame_delay},
      {anim_crouch_destroy, "Down Block destroyed", crouch_destroy_strip, crouch_destroy_frame_delay},
      {anim_break, "Crumbling Block breaks", break_strip, break_frame_delay},
  };
  DATAFILE strips[13] = {};
  // Strip i is 3 + i frames of 32 pixels wide, so strip 0 has 3 frames and strip 5 has 8. As no
  // two widths are equal, a wrong strip gives a wrong count.
  for (int i = 0; i < 12; i++) strips[i] = {create_bitmap((3 + i) * 32, 32), DAT_BITMAP, 0, nullptr};
  // Allegro data files end with a DAT_END entry.
  strips[12] = {nullptr, DAT_END, 0, nullptr};
  d_build_tiles = strips;
  // Has to follow the swap, so that the strips and their frame counts are taken from these
  // bitmaps.
  initialize_building_blocks();
  for (const anim_case& c : cases) {
    the_build_block_anim.clear();
    start_block_anim(c.kind, 4, 5, false);
    ASSERT_EQ(the_build_block_anim.size(), 1u) << c.name;
    const build_block_anim& a = the_build_block_anim[0];
    EXPECT_EQ(a.strip, strips[c.strip].dat) << c.name;
    EXPECT_EQ(a.frame_count, 3 + c.strip) << c.name;
    EXPECT_EQ(a.frame_delay, c.delay) << c.name;
  }
  // The entries point into the bitmaps, so the list is emptied and the strips are set up again
  // without a data file before anything is destroyed.
  the_build_block_anim.clear();
  d_build_tiles = nullptr;
  initialize_building_blocks();
  for (DATAFILE& d : strips)
    if (d.dat) destroy_bitmap(static_cast<BITMAP*>(d.dat));
}

TEST_F(Hero, APressHeldThroughAFallActsOnLanding) {
  play_level({"", "", "", "", "", "", "", "", "", "", "####################"}, 5, 2);
  place(5, 2);
  hold({KEY_SPACE});
  // Seven rows of 32 pixels at 2 pixels a tick take 112 ticks, which ends at y = 9 * 32 = 288.
  tick(112);  // falling from row 2 to row 9
  EXPECT_EQ(the_player.y, 288);
  // Neither built nor refused, so the press made in the air is still waiting.
  EXPECT_EQ(the_player.blocks_created + sounds(2), 0);
  tick();  // landed: the keys are read and the press acts
  EXPECT_EQ(cell(6, 9), -3);
  EXPECT_EQ(the_player.blocks_created, 1);
}

// The program ends the common way, which unloads the data files: the child
// gets a short player file of its own that can be freed.
void init_sprites_from_a_short_file(DATAFILE* full) {
  // EXPECT_EXIT matches its pattern against stderr only, so stdout is sent there too and the
  // message is found whichever stream it goes to.
  dup2(2, 1);
  auto* short_file = static_cast<DATAFILE*>(std::malloc(6 * sizeof(DATAFILE)));
  // Pictures 0 to 4 are the real ones and the end marker takes the place of entry 5, which makes 5
  // the first one missing.
  for (int i = 0; i < 5; i++) short_file[i] = full[i];
  short_file[5] = DATAFILE{nullptr, DAT_END, 0, nullptr};
  d_player = short_file;
  // With this pointer null, the unloading at exit finds no tile data to free.
  d_tiles = nullptr;
  the_player.init_sprites();
}

TEST_F(Hero, APlayerDataFileWithoutAPictureEndsTheProgram) {
  // The statement runs in a child process, so the pointers it replaces stay as they were for the
  // tests that follow.
  EXPECT_EXIT(init_sprites_from_a_short_file(d_player), ::testing::ExitedWithCode(1),
              "Player data has no picture 5\\.");
}

}  // namespace
