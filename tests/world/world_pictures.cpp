// world_pictures.cpp -- the pictures of the world tests.
#include "tests/world/world_pictures.h"


#include <vector>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "game/shell/datafiles.h"
#include "tests/support/headless.h"

namespace {

// Supplies the four data files the world tests draw from, either generated in memory or set up by
// headless_datafiles. Installing a set stores the current global pointers and then redirects them;
// restoring copies the stored ones back. The generated set is built on first use, shared by the
// tests that follow and freed by a gtest environment at the end. Its sizes, shapes and colours
// depend on the index, so a test can tell from a width or a pixel which picture was used.
struct saved_files {
  DATAFILE *tiles, *build, *backgrounds, *system;
};
saved_files before{};

// One made-up data file: its objects and the array that holds them.
struct made_up_file {
  std::vector<DATAFILE> objects;
  void add_bitmap(BITMAP* b) { objects.push_back({b, DAT_BITMAP, 0, nullptr}); }
  void add_font(FONT* f) { objects.push_back({f, DAT_FONT, 0, nullptr}); }
  // Comes after the last add: another one could move the array and leave earlier pointers to it
  // dangling.
  DATAFILE* finish() {
    objects.push_back({nullptr, DAT_END, 0, nullptr});
    return objects.data();
  }
};

made_up_file tiles_file, build_file, backgrounds_file, system_file;
bool made = false;

// Frees the made-up pictures after the last test, while the library still runs.
class made_up_pictures_release : public ::testing::Environment {
 public:
  void TearDown() override {
    for (made_up_file* f : {&tiles_file, &build_file, &backgrounds_file, &system_file}) {
      // The font entry is skipped because it is Allegro's own font, not one made here.
      for (DATAFILE& d : f->objects)
        if (d.type == DAT_BITMAP) destroy_bitmap(static_cast<BITMAP*>(d.dat));
      f->objects.clear();
    }
    // Lets make_set build everything again if the tests are run for another round.
    made = false;
  }
};

// Channels stay below 240 and green is at least 30, so no result equals the true-colour mask,
// bright magenta. colour(1), for example, is (107, 131, 177).
int colour(int i) { return makecol(40 + (i * 67) % 200, 30 + (i * 101) % 210, 20 + (i * 157) % 220); }

// A picture of one colour, opaque only inside the given rectangle.
BITMAP* picture(int w, int h, int c, int x0, int y0, int x1, int y1) {
  BITMAP* b = create_bitmap(w, h);
  clear_to_color(b, bitmap_mask_color(b));
  rectfill(b, x0, y0, x1, y1, c);
  return b;
}

BITMAP* noise(int seed) {
  BITMAP* b = create_bitmap(640, 480);
  // Unsigned arithmetic wraps, so a seed gives the same picture each time.
  unsigned v = static_cast<unsigned>(seed) * 2654435761u + 1;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      v = v * 1103515245u + 12345u;
      int c = makecol((v >> 8) & 255, (v >> 16) & 255, (v >> 24) & 255);
      // Black replaces the mask colour, so a background has no transparent pixels.
      putpixel(b, x, y, c == bitmap_mask_color(b) ? 0 : c);
    }
  return b;
}

// A strip of 32 x 32 frames, frame k of its own colour, opaque inside the rectangle.
BITMAP* strip(int frames, int seed, int x0, int y0, int x1, int y1) {
  BITMAP* b = create_bitmap(frames * 32, 32);
  clear_to_color(b, bitmap_mask_color(b));
  for (int k = 0; k < frames; k++) rectfill(b, k * 32 + x0, y0, k * 32 + x1, y1, colour(seed * 10 + k));
  return b;
}

