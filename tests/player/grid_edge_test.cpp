// Whatever the level holds and wherever the hero is, he never reads or writes
// outside the grid (run under the sanitizers: an index past a row of
// block_layer is reported there even where it stays inside the map object).
#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/player/hero_fixture.h"

namespace {

TEST_F(Hero, CellsOffTheGridReadAsTheRulesSay) {
  the_map.block_layer[0][14] = 0;
  EXPECT_EQ(hero_cell(0, 14), 0);
  EXPECT_EQ(hero_cell(0, 15), -1);    // below the grid: empty
  EXPECT_EQ(hero_cell(19, 400), -1);
  EXPECT_EQ(hero_cell(-1, 3), off_grid_cell);  // beside it: matches nothing
  EXPECT_EQ(hero_cell(20, 3), off_grid_cell);
  EXPECT_EQ(hero_cell(20, 15), off_grid_cell);
  EXPECT_EQ(hero_cell(3, -1), off_grid_cell);
}

// The cells an operation changed, as column * 100 + row.
using layer = int[20][15];
std::vector<int> changed_cells(const layer& before) {
  std::vector<int> out;
  for (int c = 0; c < 20; c++)
    for (int r = 0; r < 15; r++)
      if (the_map.block_layer[c][r] != before[c][r]) out.push_back(c * 100 + r);
  return out;
}

// Every operation of the hero at the edges of the grid and below it, from a
// fresh map each time: he moves no more than a tick allows, builds only
// beside or under himself, never from outside the grid or out of it, and
// never steps out of it. (Under the sanitizers, an index past a row of
// block_layer is reported too, even where it stays inside the map object.)
TEST_F(Hero, EveryOperationStaysInsideTheGridAtItsEdges) {
  // Walls under the edge columns of row 13 let him build beside himself there.
  play_level({"", "", "", "", "", "", "", "", "", "", "", "", "", "##CCCCCCCCCCCCCCCC##", "UUUUUUUUUUUUUUUUUUUU"}, 10,
             5, 19, 0, {{0, 0, 19, 14}, {19, 14, 0, 0}});
  layer fresh;
  std::memcpy(fresh, the_map.block_layer, sizeof fresh);
  int built_or_destroyed = 0;
  const int xs[] = {0, 2, 30, 576, 606, 608};
  const int ys[] = {0, 384, 416, 446, 448, 450, 478, 480, 482, 600};
  for (int x : xs)
    for (int y : ys)
      for (int left : {0, 1})
        for (int pose = 0; pose < 3; pose++) {
          SCOPED_TRACE(::testing::Message() << "x " << x << " y " << y << " left " << left << " pose " << pose);
          std::memcpy(the_map.block_layer, fresh, sizeof fresh);
          the_build_block_anim.clear();
          const int c = x / 32, r = y / 32;
          const bool facing_out = (x == 608 && !left) || (x == 0 && left);
          the_player.x = x;
          the_player.y = y;
          the_player.facing_left = left;
          the_player.looking_up = pose == 1 ? -1 : 0;
          the_player.ducking = pose == 2 ? -1 : 0;
          the_player.falling = the_player.walking = the_player.rising = the_player.crumbling = 0;
          the_player.teleporting = 0;
          the_player.step_pixels = 0;
          the_player.update_bbox();

          the_player.check_fall();
          EXPECT_EQ(the_player.x, x);
          if (y >= 448) {
            EXPECT_TRUE(the_player.falling) << "the bottom row and below never hold him";
            EXPECT_EQ(the_player.y, y + 2);
          } else {
            EXPECT_TRUE(the_player.y == y || the_player.y == y + 2) << the_player.y;
          }
          the_player.y = y;
          the_player.falling = 0;
          the_player.update_bbox();

          the_player.check_blocked();
          the_player.check_break_block();
          the_player.crumbling = 0;
          int made = the_player.blocks_created + the_player.blocks_destroyed;
          the_player.build();
          made = the_player.blocks_created + the_player.blocks_destroyed - made;
          std::vector<int> cells = changed_cells(fresh);
          EXPECT_LE(static_cast<int>(cells.size()), 1);
          EXPECT_EQ(static_cast<int>(cells.size()), made);
          for (int cr : cells) {
            int cc = cr / 100, rr = cr % 100;
            EXPECT_LE(std::abs(cc - c), 1) << "cell " << cc << "," << rr;
            EXPECT_TRUE(rr == r || rr == r + 1) << "cell " << cc << "," << rr;
          }
          if (y >= 480 || (facing_out && pose != 1)) {
            EXPECT_TRUE(cells.empty()) << "nothing is built from below the grid or out of it";
          }
          built_or_destroyed += made;
          the_player.rising = 0;

          bool entrance = (c == 0 && r == 0) || (c == 19 && r == 14);
          EXPECT_EQ(the_player.on_teleport() != 0, entrance);
          the_player.check_teleport();
          EXPECT_EQ(the_player.teleporting != 0, (x == 0 && y == 0) || (x == 608 && y == 448)) << "exactly on an entrance";
          the_player.teleporting = 0;

          hold({left ? KEY_LEFT : KEY_RIGHT});
          the_player.turn_counter = the_player.turn_delay + 1;
          the_player.process_keys();
          if (facing_out) {
            EXPECT_FALSE(the_player.walking) << "no step out of the grid";
          }
          EXPECT_EQ(the_player.x, x);
          the_player.walking = 0;
        }
  EXPECT_GT(built_or_destroyed, 0) << "the sweep reached the build rules";
}

// Random levels, random keys: the hero walks, builds, falls out and is
// reloaded again and again.
TEST_F(Hero, RandomLevelsAndKeysNeverLeaveTheGrid) {
  std::mt19937 rng(20261215);
  const int keys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE};
  for (int level = 0; level < 12; level++) {
    rows_t rows(15, std::string(20, '.'));
    const char legend[] = "..........#UDSAsduCHV";
    for (auto& row : rows)
      for (char& c : row) c = legend[rng() % (sizeof legend - 1)];
    int sx = static_cast<int>(rng() % 20), sy = static_cast<int>(rng() % 15);
    make_level(rows, sx, sy, static_cast<int>(rng() % 20), static_cast<int>(rng() % 15), "a.map", "a.map",
               {{static_cast<int>(rng() % 20), static_cast<int>(rng() % 15), static_cast<int>(rng() % 20),
                 static_cast<int>(rng() % 15)}});
    the_map.load_map("a.map");
    for (int t = 0; t < 3000; t++) {
      if (t % 9 == 0) {
        release_keys();
        for (int k : keys)
          if (rng() % 3 == 0) key[k] = 1;
      }
      game_tick();
      ASSERT_GE(the_player.x, 0);
      ASSERT_LE(the_player.x, 608);
      ASSERT_LE(the_player.y, 482);
    }
  }
}

}  // namespace
