// library_overrides.h -- two of the library's internals that both programs
// take over, because the library gives no setting for them and they were
// most of what an idle frame cost on a common desktop:
//
// - Its background thread (X input, the window's upkeep) sleeps in select()
//   with no descriptors and a 1 ms timeout between passes, a thousand
//   wake-ups a second. This unit's select() takes the library's calls in
//   place of the C library's and stretches exactly that sleep to
//   library_poll_sleep_us; every other call goes on unchanged. Input is
//   still read 250 times a second, about four times a tick.
// - At 15 or 16 bits on a 24-bit desktop (32 bits a pixel) the library
//   converts each frame for the window pixel by pixel through two tables:
//   40 % of the game's CPU on the title menu. The library picks its
//   converter through _get_colorconv_blitter, which this unit defines in its
//   place: for 15 or 16 bits to 32 it hands back one that widens each channel
//   by repeating its top bits (a row at a time, in vector registers), in the
//   library's own 32-bit layout. Its levels are evenly spaced where the
//   library's tables are off by a step here and there (green level 4 became
//   32 and blue level 4 became 33); no picture changes by more than that.
//   Every other pair of depths is the library's.
//
// The object is linked into each program whole (an object library), so the
// definitions are always the ones the library finds.
#pragma once

constexpr long library_poll_sleep_us = 4000;

// What a select() sleep of `timeout_us` with `descriptors` descriptors becomes.
long stretched_library_sleep_us(int descriptors, long timeout_us);

// The library's own converter for the depths given, bypassing the one above
// (for the tests that compare the two).
struct GRAPHICS_RECT;
using colour_converter = void(GRAPHICS_RECT* src, GRAPHICS_RECT* dest);
colour_converter* library_colour_converter(int from_depth, int to_depth);
