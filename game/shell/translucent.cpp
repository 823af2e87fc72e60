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
// go eight or sixteen at a time through blend_lanes below.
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

// Eight pixels at once in 16-bit lanes (sixteen where the processor has
// AVX2): every product of a channel difference (at most 63) and n (at most
// 32) fits, and the shift right rounds down as the scalar blend does.
typedef std::int16_t lanes8 __attribute__((vector_size(16)));
typedef std::int16_t lanes16 __attribute__((vector_size(32)));

template <int green_bits, typename V>
__attribute__((always_inline)) inline void blend_lanes(const V& src, const V& dst, std::int16_t n, V& out) {
  constexpr int red_shift = 5 + green_bits;
  const V five_bits = V{} + 31;
  const V green_max = V{} + static_cast<std::int16_t>((1 << green_bits) - 1);
  V sr = (src >> red_shift) & five_bits, sg = (src >> 5) & green_max, sb = src & five_bits;
  V dr = (dst >> red_shift) & five_bits, dg = (dst >> 5) & green_max, db = dst & five_bits;
  V r = dr + (((sr - dr) * n) >> 5), g = dg + (((sg - dg) * n) >> 5), b = db + (((sb - db) * n) >> 5);
  out = (r << red_shift) | (g << 5) | b;
}

// One row: dst[i] gets the blend of under[i] where under[i] is not the mask,
// then face[i] where face (when given) is not the mask. Lit, under[i] is the
// target of the blend and `colour` is blended over it instead.
template <int green_bits, typename V, bool lit>
__attribute__((always_inline)) inline void blend_row(std::uint16_t* dst, const std::uint16_t* under,
                                                     const std::uint16_t* face, int count, std::uint16_t mask,
                                                     int n, std::uint16_t colour) {
  constexpr int width = sizeof(V) / sizeof(std::uint16_t);
  int i = 0;
  const V masks = V{} + static_cast<std::int16_t>(mask);
  const V colours = V{} + static_cast<std::int16_t>(colour);
  for (; i + width <= count; i += width) {
    V d, u, mixed;
    std::memcpy(&d, dst + i, sizeof d);
    std::memcpy(&u, under + i, sizeof u);
    if (lit)
      blend_lanes<green_bits, V>(colours, u, static_cast<std::int16_t>(n), mixed);
    else
      blend_lanes<green_bits, V>(u, d, static_cast<std::int16_t>(n), mixed);
    V keep_under = u != masks;
    V out = (mixed & keep_under) | (d & ~keep_under);
    if (face) {
      V f;
      std::memcpy(&f, face + i, sizeof f);
      V keep_face = f != masks;
      out = (f & keep_face) | (out & ~keep_face);
    }
    std::memcpy(dst + i, &out, sizeof out);
  }
  for (; i < count; i++) {
    std::uint16_t mixed = lit ? blend<green_bits>(colour, under[i], n) : blend<green_bits>(under[i], dst[i], n);
    std::uint16_t out = under[i] != mask ? mixed : dst[i];
    dst[i] = face && face[i] != mask ? face[i] : out;
  }
}

// The rows of a picture at (x, y) blended over bmp, its clipping kept, and
// `face` (when given) copied over them; lit, the picture's own pixels are
// blended towards `colour` instead and written over bmp.
struct blend_job {
  BITMAP* bmp;
  BITMAP* under;
  BITMAP* face;
  int x, y, n;
  bool lit = false;
  std::uint16_t colour = 0;
};

template <int green_bits, typename V, bool lit>
__attribute__((always_inline)) inline void blend_rows_as(const blend_job& j) {
  std::uint16_t mask = static_cast<std::uint16_t>(bitmap_mask_color(j.under));
  clipped c = clip(j.bmp, j.x, j.y, j.under->w, j.under->h);
  for (int py = c.y0; py < c.y1; py++)
    blend_row<green_bits, V, lit>(target_row(j.bmp, py, c.x0), row_of(j.under, py - j.y, c.x0 - j.x),
                                  j.face ? row_of(j.face, py - j.y, c.x0 - j.x) : nullptr, c.x1 - c.x0, mask, j.n,
                                  j.colour);
}

template <int green_bits, typename V>
__attribute__((always_inline)) inline void blend_rows(const blend_job& j) {
  if (j.lit)
    blend_rows_as<green_bits, V, true>(j);
  else
    blend_rows_as<green_bits, V, false>(j);
}

void blend_rows_15(const blend_job& j) { blend_rows<5, lanes8>(j); }
void blend_rows_16(const blend_job& j) { blend_rows<6, lanes8>(j); }
__attribute__((target("avx2"))) void blend_rows_15_avx2(const blend_job& j) { blend_rows<5, lanes16>(j); }
__attribute__((target("avx2"))) void blend_rows_16_avx2(const blend_job& j) { blend_rows<6, lanes16>(j); }

int wide_lanes_wanted = -1;  // -1: as the processor allows

bool wide_lanes() {
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  return wide_lanes_wanted < 0 ? has_avx2 : wide_lanes_wanted && has_avx2;
}

void blend_job_rows(int depth, const blend_job& j) {
  bool wide = wide_lanes();
  if (depth == 15)
    (wide ? blend_rows_15_avx2 : blend_rows_15)(j);
  else
    (wide ? blend_rows_16_avx2 : blend_rows_16)(j);
}

}  // namespace

void use_wide_blend_lanes(int wanted) { wide_lanes_wanted = wanted; }

void draw_translucent_sprite(BITMAP* bmp, BITMAP* sprite, int x, int y, int alpha) {
  if (!fast_path(bmp, sprite)) {
    set_trans_blender(255, 255, 255, alpha);
    draw_trans_sprite(bmp, sprite, x, y);
    return;
  }
  blend_job_rows(bitmap_color_depth(bmp), {bmp, sprite, nullptr, x, y, blend_level(alpha)});
}

void draw_lit_sprite_towards(BITMAP* bmp, BITMAP* sprite, int x, int y, int level, int r, int g, int b) {
  if (!fast_path(bmp, sprite)) {
    set_trans_blender(r, g, b, 0);
    draw_lit_sprite(bmp, sprite, x, y, level);
    return;
  }
  int depth = bitmap_color_depth(bmp);
  blend_job j{bmp, sprite, nullptr, x, y, blend_level(level)};
  j.lit = true;
  j.colour = static_cast<std::uint16_t>(makecol_depth(depth, r, g, b));
  blend_job_rows(depth, j);
}

void draw_panel(BITMAP* bmp, BITMAP* backing, BITMAP* face, int x, int y, int alpha) {
  if (!fast_path(bmp, backing) || !fast_path(bmp, face) || face->w < backing->w || face->h < backing->h) {
    draw_translucent_sprite(bmp, backing, x, y, alpha);
    masked_blit(face, bmp, 0, 0, x, y, backing->w, backing->h);
    return;
  }
  blend_job_rows(bitmap_color_depth(bmp), {bmp, backing, face, x, y, blend_level(alpha)});
}
