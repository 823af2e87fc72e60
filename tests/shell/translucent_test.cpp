// The fast translucent sprite draws exactly the library's pixels, eight or
// sixteen at a time, at both display depths, with the sprite's mask colour left out and the target's
// clipping kept, so the message box looks as it always did.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/shell/translucent.h"
#include "tests/support/headless.h"

namespace {

BITMAP* noise(int depth, int w, int h, unsigned seed) {
  BITMAP* b = create_bitmap_ex(depth, w, h);
  std::srand(seed);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) putpixel(b, x, y, std::rand() & 0xFFFF);
  // Some holes of the mask colour, which must stay see-through.
  for (int y = 0; y < h; y += 3) putpixel(b, (y * 7) % w, y, bitmap_mask_color(b));
  return b;
}

struct placement {
  int x, y;
  const char* what;
};

// Draws the same picture into both targets, ours through the fast loops and
// theirs through the library, and counts the pixels that differ.
int differing_pixels(BITMAP* ours, BITMAP* theirs) {
  int differing = 0;
  for (int y = 0; y < ours->h; y++)
    for (int x = 0; x < ours->w; x++) differing += getpixel(ours, x, y) != getpixel(theirs, x, y);
  return differing;
}

TEST(TranslucentSprite, MatchesTheLibraryPixelForPixel) {
  headless_allegro();
  const placement places[] = {{7, 5, "inside"}, {-9, -4, "over the top left corner"},
                              {50, 30, "over the bottom right corner"}, {70, 50, "outside"}};
  for (int wide : {0, 1}) {
    for (int depth : {15, 16})
      for (int alpha : {0, 1, 30, 128, 225, 255})
        for (const placement& p : places) {
          use_wide_blend_lanes(wide);
          SCOPED_TRACE(::testing::Message() << (wide ? "sixteen" : "eight") << " lanes, "
                                            << depth << " bits, alpha " << alpha << ", " << p.what);
          BITMAP* sprite = noise(depth, 23, 17, 1);
          BITMAP* ours = noise(depth, 64, 40, 2);
          BITMAP* theirs = noise(depth, 64, 40, 2);
          set_clip_rect(ours, 2, 1, 60, 38);
          set_clip_rect(theirs, 2, 1, 60, 38);
          BITMAP* face = noise(depth, 23, 17, 3);
          for (int y = 0; y < 17; y++)  // a face mostly see-through, as the message box's frame and text
            for (int x = 0; x < 23; x++)
              if ((x * 5 + y * 3) % 4) putpixel(face, x, y, bitmap_mask_color(face));
          draw_translucent_sprite(ours, sprite, p.x, p.y, alpha);
          set_trans_blender(255, 255, 255, alpha);
          draw_trans_sprite(theirs, sprite, p.x, p.y);
          EXPECT_EQ(differing_pixels(ours, theirs), 0) << "sprite";
          draw_panel(ours, sprite, face, p.x, p.y, alpha);
          set_trans_blender(255, 255, 255, alpha);
          draw_trans_sprite(theirs, sprite, p.x, p.y);
          masked_blit(face, theirs, 0, 0, p.x, p.y, 23, 17);
          EXPECT_EQ(differing_pixels(ours, theirs), 0) << "panel";
          destroy_bitmap(face);
          destroy_bitmap(sprite);
          destroy_bitmap(ours);
          destroy_bitmap(theirs);
        }
  }
  use_wide_blend_lanes(-1);
}

// Pictures fading in from black or out to white: the library's lit sprite.
TEST(LitSprite, MatchesTheLibraryPixelForPixel) {
  headless_allegro();
  const placement places[] = {{7, 5, "inside"}, {-9, -4, "over the top left corner"}, {70, 50, "outside"}};
  struct towards {
    int r, g, b;
    const char* name;
  };
  const towards colours[] = {{0, 0, 0, "black"}, {255, 255, 255, "white"}, {200, 40, 90, "a colour"}};
  for (int wide : {0, 1})
    for (int depth : {15, 16})
      for (const towards& c : colours)
        for (int level : {0, 1, 30, 128, 255})
          for (const placement& p : places) {
            use_wide_blend_lanes(wide);
            SCOPED_TRACE(::testing::Message() << (wide ? "sixteen" : "eight") << " lanes, " << depth << " bits, "
                                              << c.name << ", level " << level << ", " << p.what);
            BITMAP* sprite = noise(depth, 37, 17, 4);
            BITMAP* ours = noise(depth, 64, 40, 5);
            BITMAP* theirs = noise(depth, 64, 40, 5);
            set_clip_rect(ours, 2, 1, 60, 38);
            set_clip_rect(theirs, 2, 1, 60, 38);
            draw_lit_sprite_towards(ours, sprite, p.x, p.y, level, c.r, c.g, c.b);
            set_trans_blender(c.r, c.g, c.b, 0);
            draw_lit_sprite(theirs, sprite, p.x, p.y, level);
            EXPECT_EQ(differing_pixels(ours, theirs), 0);
            destroy_bitmap(sprite);
            destroy_bitmap(ours);
            destroy_bitmap(theirs);
          }
  use_wide_blend_lanes(-1);
}

}  // namespace
