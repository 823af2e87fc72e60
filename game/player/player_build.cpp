// player_build.cpp -- the build key's three modes (Up, Standing and Down
// Blocks) and the Crumbling Blocks that give way once the hero has left them.
#include "game/player/player.h"
#include "game/player/player_anims.h"
#include "game/world/map.h"

namespace {

// One way of building: the block it makes, the floors it may not be made
// from, and the animations of its creation and destruction.
struct build_mode {
  int block;
  int forbidden_floors[7];
  block_anim_kind create_anim;
  block_anim_kind destroy_anim;
};

// The power to build comes only from walls, tunnels and the restriction
// blocks of other kinds: never from empty space, the hero's own blocks, a
// Crumbling Block or an All Restriction Block.
const build_mode up_mode = {-2, {-1, -2, -3, -4, -5, -8, -9}, anim_up_create, anim_up_destroy};
const build_mode standing_mode = {-3, {-1, -2, -3, -4, -5, -6, -9}, anim_still_create, anim_still_destroy};
const build_mode down_mode = {-4, {-1, -2, -3, -4, -5, -7, -9}, anim_crouch_create, anim_crouch_destroy};

bool floor_allows(const build_mode& m, int floor) {
  for (int f : m.forbidden_floors)
    if (f == floor) return false;
  return true;
}

void create_block(player& p, const build_mode& m, int c, int r) {
  the_map.block_layer[c][r] = m.block;
  start_block_anim(m.create_anim, c, r, true);
  hero_sound(0);
  p.blocks_created++;
}

void destroy_block(player& p, const build_mode& m, int c, int r) {
  the_map.block_layer[c][r] = -1;
  start_block_anim(m.destroy_anim, c, r, true);
  hero_sound(1);
  p.blocks_destroyed++;
}

void refuse() { hero_sound(2); }

// Up Blocks go into the hero's own cell and lift him; the only way to destroy
// one is to stand on it and look up.
void build_up(player& p, int c, int r, int floor) {
  int above = hero_cell(c, (p.y - 1) / 32);
  int own = hero_cell(c, r);
  if ((above == -1 || above == -11) && r > 0 && floor_allows(up_mode, floor) && own != -10 && own != -11 &&
      level_file::on_grid(c, r)) {
    create_block(p, up_mode, c, r);
    p.rising = -1;
  } else if (floor == -2 && level_file::on_grid(c, r + 1)) {
    destroy_block(p, up_mode, c, r + 1);
  } else {
    refuse();
  }
}

// Standing and Down Blocks act on a target beside the hero; a target off the
// grid matches nothing, and a tunnel is never empty, so nothing is built into one.
void build_beside(player& p, const build_mode& m, int tc, int tr, int floor) {
  int target = level_file::on_grid(tc, tr) ? the_map.block_layer[tc][tr] : off_grid_cell;
  if (target == -1 && floor_allows(m, floor))
    create_block(p, m, tc, tr);
  else if (target == m.block)
    destroy_block(p, m, tc, tr);
  else
    refuse();
}

}  // namespace

void player::build() {
  int c = x / 32, r = y / 32;
  int f = facing_left ? -1 : 1;
  int floor = hero_cell(c, r + 1);
  if (looking_up && !rising)
    build_up(*this, c, r, floor);
  else if (!ducking)
    build_beside(*this, standing_mode, c + f, r, floor);
  else
    build_beside(*this, down_mode, c + f, r + 1, floor);
}

// A Crumbling Block bears the hero while any of his width stays in its
// column; it breaks on the tick his whole width has left that column.
void player::check_break_block() {
  if (!crumbling) {
    int col = facing_left ? (x + 31) / 32 : x / 32;
    int row = (y + 32) / 32;
    if (hero_cell(col, row) == -9) {
      crumbling = -1;
      crumble_x = col;
      crumble_y = row;
    } else {
      crumbling = 0;
    }
  }
  if (!crumbling) return;
  int away = 0;
  for (int px = bbox_left; px < bbox_right; px++)
    if (px / 32 != crumble_x) away++;
  if (away > 31) {
    if (level_file::on_grid(crumble_x, crumble_y)) the_map.block_layer[crumble_x][crumble_y] = -1;
    start_block_anim(anim_break, crumble_x, crumble_y, false);
    hero_sound(1);
    crumbling = 0;
  }
}
