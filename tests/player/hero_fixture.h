// hero_fixture.h -- drives the hero headlessly tick by tick on small maps drawn
// as text, with stand-in pictures and stand-ins for the screens he opens.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/player.h"
#include "game/world/level_file.h"

struct BITMAP;

// Map legend: '.' empty, '#' wall, 'U' Up Block, 'S' Standing Block,
// 'D' Down Block, 'A' All, 's' Standing, 'd' Down, 'u' Up Restriction Block,
// 'C' Crumbling Block, 'H' Horizontal Tunnel, 'V' Vertical Tunnel.
int tile_of(char legend);

// Rows of the level from the top; missing rows and columns are empty.
using rows_t = std::vector<std::string>;

// What the stand-in screens saw.
struct screens_seen {
  int wipes = 0;
  int intermissions = 0;
  int titles = 0;
  int banners = 0;
  int endings = 0;
  // Statistics the page would have shown, at its last call.
  int shown_created = -1, shown_destroyed = -1, shown_steps = -1, shown_restarts = -1, shown_seconds = -1;
};
extern screens_seen seen;

// Colour of d_player object i in the stand-in pictures (left 8 columns are
// yellow so that mirroring shows; pixel (31,31) is the mask colour).
int picture_colour(int i);
int marker_colour();
// Object i of the stand-in d_player.
BITMAP* d_player_picture(int i);

class Hero : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override;
  void TearDown() override;

  // Writes a level file into the test's directory and returns its content.
  level_file::level make_level(const rows_t& rows, int start_x, int start_y, int exit_x, int exit_y,
                               const std::string& file = "a.map", const std::string& next = "end",
                               std::initializer_list<level_file::teleport_record> teleports = {});
  void save_level(const level_file::level& lv);
  // Writes and loads a level (the hero starts to appear), then lets the
  // appearing animation finish.
  void play_level(const rows_t& rows, int start_x, int start_y, int exit_x = 19, int exit_y = 0,
                  std::initializer_list<level_file::teleport_record> teleports = {});
  void finish_appearing();

  // Puts the hero on cell (c, r) standing, facing left or right, with fresh
  // motion state.
  void place(int c, int r, bool facing_left = false);

  // Key state for the next ticks.
  void hold(std::initializer_list<int> keys);
  void release_keys();

  // Ticks of the hero alone, or of the whole game tick (global keys first).
  void tick(int n = 1);
  void game_tick(int n = 1);

  int cell(int c, int r);
  int sounds(int i);
};

// A case drawn for a hero going right, run as drawn and mirrored: the map
// turned left for right (column c becomes 19 - c, pixel x becomes 608 - x)
// and the hero going left. Rules that depend on his facing (the column that
// carries him, the cell ahead) must hold on both sides.
enum class side { right, left };
std::string side_name(const ::testing::TestParamInfo<side>& info);
void PrintTo(side s, std::ostream* os);

class BothSides : public Hero, public ::testing::WithParamInterface<side> {
 protected:
  bool left() const { return GetParam() == side::left; }
  int ahead_key() const;                  // the arrow key that walks ahead
  rows_t drawn(const rows_t& rows) const;  // the map of the case on this side
  int col(int c) const { return left() ? 19 - c : c; }
  int px(int x) const { return left() ? 608 - x : x; }
  // Puts him on drawn cell (c, r), facing ahead.
  void place_ahead(int c, int r) { place(col(c), r, left()); }
};
