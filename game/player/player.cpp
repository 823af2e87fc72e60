// player.cpp -- the hero's tick, walking, rising, falling, blinking, the play
// clock and his picture.
#include "game/player/player.h"

#include "game/shell/datafiles.h"
#include "game/shell/game_quit.h"
#include "game/shell/music.h"
#include "game/shell/randomize.h"
#include "game/story/auto_script.h"
#include "game/story/message.h"
#include "game/world/map.h"

// Moves the hero over a grid of 32-pixel cells. do_logic is one tick: it derives his box from x
// and y, lets him fall, walk or rise, reads the keys, and then updates blink, walk frame and
// clock. A walk or rise lasts several ticks, with step_pixels counting the way covered, and the
// state flags it leaves behind decide which pose draw picks. init_sprites has to run before he can
// be drawn.
player the_player;

int hero_sounds_played[7] = {};
int hero_sounds_muted = 0;

void hero_sound(int i) {
  if (hero_sounds_muted) return;
  // Sounds beyond the seven counters are still played, just not counted; muted ones are neither.
  if (i >= 0 && i < 7) hero_sounds_played[i]++;
  play_sound(i);
}

// Only columns 0 to 19 and rows 0 to 14 reach the map array. Below the grid the answer is -1, one
// of the values check_fall lets him fall through.
int hero_cell(int c, int r) {
  if (c < 0 || c > 19 || r < 0) return off_grid_cell;
  if (r > 14) return -1;
  return the_map.block_layer[c][r];
}

// Objects of d_player.
enum {
  pic_stand_blink = 0,
  pic_duck = 1,
  pic_duck_blink = 2,
  pic_fall = 3,
  pic_rise = 4,
  pic_stand = 5,
  pic_teleport_first = 6,
  pic_look_up = 13,
  pic_look_up_blink = 14,
  pic_walk_first = 15,
  pic_count = 22
};

// A picture the hero cannot do without; a data file that lacks it ends the program.
static BITMAP* hero_picture(int i) {
  BITMAP* b = datafile_bitmap(d_player, i);
  if (!b) fatal_error("Player data has no picture %d.", i);
  return b;
}

void player::init_sprites() {
  // Fetches all 22 first, so a missing picture stops the program here. do_blink later fetches its
  // pictures without that check.
  for (int i = 0; i < pic_count; i++) hero_picture(i);
  duck_sprite = hero_picture(pic_duck);
  look_up_sprite = hero_picture(pic_look_up);
  rise_sprite = hero_picture(pic_rise);
  stand_sprite = hero_picture(pic_stand);
  fall_sprite = hero_picture(pic_fall);
  for (int i = 0; i < 7; i++) {
    walk_sprites[i] = hero_picture(pic_walk_first + i);
    teleport_sprites[i] = hero_picture(pic_teleport_first + i);
  }
  teleport_anim_frames = 6;
}

void player::flush() {
  falling = 0;
  ducking = 0;
  looking_up = 0;
  walking = 0;
  crumbling = 0;
}

void player::do_logic() {
  if (teleport_anim_in_progress()) process_teleport_anim();
  update_bbox();
  if (!walking) check_teleport();
  process_teleport();
  if (!teleporting && !teleport_anim_in_progress()) {
    // A rising hero skips the fall check, which could add back the height do_move takes off.
    if (!rising) check_fall();
    check_break_block();
    do_move();
    // During a playback the recording's player reads the keys itself.
    if (!the_message.active_state() && controls_enabled && !walking && !do_play_script && !on_teleport())
      process_keys();
  }
  do_blink();
  animate();
  update_time_played();
  check_die();
  check_win();
  // A fall drops the rest of a step, so he does not resume it after landing.
  if (falling) {
    step_pixels = 0;
    walking = 0;
  }
}

// The hero's box is the standing picture's; 32 x 32 before the pictures are in.
void player::update_bbox() {
  bbox_left = x;
  bbox_top = y;
  bbox_right = x + (stand_sprite ? stand_sprite->w : 32);
  bbox_bottom = y + (stand_sprite ? stand_sprite->h : 32);
}

// The column that carries him is the one under the edge he trails with. A
// hero in the bottom row or below the grid always falls, by one speed a tick.
void player::check_fall() {
  // Facing right at x 64 he is carried by column 2, and still is at x 94; from 95 on it is column
  // 3.
  int cc = facing_left ? (bbox_right - 1) / 32 : (bbox_left + 1) / 32;
  int rt = bbox_top / 32;
  int rb = (bbox_bottom + 1) / 32;
  if (rb > 14) {
    falling = -1;
    y += speed;
    return;
  }
  int under = hero_cell(cc, rb);
  // He falls only through -1 and -11, and a -10 in the cell at his top holds him whatever is
  // below.
  if (hero_cell(cc, rt) != -10 && (under == -1 || under == -11)) {
    falling = -1;
    y += speed;
  } else {
    falling = 0;
  }
}

