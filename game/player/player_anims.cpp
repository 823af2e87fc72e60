// player_anims.cpp -- starting the block animations of the hero's building.
#include "game/player/player_anims.h"

#include "game/shell/datafiles.h"
#include "game/world/building_block.h"

namespace {

// Turns a block event into an animation: the kind picks a row of strip, delay and frame count,
// which goes to start_build_block_anim with the cell. Frame counts are held by pointer, so they
// are read at each start.
struct anim_kind {
  int strip;
  int delay;
  const int* frames;
};

// Indexed by block_anim_kind.
const anim_kind anim_kinds[] = {
    {up_create_strip, up_create_frame_delay, &up_create_frames},
    {up_destroy_strip, up_destroy_frame_delay, &up_destroy_frames},
    {still_create_strip, still_create_frame_delay, &still_create_frames},
    {still_destroy_strip, still_destroy_frame_delay, &still_destroy_frames},
    {crouch_create_strip, crouch_create_frame_delay, &crouch_create_frames},
    {crouch_destroy_strip, crouch_destroy_frame_delay, &crouch_destroy_frames},
    {break_strip, break_frame_delay, &break_frames},
};

}  // namespace

void start_block_anim(block_anim_kind kind, int c, int r, bool replace) {
  if (replace) {
    for (auto it = the_build_block_anim.begin(); it != the_build_block_anim.end(); ++it) {
      // Only the first match goes; the loop must stop there, because erase invalidates the
      // iterator.
      if (it->tile_x == c && it->tile_y == r) {
        the_build_block_anim.erase(it);
        break;
      }
    }
  }
  // No range check: rows must keep the enum's order, anim_break (6) being the last.
  const anim_kind& k = anim_kinds[kind];
  start_build_block_anim(datafile_bitmap(d_build_tiles, k.strip), k.delay, *k.frames, c, r);
}

void drop_block_anims() { the_build_block_anim.clear(); }
