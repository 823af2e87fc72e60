// story_scene.h -- what the introduction and the ending share: the story song
// and the full-screen story pictures of d_system, whole or faded.
#pragma once

#include <allegro.h>

// Stops whatever song plays and starts the story song, looped.
void play_story_song();

// Picture `object` of d_system at (0, 0): whole, translucent with alpha
// `fade` (0 to 255), or lit towards white by `fade`. A missing picture draws
// nothing; the blender is left at (0, 0, 0, 0).
void draw_story_picture(BITMAP* bmp, int object);
void draw_story_picture_faded(BITMAP* bmp, int object, int fade);
void draw_story_picture_whitened(BITMAP* bmp, int object, int fade);
