// player_anims.h -- the block animations the hero starts when he builds,
// destroys or crumbles a block (private to the hero's files).
#pragma once

enum block_anim_kind {
  anim_up_create,
  anim_up_destroy,
  anim_still_create,
  anim_still_destroy,
  anim_crouch_create,
  anim_crouch_destroy,
  anim_break
};

// Starts an animation of `kind` on cell (c, r). With `replace`, the first
// animation already running on that cell is dropped first, so a block
// destroyed while its creation still plays shows only the destruction.
void start_block_anim(block_anim_kind kind, int c, int r, bool replace);

// Drops every running block animation (the level is left).
void drop_block_anims();
