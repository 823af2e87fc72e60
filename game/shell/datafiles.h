// datafiles.h -- the seven password-protected data files under data/.
#pragma once

#include <allegro.h>

extern DATAFILE* d_player;       // hero sprites 0-21
extern DATAFILE* d_tiles;        // wall and decoration tiles, 32 x 32
extern DATAFILE* d_build_tiles;  // special tiles and animation strips 0-18
extern DATAFILE* d_sounds;       // samples 0-6
extern DATAFILE* d_backgrounds;  // 640 x 480 pictures, map background n at index n
extern DATAFILE* d_system;       // fonts, menu and story pictures, the story song
extern DATAFILE* d_portraits;    // speaker portraits of the message box

// Loads all seven in order; the first that fails ends the program with its message.
void load_datafiles();
// Unloads them (safe when some were never loaded).
void unload_datafiles();

// Objects in a data file, not counting the hidden info object a packer may leave last.
int datafile_count(const DATAFILE* d);
// Object i of d when it exists and has the type asked for, else nullptr.
void* datafile_object(const DATAFILE* d, int i, int type);
inline BITMAP* datafile_bitmap(const DATAFILE* d, int i) {
  return static_cast<BITMAP*>(datafile_object(d, i, DAT_BITMAP));
}
inline FONT* datafile_font(const DATAFILE* d, int i) { return static_cast<FONT*>(datafile_object(d, i, DAT_FONT)); }
// Draws bitmap i of d masked at (x, y), exactly as draw_sprite does, from a
// run-length copy made the first time it is drawn: a masked picture redrawn
// every frame over a moving backdrop then costs a fraction of a pixel-by-pixel
// test. Nothing is drawn when d has no such bitmap. The copies are freed with
// the data files.
void draw_datafile_sprite(BITMAP* bmp, const DATAFILE* d, int i, int x, int y);
// Frees the run-length copies (unload_datafiles does it first).
void free_datafile_sprites();

inline SAMPLE* datafile_sample(const DATAFILE* d, int i) {
  return static_cast<SAMPLE*>(datafile_object(d, i, DAT_SAMPLE));
}
