// building_block.cpp -- the block build, destroy and crumble animations.
#include "game/world/building_block.h"

#include "game/shell/datafiles.h"

std::vector<build_block_anim> the_build_block_anim;

int up_create_frames = 0, up_destroy_frames = 0;
int still_create_frames = 0, still_destroy_frames = 0;
int crouch_create_frames = 0, crouch_destroy_frames = 0;
int break_frames = 0;

build_block_anim::build_block_anim() = default;

// Leaves `frame` and `frame_timer` alone, so it relies on a newly made element, where both are 0.
void build_block_anim::initialize(BITMAP* strip_, int delay, int frames, int x, int y) {
  strip = strip_;
  frame_delay = delay;
  frame_count = frames;
  tile_x = x;
  tile_y = y;
}

// With a delay of 2 and 3 frames the picture changes on calls 2 and 4, and call 6 erases the
// element. A frame count of 0, as for a missing strip, ends it on the first call.
std::vector<build_block_anim>::iterator build_block_anim::animate(std::vector<build_block_anim>::iterator self) {
  if (++frame_timer >= frame_delay) {
    frame++;
    frame_timer = 0;
  }
  // Erasing self ends this object's life: nothing of it may be touched after.
  if (frame >= frame_count) return the_build_block_anim.erase(self);
  return self + 1;
}

void build_block_anim::do_draw(BITMAP* bmp) const {
  if (strip) masked_blit(strip, bmp, frame * 32, 0, tile_x * 32, tile_y * 32, 32, 32);
}

// Whole frames only: a strip 100 pixels wide gives 3.
int strip_frames(int index) {
  BITMAP* strip = datafile_bitmap(d_build_tiles, index);
  return strip ? strip->w / 32 : 0;
}

void initialize_building_blocks() {
  up_create_frames = strip_frames(up_create_strip);
  up_destroy_frames = strip_frames(up_destroy_strip);
  still_create_frames = strip_frames(still_create_strip);
  still_destroy_frames = strip_frames(still_destroy_strip);
  crouch_create_frames = strip_frames(crouch_create_strip);
  crouch_destroy_frames = strip_frames(crouch_destroy_strip);
  break_frames = strip_frames(break_strip);
}

// Appending can move the whole vector, so it must not happen while a loop holds an iterator into
// the list, such as the one animate returns.
void start_build_block_anim(BITMAP* strip, int delay, int frames, int x, int y) {
  the_build_block_anim.emplace_back();
  the_build_block_anim.back().initialize(strip, delay, frames, x, y);
}
