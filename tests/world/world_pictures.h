// world_pictures.h -- the pictures the world tests draw with: either a small
// made-up set whose transparent holes let every layer show somewhere, or the
// game's own staged data files. Checks compare with whichever set is in use.
#pragma once

#include <allegro.h>

#include <string>

// Which pictures a test runs with.
enum class picture_set { made_up, staged };
std::string picture_set_name(picture_set s);

// Puts the set into d_tiles, d_build_tiles, d_backgrounds and d_system.
void use_pictures(picture_set s);
// Puts back what was there before use_pictures.
void restore_pictures();

// The made-up set's layout, for tests that rely on it:
//  d_tiles 0: opaque in rows 16-31 only; 1: opaque in columns 16-31 only; 2, 3: opaque all over.
//  d_build_tiles strips 1, 3, 4, 7, 8, 10, 11: 9 to 15 frames, each strip its own
//    number (build_strip_frames), so that a count not read from the width shows;
//    frame k opaque in rows 0-7 only, except strip 8 (opaque in rows 8-15, columns 0-7).
//  d_build_tiles 12 (exit): 6 frames; frame f opaque on pixel row f only.
//  d_build_tiles 16 (sparkles): 4 frames; frame f opaque in rows 0-3, columns 4f to 4f+3.
//  special block pictures: opaque but for a hole at rows 12-19, columns 12-19.
//  d_backgrounds 1, 2: 640 x 480 noise.
//  d_system 15: the library's font; 18-25: 6 x 5 frame pieces of one colour each.

// Frames of the made-up set's build strip at d_build_tiles `index` (0 for a
// picture that is no strip).
int build_strip_frames(int index);

// A made-up strip for a single test (frames of 32 x 32, each of one colour,
// opaque in rows 0..7); the caller destroys it.
BITMAP* make_strip(int frames);

// Is the pixel the mask colour?
bool masked(BITMAP* b, int x, int y);
