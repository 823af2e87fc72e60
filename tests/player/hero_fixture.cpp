// hero_fixture.cpp -- stand-in data, screens and level files for the hero's tests.
#include "tests/player/hero_fixture.h"
#include "game/story/credits_screen.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/levelsets/level_set_screen.h"
#include "game/shell/datafiles.h"
#include "game/shell/do_logic.h"
#include "game/world/map.h"
#include "tests/support/headless.h"

screens_seen seen;

// A character outside the legend counts as empty, so a mistyped letter leaves a hole instead of
// failing. Wall is 0 and empty is -1, so a zero cell is solid.
int tile_of(char legend) {
  switch (legend) {
    case '#': return 0;
    case 'U': return -2;
    case 'S': return -3;
    case 'D': return -4;
    case 'A': return -5;
    case 's': return -6;
    case 'd': return -7;
    case 'u': return -8;
    case 'C': return -9;
    case 'H': return -10;
    case 'V': return -11;
    default: return -1;
  }
}

int picture_colour(int i) { return makecol(20 + i * 10, 200 - i * 7, 5 + i * 11); }
int marker_colour() { return makecol(255, 255, 0); }

namespace {

// Stand-in data files, made once: 22 hero pictures and a few wall tiles.
DATAFILE fake_player[23];
DATAFILE fake_tiles[5];

// SetUp calls this for every test, but the bitmaps are made once and shared for the whole run, so
// a test must not destroy or repaint them.
void make_fake_data() {
  static bool made = false;
  if (made) return;
  made = true;
  for (int i = 0; i < 22; i++) {
    BITMAP* b = create_bitmap(32, 32);
    clear_to_color(b, picture_colour(i));
    rectfill(b, 0, 0, 7, 31, marker_colour());
    putpixel(b, 31, 31, bitmap_mask_color(b));
    fake_player[i] = {b, DAT_BITMAP, 32 * 32 * 2, nullptr};
  }
  fake_player[22] = {nullptr, DAT_END, 0, nullptr};
  for (int i = 0; i < 4; i++) fake_tiles[i] = {create_bitmap(32, 32), DAT_BITMAP, 32 * 32 * 2, nullptr};
  fake_tiles[4] = {nullptr, DAT_END, 0, nullptr};
}

}  // namespace

BITMAP* d_player_picture(int i) { return static_cast<BITMAP*>(fake_player[i].dat); }

namespace {

void stand_in_wipe() { seen.wipes++; }
void stand_in_intermission() {
  seen.intermissions++;
  // The counters are copied now because they are cleared once the page has been shown, in the same
  // tick.
  seen.shown_created = the_player.blocks_created;
  seen.shown_destroyed = the_player.blocks_destroyed;
  seen.shown_steps = the_player.steps_taken;
  seen.shown_restarts = the_player.restarts;
  seen.shown_seconds = the_player.time_seconds;
}
void stand_in_title() { seen.titles++; }
void stand_in_ending() { seen.endings++; }
void stand_in_banner() { seen.banners++; }

}  // namespace

void Hero::SetUp() {
  // Allegro must be up before the pictures are made, since create_bitmap and makecol depend on its
  // colour depth.
  headless_allegro();
  make_fake_data();
  d_player = fake_player;
  d_tiles = fake_tiles;
  the_player = player();
  the_player.init_sprites();
  the_player_screens = {stand_in_wipe, stand_in_intermission, stand_in_title, stand_in_banner, stand_in_ending, start_credits};
  seen = screens_seen();
  for (int& n : hero_sounds_played) n = 0;
  build_key_down = 0;
  release_all_keys();
  // The trailing slash lets file names be appended directly.
  dir = make_temp_dir("hero") + "/";
  std::snprintf(loader_directory, sizeof loader_directory, "%s", dir.c_str());
  the_map.flush();
  the_map.exit_x = 19 * 32;
  the_map.exit_y = 0;
}

