// frontend_probe.cpp -- helper of the end-to-end front-end tests: writes the
// data files' own pictures the tests look for on screen, and a fixture level.
//   frontend_probe pictures OUTDIR   cursor, buttons, logo, backdrop 2, the
//                                    options and key headings, a volume box,
//                                    the key screen's waiting text, the hero
//                                    standing, eyes open and shut (.bmp)
//   frontend_probe level PATH        a small level named "Fixture Meadow"
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/shell/datafiles.h"
#include "game/world/level_file.h"
#include "tests/support/headless.h"

namespace {

// The words the key configuration shows while it waits for a key, black in
// the key font on the mask colour.
int write_waiting_text(const std::string& path) {
  FONT* f = datafile_font(d_system, 12);
  if (!f) return 1;
  BITMAP* b = create_bitmap(text_length(f, "PRESS A KEY"), text_height(f));
  clear_to_color(b, bitmap_mask_color(b));
  textout_ex(b, f, "PRESS A KEY", 0, 0, makecol(0, 0, 0), -1);
  int failed = save_bitmap(path.c_str(), b, nullptr);
  destroy_bitmap(b);
  return failed ? 1 : 0;
}

int write_pictures(const std::string& dir) {
  headless_datafiles();
  struct picture {
    DATAFILE* const* file;
    int index;
    const char* name;
  };
  const picture pictures[] = {
      {&d_system, 4, "cursor.bmp"},
      {&d_system, 1, "button.bmp"},
      {&d_system, 2, "button_lit.bmp"},
      {&d_system, 17, "logo.bmp"},
      {&d_backgrounds, 2, "backdrop2.bmp"},
      {&d_system, 34, "options_heading.bmp"},
      {&d_system, 14, "keys_heading.bmp"},
      {&d_system, 6, "volume_box.bmp"},
      {&d_system, 32, "options_rows.bmp"},
      {&d_player, 5, "hero.bmp"},
      {&d_player, 0, "hero_blink.bmp"},
  };
  for (const picture& p : pictures) {
    BITMAP* b = datafile_bitmap(*p.file, p.index);
    std::string path = dir + "/" + p.name;
    if (!b || save_bitmap(path.c_str(), b, nullptr) != 0) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
  }
  return write_waiting_text(dir + "/press_a_key.bmp");
}

// A floor of wall tiles along the bottom row, the hero's start at (2, 13),
// the exit at (17, 13), background picture 2 standing still.
int write_level(const char* path) {
  level_file::level lv;
  lv.map_name = "Fixture Meadow";
  lv.file_name = "level1.map";
  lv.next_map = "end";
  lv.start_x = 2;
  lv.start_y = 13;
  lv.exit_x = 17;
  lv.exit_y = 13;
  lv.background = 2;
  lv.x_velocity = 0;
  lv.y_velocity = 0;
  for (int x = 0; x < level_file::columns; x++) lv.block_layer[x][14] = 0;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 1;
  level_file::write(f, lv);
  return std::fclose(f) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "pictures") == 0) return write_pictures(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "level") == 0) return write_level(argv[2]);
  std::fprintf(stderr, "usage: frontend_probe pictures OUTDIR | level PATH\n");
  return 2;
}