// Nonzero when he cannot go on: his own cell is -11, or the one ahead is neither -1 nor -10.
// do_move asks again on every tick of a walk, so a step can be stopped halfway.
int player::check_blocked() {
  int r = bbox_top / 32;
  if (hero_cell(bbox_left / 32, r) == -11) return -1;
  int ahead = facing_left ? hero_cell((bbox_left - 1) / 32, r) : hero_cell((bbox_right + 1) / 32, r);
  return (ahead == -1 || ahead == -10) ? 0 : -1;
}

void player::do_move() {
  if (walking && !falling) {
    if (check_blocked()) {
      walking = 0;
      step_pixels = 0;
    } else {
      x += facing_left ? -speed : speed;
      step_pixels += speed;
    }
    // At a speed of 4 a step ends after 8 ticks, exactly 32 pixels on. A speed that does not
    // divide 32 would overshoot the cell: 5 gives 35.
    if (step_pixels > 31) {
      walking = 0;
      step_pixels = 0;
    }
  }
  if (rising) {
    step_pixels += speed;
    y -= speed;
    looking_up = -1;
    if (step_pixels > 31) {
      rising = 0;
      step_pixels = 0;
      looking_up = 0;
    }
  }
}

void player::animate() {
  if (!walking) return;
  // A frame stays for walk_frame_delay + 1 ticks; with a delay of 3 the seven frames take 28.
  if (++walk_frame_timer > walk_frame_delay) {
    walk_frame++;
    walk_frame_timer = 0;
  }
  if (walk_frame > 6) walk_frame = 0;
}

// The shut-eyes pictures replace the open ones for the length of a blink.
void player::do_blink() {
  if (!walking && !falling) {
    blink_timer++;
    if (blink_timer > blink_wait) blinking = -1;
  }
  if (!blinking) return;
  // The pictures are swapped in the sprite fields themselves, so draw need not know of blinking.
  // update_bbox measures stand_sprite, so the blinking picture must be as large as the open-eyed
  // one or his box would change.
  look_up_sprite = datafile_bitmap(d_player, pic_look_up_blink);
  duck_sprite = datafile_bitmap(d_player, pic_duck_blink);
  stand_sprite = datafile_bitmap(d_player, pic_stand_blink);
  blink_timer++;
  if (blink_timer > blink_wait + blink_length) {
    look_up_sprite = datafile_bitmap(d_player, pic_look_up);
    duck_sprite = datafile_bitmap(d_player, pic_duck);
    stand_sprite = datafile_bitmap(d_player, pic_stand);
    blinking = 0;
    blink_timer = 0;
    blink_wait = randomize(120, 500);
  }
}

void player::update_time_played() {
  // Each counter runs from 0 to 59 and carries into the next on the sixtieth count; the hours have
  // no limit.
  if (++time_ticks <= 59) return;
  time_ticks = 0;
  if (++time_seconds <= 59) return;
  time_seconds = 0;
  if (++time_minutes <= 59) return;
  time_minutes = 0;
  time_hours++;
}

void player::clear_statistics() {
  blocks_created = 0;
  blocks_destroyed = 0;
  steps_taken = 0;
  time_ticks = 0;
  time_seconds = 0;
  time_minutes = 0;
  time_hours = 0;
  restarts = 0;
}

// A teleport frame drawn translucent; facing left it goes through a mirrored copy.
static void draw_translucent(BITMAP* bmp, BITMAP* frame, int x, int y, int alpha, int facing_left) {
  set_trans_blender(255, 255, 255, alpha);
  if (!facing_left) {
    draw_trans_sprite(bmp, frame, x, y);
    return;
  }
  BITMAP* flipped = create_bitmap(32, 32);
  if (!flipped) fatal_error("Could not create hflip temp for\nplayer!");
  // The copy is filled with the mask colour first, so whatever the frame leaves uncovered stays
  // transparent.
  clear_to_color(flipped, makecol(255, 0, 255));
  draw_sprite_h_flip(flipped, frame, 0, 0);
  draw_trans_sprite(bmp, flipped, x, y);
  destroy_bitmap(flipped);
}

void player::draw(BITMAP* bmp) {
  if (teleporting || teleport_anim_in_progress()) {
    int f = teleport_anim_frame < 0 ? 0 : (teleport_anim_frame > 6 ? 6 : teleport_anim_frame);
    if (teleport_sprites[f]) draw_translucent(bmp, teleport_sprites[f], x, y, alpha, facing_left);
    return;
  }
  // The order of the tests matters: do_move sets looking_up throughout a rise, so rising has to be
  // asked first or its picture would not be seen.
  BITMAP* pose = stand_sprite;
  if (falling)
    pose = fall_sprite;
  else if (walking)
    pose = walk_sprites[walk_frame < 0 || walk_frame > 6 ? 0 : walk_frame];
  else if (rising)
    pose = rise_sprite;
  else if (looking_up)
    pose = look_up_sprite;
  else if (ducking)
    pose = duck_sprite;
  if (!pose) return;
  if (facing_left == 1)
    draw_sprite_h_flip(bmp, pose, x, y);
  else
    draw_sprite(bmp, pose, x, y);
}
