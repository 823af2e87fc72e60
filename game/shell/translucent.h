// translucent.h -- translucent sprites at the speed of a plain blit.
//
// The library's draw_trans_sprite and draw_lit_sprite call its blender
// through a pointer for every pixel; over a panel as large as the message
// box that costs more than copying the whole frame to the screen, and a whole
// picture fading in cost some milliseconds a frame. This draws the same
// pixels (the library's own 15/16-bit arithmetic) in one tight loop.
#pragma once

#include <allegro.h>

// As set_trans_blender(255, 255, 255, alpha) then draw_trans_sprite(bmp,
// sprite, x, y): the sprite's mask colour is left out, the rest blended over
// bmp at alpha (0-255), clipped to bmp's clipping rectangle. Memory bitmaps
// of one depth, 15 or 16 bits, take the fast loop; anything else goes to the
// library.
void draw_translucent_sprite(BITMAP* bmp, BITMAP* sprite, int x, int y, int alpha);

// As set_trans_blender(r, g, b, 0) then draw_lit_sprite(bmp, sprite, x, y,
// level): the sprite's pixels but its mask colour moved towards the colour
// (r, g, b) by level (0-255) and written over bmp, clipped to bmp's clipping
// rectangle; the library's pixels, in the fast loop where the depths allow.
void draw_lit_sprite_towards(BITMAP* bmp, BITMAP* sprite, int x, int y, int level, int r, int g, int b);

// A panel in one pass, as draw_translucent_sprite(bmp, backing, x, y, alpha)
// then masked_blit of `face` over it: where `face` holds a colour other than
// its mask colour that colour is copied; elsewhere `backing` is blended.
// `face` is at least as large as `backing`.
void draw_panel(BITMAP* bmp, BITMAP* backing, BITMAP* face, int x, int y, int alpha);

// The fast loops take sixteen pixels at a time where the processor has AVX2
// (1, the default -1) or eight always (0): for the tests of both.
void use_wide_blend_lanes(int wanted);