void Hero::TearDown() {
  release_all_keys();
  the_map.flush();
  std::snprintf(loader_directory, sizeof loader_directory, "%s", loader_directory_hardcopy);
  d_player = nullptr;
  d_tiles = nullptr;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

level_file::level Hero::make_level(const rows_t& rows, int start_x, int start_y, int exit_x, int exit_y,
                                   const std::string& file, const std::string& next,
                                   std::initializer_list<level_file::teleport_record> teleports) {
  level_file::level lv;
  lv.map_name = "Test " + file;
  lv.file_name = file;
  lv.next_map = next;
  lv.background = 0;
  lv.start_x = start_x;
  lv.start_y = start_y;
  lv.exit_x = exit_x;
  lv.exit_y = exit_y;
  // Text is indexed row first, block_layer column first: '#' at rows[7][3] sets block_layer[3][7]
  // to 0. Anything beyond 15 rows or 20 columns is dropped.
  for (int r = 0; r < 15 && r < static_cast<int>(rows.size()); r++)
    for (int c = 0; c < 20 && c < static_cast<int>(rows[r].size()); c++) lv.block_layer[c][r] = tile_of(rows[r][c]);
  lv.teleports = teleports;
  save_level(lv);
  return lv;
}

void Hero::save_level(const level_file::level& lv) {
  write_level_file(dir + lv.file_name, lv);
}

void Hero::play_level(const rows_t& rows, int start_x, int start_y, int exit_x, int exit_y,
                      std::initializer_list<level_file::teleport_record> teleports) {
  make_level(rows, start_x, start_y, exit_x, exit_y, "a.map", "end", teleports);
  the_map.load_map("a.map");
  finish_appearing();
}

void Hero::finish_appearing() {
  // Appearing takes 42 ticks, so the cap of 100 turns a stuck animation into a failure instead of
  // a hang.
  for (int i = 0; i < 100 && the_player.teleport_anim_in_progress(); i++) tick();
  ASSERT_FALSE(the_player.teleport_anim_in_progress());
}

// Cell (5, 6) becomes pixel (160, 192). The bounding box is updated last because it must follow
// the new position. A running animation is not stopped here.
void Hero::place(int c, int r, bool facing_left) {
  the_player.x = c * 32;
  the_player.y = r * 32;
  the_player.facing_left = facing_left ? 1 : 0;
  the_player.walking = the_player.falling = the_player.rising = 0;
  the_player.ducking = the_player.looking_up = 0;
  the_player.step_pixels = the_player.turn_counter = 0;
  the_player.crumbling = 0;
  the_player.update_bbox();
}

// Replaces the held keys instead of adding to them; they stay down over later ticks until changed.
void Hero::hold(std::initializer_list<int> keys) {
  release_all_keys();
  for (int k : keys) key[k] = 1;
}

void Hero::release_keys() { release_all_keys(); }

void Hero::tick(int n) {
  for (int i = 0; i < n; i++) the_player.do_logic();
}

void Hero::game_tick(int n) {
  for (int i = 0; i < n; i++) do_logic();
}

int Hero::cell(int c, int r) { return the_map.block_layer[c][r]; }
int Hero::sounds(int i) { return hero_sounds_played[i]; }

std::string side_name(const ::testing::TestParamInfo<side>& info) {
  return info.param == side::left ? "Left" : "Right";
}

void PrintTo(side s, std::ostream* os) { *os << (s == side::left ? "left" : "right"); }

int BothSides::ahead_key() const { return left() ? KEY_LEFT : KEY_RIGHT; }

rows_t BothSides::drawn(const rows_t& rows) const {
  if (!left()) return rows;
  rows_t out;
  for (std::string row : rows) {
    // Padding comes before the reversal, or a short row would be mirrored about its own end: "##"
    // has to land in columns 18 and 19.
    row.resize(20, '.');
    out.emplace_back(row.rbegin(), row.rend());
  }
  return out;
}