void make_set() {
  if (made) return;
  made = true;
  static bool release_registered = false;
  // Registered once for the whole run, as gtest keeps the environment and would otherwise hold
  // several.
  if (!release_registered) ::testing::AddGlobalTestEnvironment(new made_up_pictures_release);
  release_registered = true;
  // The order of these calls is the index in the data file, so a picture cannot be moved or left
  // out without shifting the later ones.
  tiles_file.add_bitmap(picture(32, 32, colour(1), 0, 16, 31, 31));
  tiles_file.add_bitmap(picture(32, 32, colour(2), 16, 0, 31, 31));
  tiles_file.add_bitmap(picture(32, 32, colour(3), 0, 0, 31, 31));
  tiles_file.add_bitmap(picture(32, 32, colour(4), 0, 0, 31, 31));
  for (int i = 0; i <= 18; i++) {
    BITMAP* b;
    // Frame f is opaque only on row f, so the visible row tells which frame was drawn.
    if (i == 12) {
      b = create_bitmap(6 * 32, 32);
      clear_to_color(b, bitmap_mask_color(b));
      for (int f = 0; f < 6; f++) hline(b, f * 32, f, f * 32 + 31, colour(120 + f));
    } else if (i == 16) {
      // Frame f holds a 4 by 4 square that starts at x 4f: in frame 2 it covers columns 8 to 11.
      b = create_bitmap(4 * 32, 32);
      clear_to_color(b, bitmap_mask_color(b));
      for (int f = 0; f < 4; f++) rectfill(b, f * 32 + 4 * f, 0, f * 32 + 4 * f + 3, 3, colour(160 + f));
    } else if (i == 8) {
      // Opaque in another place than the other build strips, rows 8 to 15 instead of 0 to 7.
      b = strip(build_strip_frames(i), i, 0, 8, 7, 15);
    } else if (build_strip_frames(i) > 0) {
      b = strip(build_strip_frames(i), i, 0, 0, 31, 7);
    } else {
      b = picture(32, 32, colour(200 + i), 0, 0, 31, 31);
      // Leaves a transparent 8 by 8 hole in the middle, so drawing that ignores the mask shows.
      rectfill(b, 12, 12, 19, 19, bitmap_mask_color(b));
    }
    build_file.add_bitmap(b);
  }
  // Fills index 0, so that the two noise pictures land on 1 and 2.
  BITMAP* unused = create_bitmap(640, 480);
  clear_bitmap(unused);
  backgrounds_file.add_bitmap(unused);
  backgrounds_file.add_bitmap(noise(1));
  backgrounds_file.add_bitmap(noise(2));
  for (int i = 0; i <= 25; i++) {
    if (i == 15)
      system_file.add_font(font);
    else
      system_file.add_bitmap(picture(6, 5, colour(300 + i), 0, 0, 5, 4));
  }
  tiles_file.finish();
  build_file.finish();
  backgrounds_file.finish();
  system_file.finish();
}

}  // namespace

// Zero means a single picture, not a strip. The other counts all differ, and make_set takes the
// strips' widths from them.
int build_strip_frames(int index) {
  switch (index) {
    case 1: return 9;    // a Crumbling Block breaks
    case 3: return 10;   // Down Block built
    case 4: return 11;   // Down Block destroyed
    case 7: return 12;   // Standing Block built
    case 8: return 13;   // Standing Block destroyed
    case 10: return 14;  // Up Block built
    case 11: return 15;  // Up Block destroyed
    default: return 0;
  }
}

std::string picture_set_name(picture_set s) { return s == picture_set::made_up ? "MadeUp" : "Staged"; }

void use_pictures(picture_set s) {
  headless_allegro();
  // Holds one set only, the one in place at the latest call.
  before = {d_tiles, d_build_tiles, d_backgrounds, d_system};
  if (s == picture_set::staged) {
    static saved_files staged{};
    if (!staged.tiles) {
      // Cleared first, so what is kept as staged cannot be a made-up file. The static makes this
      // happen once; later calls reuse the pointers.
      d_tiles = d_build_tiles = d_backgrounds = d_system = nullptr;
      headless_datafiles();
      staged = {d_tiles, d_build_tiles, d_backgrounds, d_system};
    }
    d_tiles = staged.tiles;
    d_build_tiles = staged.build;
    d_backgrounds = staged.backgrounds;
    d_system = staged.system;
    return;
  }
  make_set();
  d_tiles = tiles_file.objects.data();
  d_build_tiles = build_file.objects.data();
  d_backgrounds = backgrounds_file.objects.data();
  d_system = system_file.objects.data();
}

void restore_pictures() {
  d_tiles = before.tiles;
  d_build_tiles = before.build;
  d_backgrounds = before.backgrounds;
  d_system = before.system;
}

BITMAP* make_strip(int frames) { return strip(frames, 77, 0, 0, 31, 7); }

bool masked(BITMAP* b, int x, int y) { return getpixel(b, x, y) == bitmap_mask_color(b); }
