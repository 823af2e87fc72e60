// building_block.h -- the short animations that play on a cell when a block is
// built or destroyed or a Crumbling Block gives way.
#pragma once

#include <allegro.h>

#include <vector>

class build_block_anim {
 public:
  BITMAP* strip = nullptr;  // frames of 32 x 32 side by side
  int tile_x = 0, tile_y = 0;  // the cell it plays on
  int frame_timer = 0;  // ticks spent in the current frame
  int frame_delay = 0;  // ticks per frame
  int frame_count = 0;
  int frame = 0;

  build_block_anim();
  void initialize(BITMAP* strip_, int delay, int frames, int x, int y);
  // One tick. `self` is this element of the_build_block_anim: an animation
  // that has ended erases itself. Returns the iterator to the element after
  // it, so that a loop over the list can go on.
  std::vector<build_block_anim>::iterator animate(std::vector<build_block_anim>::iterator self);
  // Masked copy of the current frame onto the cell.
  void do_draw(BITMAP* bmp) const;
};

// The running animations, in the order they were started; the map advances
// and draws them.
extern std::vector<build_block_anim> the_build_block_anim;

// Frame counts of the seven strips of d_build_tiles, set by initialize_building_blocks.
extern int up_create_frames, up_destroy_frames;
extern int still_create_frames, still_destroy_frames;
extern int crouch_create_frames, crouch_destroy_frames;
extern int break_frames;

// Ticks per frame: building is quick, destroying and crumbling slow.
constexpr int up_create_frame_delay = 2;
constexpr int up_destroy_frame_delay = 5;
constexpr int still_create_frame_delay = 2;
constexpr int still_destroy_frame_delay = 5;
constexpr int crouch_create_frame_delay = 2;
constexpr int crouch_destroy_frame_delay = 5;
constexpr int break_frame_delay = 5;

// Indices of the strips in d_build_tiles.
constexpr int up_create_strip = 10, up_destroy_strip = 11;
constexpr int still_create_strip = 7, still_destroy_strip = 8;
constexpr int crouch_create_strip = 3, crouch_destroy_strip = 4;
constexpr int break_strip = 1;

// Once at start-up, after the data files: the frame counts from the strips'
// widths (0 for a strip the data file lacks).
void initialize_building_blocks();
// Frames of 32 pixels in strip `index` of d_build_tiles; 0 when the file lacks it.
int strip_frames(int index);

// Appends an animation on cell (x, y) and initialises it; the caller has
// already changed the cell.
void start_build_block_anim(BITMAP* strip, int delay, int frames, int x, int y);
