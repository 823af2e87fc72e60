// frontend_probe.cpp -- helper of the end-to-end front-end tests: writes the
// data files' own pictures the tests look for on screen, and a fixture level.
//   frontend_probe pictures OUTDIR   cursor, buttons, logo, backdrop 2, the
//                                    options and key headings, a volume box,
//                                    the key screen's waiting text, the hero
//                                    standing, eyes open and shut, the slot
//                                    screens' slots and headings (.bmp)
//   frontend_probe level PATH [NAME FILE]
//                                    a small level named "Fixture Meadow"
//                                    (or NAME) whose own file name is
//                                    level1.map (or FILE)
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/shell/datafiles.h"
#include "game/world/level_file.h"
#include "tests/support/headless.h"

namespace {

// A text as a screen draws it, in a font of d_system and one colour on the
// mask colour.
int write_text(const std::string& path, int font_index, const char* text, int colour) {
  FONT* f = datafile_font(d_system, font_index);
  if (!f) return 1;
  BITMAP* b = create_bitmap(text_length(f, text), text_height(f));
  clear_to_color(b, bitmap_mask_color(b));
  textout_ex(b, f, text, 0, 0, colour, -1);
  int failed = save_bitmap(path.c_str(), b, nullptr);
  destroy_bitmap(b);
  return failed ? 1 : 0;
}

// The words the key configuration shows while it waits for a key (black, key
// font) and the slot screens' headings (white, title font).
int write_texts(const std::string& dir) {
  const int black = makecol(0, 0, 0), white = makecol(255, 255, 255);
  struct text {
    const char* name;
    int font_index;
    const char* words;
    int colour;
  };
  const text texts[] = {
      {"press_a_key", 12, "PRESS A KEY", black},
      {"heading_sets", 15, "Load Level Set", white},
      {"heading_save", 15, "Save Game", white},
      {"heading_load", 15, "Load Game", white},
      {"heading_erase", 15, "Erase Saved Game", white},
      {"heading_start", 15, "Select Start Level", white},
  };
  for (const text& t : texts) {
    std::string path = dir + "/" + t.name + ".bmp";
    if (write_text(path, t.font_index, t.words, t.colour) != 0) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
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
      {&d_system, 35, "slot.bmp"},
      {&d_system, 36, "slot_lit.bmp"},
  };
  for (const picture& p : pictures) {
    BITMAP* b = datafile_bitmap(*p.file, p.index);
    std::string path = dir + "/" + p.name;
    if (!b || save_bitmap(path.c_str(), b, nullptr) != 0) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
  }
  return write_texts(dir);
}

// A floor of wall tiles along the bottom row, the hero's start at (2, 13),
// the exit at (17, 13), background picture 2 standing still.
int write_level(const char* path, const char* name, const char* file_name) {
  level_file::level lv;
  lv.map_name = name;
  lv.file_name = file_name;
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
  if (argc == 3 && std::strcmp(argv[1], "level") == 0) return write_level(argv[2], "Fixture Meadow", "level1.map");
  if (argc == 5 && std::strcmp(argv[1], "level") == 0) return write_level(argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "usage: frontend_probe pictures OUTDIR | level PATH [NAME FILE]\n");
  return 2;
}
