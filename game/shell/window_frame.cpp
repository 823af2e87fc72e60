// window_frame.cpp -- the frame of the game's windows.
#include "game/shell/window_frame.h"

#include "game/shell/datafiles.h"

namespace {

// Pieces of d_system.
constexpr int piece_bottom_left = 18, piece_bottom = 19, piece_bottom_right = 20;
constexpr int piece_left = 21, piece_right = 22, piece_top = 23;
constexpr int piece_top_left = 24, piece_top_right = 25;

// A missing piece measures 0, which leaves the offsets in draw_window_frame harmlessly unshifted.
int piece_w(int index) {
  BITMAP* p = datafile_bitmap(d_system, index);
  return p ? p->w : 0;
}

int piece_h(int index) {
  BITMAP* p = datafile_bitmap(d_system, index);
  return p ? p->h : 0;
}

void stretch_piece(BITMAP* bmp, int index, int x, int y, int w, int h) {
  BITMAP* p = datafile_bitmap(d_system, index);
  // Stops both a zero thickness from a missing piece and a zero or negative length from the
  // caller.
  if (p && w > 0 && h > 0) stretch_sprite(bmp, p, x, y, w, h);
}

// Drawn at the piece's own size whatever the rectangle's, so even an empty one gets its corners.
void corner(BITMAP* bmp, int index, int x, int y) {
  BITMAP* p = datafile_bitmap(d_system, index);
  if (p) draw_sprite(bmp, p, x, y);
}

}  // namespace

void draw_window_frame(BITMAP* bmp, int x, int y, int w, int h) {
  // With x = 100, w = 50 and side pieces 8 wide, the left edge covers columns 92 to 99 and the
  // right 150 to 157.
  stretch_piece(bmp, piece_left, x - piece_w(piece_left), y, piece_w(piece_left), h);
  stretch_piece(bmp, piece_right, x + w, y, piece_w(piece_right), h);
  stretch_piece(bmp, piece_top, x, y - piece_h(piece_top), w, piece_h(piece_top));
  stretch_piece(bmp, piece_bottom, x, y + h, w, piece_h(piece_bottom));
  // Corners are offset by their own size, not by the thickness of the edges.
  corner(bmp, piece_top_left, x - piece_w(piece_top_left), y - piece_h(piece_top_left));
  corner(bmp, piece_bottom_left, x - piece_w(piece_bottom_left), y + h);
  corner(bmp, piece_top_right, x + w, y - piece_h(piece_top_right));
  corner(bmp, piece_bottom_right, x + w, y + h);
}
