// translucent.cpp -- the 15/16-bit blend in one loop.
#include "game/shell/translucent.h"

#include <algorithm>
#include <cstdint>

namespace {

// The library's blend of two 15- or 16-bit pixels: the three channels spread
// apart in one word with room between them, mixed at once. The library does
// it in unsigned arithmetic, where a negative difference wraps; worked through,
// that is the floor of the signed product over 32, which this computes without
// the wrap, so the pixels are the same and the loop has no branch to take.
inline std::uint16_t blend(std::uint32_t src, std::uint32_t dst, std::int64_t n, std::uint32_t spread) {
  std::int64_t x = (src | (src << 16)) & spread;
  std::int64_t y = (dst | (dst << 16)) & spread;
  auto result = static_cast<std::uint32_t>((y + (((x - y) * n) >> 5)) & spread);
  return static_cast<std::uint16_t>((result & 0xFFFF) | (result >> 16));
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

std::int64_t blend_level(int alpha) { return alpha > 0 ? (alpha + 1) / 8 : 0; }
std::uint32_t spread_of(BITMAP* bmp) { return bitmap_color_depth(bmp) == 15 ? 0x3E07C1FU : 0x7E0F81FU; }

const std::uint16_t* row_of(BITMAP* b, int y, int x) { return reinterpret_cast<const std::uint16_t*>(b->line[y]) + x; }

}  // namespace

void draw_translucent_sprite(BITMAP* bmp, BITMAP* sprite, int x, int y, int alpha) {
  if (!fast_path(bmp, sprite)) {
    set_trans_blender(255, 255, 255, alpha);
    draw_trans_sprite(bmp, sprite, x, y);
    return;
  }
  std::int64_t n = blend_level(alpha);
  std::uint32_t spread = spread_of(bmp);
  std::uint16_t mask = static_cast<std::uint16_t>(bitmap_mask_color(sprite));
  clipped c = clip(bmp, x, y, sprite->w, sprite->h);
  for (int py = c.y0; py < c.y1; py++) {
    const std::uint16_t* s = row_of(sprite, py - y, c.x0 - x);
    auto* d = reinterpret_cast<std::uint16_t*>(bmp->line[py]) + c.x0;
    for (int i = 0; i < c.x1 - c.x0; i++)
      d[i] = s[i] != mask ? blend(s[i], d[i], n, spread) : d[i];
  }
}

void draw_panel(BITMAP* bmp, BITMAP* backing, BITMAP* face, int x, int y, int alpha) {
  if (!fast_path(bmp, backing) || !fast_path(bmp, face) || face->w < backing->w || face->h < backing->h) {
    draw_translucent_sprite(bmp, backing, x, y, alpha);
    masked_blit(face, bmp, 0, 0, x, y, backing->w, backing->h);
    return;
  }
  std::int64_t n = blend_level(alpha);
  std::uint32_t spread = spread_of(bmp);
  std::uint16_t mask = static_cast<std::uint16_t>(bitmap_mask_color(backing));
  clipped c = clip(bmp, x, y, backing->w, backing->h);
  for (int py = c.y0; py < c.y1; py++) {
    const std::uint16_t* b = row_of(backing, py - y, c.x0 - x);
    const std::uint16_t* f = row_of(face, py - y, c.x0 - x);
    auto* d = reinterpret_cast<std::uint16_t*>(bmp->line[py]) + c.x0;
    for (int i = 0; i < c.x1 - c.x0; i++) {
      std::uint16_t under = b[i] != mask ? blend(b[i], d[i], n, spread) : d[i];
      d[i] = f[i] != mask ? f[i] : under;
    }
  }
}
