// story_scene.cpp -- the story song and the story pictures of the two scenes.
#include "game/story/story_scene.h"

#include "game/shell/datafiles.h"
#include "game/shell/translucent.h"

namespace {

// An index into d_system, looked up with the type DAT_MIDI, so it has to follow the order of
// objects in that data file.
constexpr int story_song = 26;  // of d_system

// Brings a fade into the 0 to 255 of an alpha: 300 becomes 255 and -5 becomes 0.
int clamp_fade(int fade) { return fade < 0 ? 0 : (fade > 255 ? 255 : fade); }

}  // namespace

void play_story_song() {
  stop_midi();
  // The old song is already stopped here, so a missing song leaves silence.
  MIDI* song = static_cast<MIDI*>(datafile_object(d_system, story_song, DAT_MIDI));
  if (song) play_midi(song, TRUE);
}

void draw_story_picture(BITMAP* bmp, int object) {
  BITMAP* p = datafile_bitmap(d_system, object);
  if (p) draw_sprite(bmp, p, 0, 0);
}

void draw_story_picture_faded(BITMAP* bmp, int object, int fade) {
  BITMAP* p = datafile_bitmap(d_system, object);
  if (!p) return;
  draw_translucent_sprite(bmp, p, 0, 0, clamp_fade(fade));
  // The blender is one global setting of Allegro; without this reset, later translucent drawing
  // would start from this picture's fade.
  set_trans_blender(0, 0, 0, 0);
}

void draw_story_picture_whitened(BITMAP* bmp, int object, int fade) {
  BITMAP* p = datafile_bitmap(d_system, object);
  if (!p) return;
  draw_lit_sprite_towards(bmp, p, 0, 0, clamp_fade(fade), 255, 255, 255);
  set_trans_blender(0, 0, 0, 0);
}
