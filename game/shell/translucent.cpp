// translucent.cpp -- the 15/16-bit blend in one loop.
#include "game/shell/translucent.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The library's blend of two 15- or 16-bit pixels, channel by channel: each
// moves from the target's value towards the sprite's by n/32 of the way,
// rounded down (the library's unsigned arithmetic, worked through, gives the
// floor of the signed product over 32). The rows' last few pixels; the rest
// go eight at a time through blend8 below.
template <int green_bits>
inline std::uint16_t blend(unsigned src, unsigned dst, int n) {
  constexpr int red_shift = 5 + green_bits;
  constexpr unsigned green_max = (1u << green_bits) - 1;
  int sr = (src >> red_shift) & 31, sg = (src >> 5) & green_max, sb = src & 31;
  int dr = (dst >> red_shift) & 31, dg = (dst >> 5) & green_max, db = dst & 31;
  int r = dr + (((sr - dr) * n) >> 5), g = dg + (((sg - dg) * n) >> 5), b = db + (((sb - db) * n) >> 5);
  return static_cast<std::uint16_t>((r << red_shift) | (g << 5) | b);
}

bool fast_path(BITMAP* bmp, BITMAP* sprite) {
  int depth = bitmap_color_depth(bmp);
  return is_memory_bitmap(bmp) && is_memory_bitmap(sprite) && (depth == 15 || depth == 16) &&
         bitmap_color_depth(sprite) == depth;
}

// The rows and columns of a w x h picture at (x, y) that bmp's clipping keeps.
struct clipped {
  int x0, x1, y0, y1;
};
clipped clip(BITMAP* bmp, int x, int y, int w, int h) {
  return {std::max(x, bmp->cl), std::min(x + w, bmp->cr), std::max(y, bmp->ct), std::min(y + h, bmp->cb)};
}

int blend_level(int alpha) { return alpha > 0 ? (alpha + 1) / 8 : 0; }

const std::uint16_t* row_of(BITMAP* b, int y, int x) { return reinterpret_cast<const std::uint16_t*>(b->line[y]) + x; }
std::uint16_t* target_row(BITMAP* b, int y, int x) { return reinterpret_cast<std::uint16_t*>(b->line[y]) + x; }

// Eight pixels at once in 16-bit lanes: every product of a channel difference
// (at most 63) and n (at most 32) fits, and the shift right rounds down as
// the scalar blend does.
typedef std::int16_t lanes __attribute__((vector_size(16)));

template <int green_bits>
inline lanes blend8(lanes src, lanes dst, std::int16_t n) {
  constexpr int red_shift = 5 + green_bits;
  const lanes five_bits = lanes{} + 31;
  const lanes green_max = lanes{} + static_cast<std::int16_t>((1 << green_bits) - 1);
  lanes sr = (src >> red_shift) & five_bits, sg = (src >> 5) & green_max, sb = src & five_bits;
  lanes dr = (dst >> red_shift) & five_bits, dg = (dst >> 5) & green_max, db = dst & five_bits;
  lanes r = dr + (((sr - dr) * n) >> 5), g = dg + (((sg - dg) * n) >> 5), b = db + (((sb - db) * n) >> 5);
  return (r << red_shift) | (g << 5) | b;
}

lanes load8(const std::uint16_t* p) {
  lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void store8(std::uint16_t* p, lanes v) { std::memcpy(p, &v, sizeof v); }

// One row: dst[i] gets the blend of under[i] where under[i] is not the mask,
// then face[i] where face (when given) is not the mask.
template <int green_bits>
void blend_row(std::uint16_t* dst, const std::uint16_t* under, const std::uint16_t* face, int count,
               std::uint16_t mask, int n) {
  int i = 0;
  const lanes masks = lanes{} + static_cast<std::int16_t>(mask);
  for (; i + 8 <= count; i += 8) {
    lanes d = load8(dst + i), u = load8(under + i);
    lanes mixed = blend8<green_bits>(u, d, static_cast<std::int16_t>(n));
    lanes keep_under = u != masks;
    lanes out = (mixed & keep_under) | (d & ~keep_under);
    if (face) {
      lanes f = load8(face + i);
      lanes keep_face = f != masks;
      out = (f & keep_face) | (out & ~keep_face);
    }
    store8(dst + i, out);
  }
  for (; i < count; i++) {
    std::uint16_t out = under[i] != mask ? blend<green_bits>(under[i], dst[i], n) : dst[i];
    dst[i] = face && face[i] != mask ? face[i] : out;
  }
}

template <int green_bits>
void blend_sprite(BITMAP* bmp, BITMAP* sprite, int x, int y, int alpha) {
  int n = blend_level(alpha);
  std::uint16_t mask = static_cast<std::uint16_t>(bitmap_mask_color(sprite));
  clipped c = clip(bmp, x, y, sprite->w, sprite->h);
  for (int py = c.y0; py < c.y1; py++)
    blend_row<green_bits>(target_row(bmp, py, c.x0), row_of(sprite, py - y, c.x0 - x), nullptr, c.x1 - c.x0,
                          mask, n);
}

template <int green_bits>
void blend_panel(BITMAP* bmp, BITMAP* backing, BITMAP* face, int x, int y, int alpha) {
  int n = blend_level(alpha);
  std::uint16_t mask = static_cast<std::uint16_t>(bitmap_mask_color(backing));
  clipped c = clip(bmp, x, y, backing->w, backing->h);
  for (int py = c.y0; py < c.y1; py++)
    blend_row<green_bits>(target_row(bmp, py, c.x0), row_of(backing, py - y, c.x0 - x),
                          row_of(face, py - y, c.x0 - x), c.x1 - c.x0, mask, n);
}

}  // namespace

void draw_translucent_sprite(BITMAP* bmp, BITMAP* sprite, int x, int y, int alpha) {
  if (!fast_path(bmp, sprite)) {
    set_trans_blender(255, 255, 255, alpha);
    draw_trans_sprite(bmp, sprite, x, y);
    return;
  }
  if (bitmap_color_depth(bmp) == 15)
    blend_sprite<5>(bmp, sprite, x, y, alpha);
  else
    blend_sprite<6>(bmp, sprite, x, y, alpha);
}

void draw_panel(BITMAP* bmp, BITMAP* backing, BITMAP* face, int x, int y, int alpha) {
  if (!fast_path(bmp, backing) || !fast_path(bmp, face) || face->w < backing->w || face->h < backing->h) {
    draw_translucent_sprite(bmp, backing, x, y, alpha);
    masked_blit(face, bmp, 0, 0, x, y, backing->w, backing->h);
    return;
  }
  if (bitmap_color_depth(bmp) == 15)
    blend_panel<5>(bmp, backing, face, x, y, alpha);
  else
    blend_panel<6>(bmp, backing, face, x, y, alpha);
}
