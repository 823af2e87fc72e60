// Whatever the level holds and wherever the hero is, he never reads or writes
// outside the grid (run under the sanitizers: an index past a row of
// block_layer is reported there even where it stays inside the map object).
#include <allegro.h>

#include <random>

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

// Every operation of the hero at the edges of the grid and below it.
TEST_F(Hero, EveryOperationStaysInsideTheGridAtItsEdges) {
  play_level({"", "", "", "", "", "", "", "", "", "", "", "", "", "CCCCCCCCCCCCCCCCCCCC", "UUUUUUUUUUUUUUUUUUUU"}, 0,
             0);
  const int xs[] = {0, 2, 30, 576, 606, 608};
  const int ys[] = {0, 416, 446, 448, 450, 478, 480, 482, 600};
  for (int x : xs)
    for (int y : ys)
      for (int left : {0, 1})
        for (int pose = 0; pose < 3; pose++) {
          the_player.x = x;
          the_player.y = y;
          the_player.facing_left = left;
          the_player.looking_up = pose == 1 ? -1 : 0;
          the_player.ducking = pose == 2 ? -1 : 0;
          the_player.update_bbox();
          the_player.check_fall();
          the_player.y = y;
          the_player.check_blocked();
          the_player.check_break_block();
          the_player.crumbling = 0;
          the_player.build();
          the_player.on_teleport();
          the_player.check_teleport();
          the_player.teleporting = 0;
          the_player.rising = 0;
          hold({left ? KEY_LEFT : KEY_RIGHT});
          the_player.process_keys();
          the_player.walking = 0;
        }
  SUCCEED();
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
