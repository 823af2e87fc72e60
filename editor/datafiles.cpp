// datafiles.cpp -- loading and checking the editor's five data files.
#include "editor/datafiles.h"

#include <string>
#include <vector>

#include "build_settings.h"
#include "editor/game_quit.h"
#include "game/shell/datafile_check.h"
#include "game/shell/datafile_objects.h"

DATAFILE* d_tiles = nullptr;
DATAFILE* d_build_tiles = nullptr;
DATAFILE* d_data = nullptr;
DATAFILE* d_backgrounds = nullptr;
DATAFILE* d_system = nullptr;
int bg_dat_end = 0;

namespace {

struct datafile_entry {
  const char* path;
  DATAFILE** global;
  const char* failure;
};

const datafile_entry datafile_table[] = {
    {"data/d_tiles.dat", &d_tiles, "Failed to load tile data."},
    {"data/d_build_tiles.dat", &d_build_tiles, "Failed to load build tile data."},
    {"data/d_data.dat", &d_data, "Failed to load data data."},
    {"data/d_backgrounds.dat", &d_backgrounds, "Failed to load background data."},
    {"data/d_system.dat", &d_system, "Failed to load system data."},
};

using datafile_objects::rule;
using datafile_objects::every_object;

int is_type(const DATAFILE* d, int i, int type) {
  return i >= 0 && i < count_datafile_objects(d) && d[i].type == type && d[i].dat ? -1 : 0;
}

// What the editor takes from each file, by datafile_id: every tile and
// background but the hidden last object, the special tiles it draws, its own
// pictures with the 800 x 600 backdrop, and the window's buttons, font and frame.
const std::vector<rule> taken[] = {
    {{0, every_object, DAT_BITMAP, 32, 32}},
    {{0, 0, DAT_BITMAP, 32, 32}, {2, 2, DAT_BITMAP, 32, 32}, {5, 6, DAT_BITMAP, 32, 32}, {9, 9, DAT_BITMAP, 32, 32},
     {13, 15, DAT_BITMAP, 32, 32}, {17, 18, DAT_BITMAP, 32, 32}},
    {{DD_BACKDROP, DD_BACKDROP, DAT_BITMAP, 800, 600}, {DD_BACKDROP + 1, DD_COUNT - 1, DAT_BITMAP}},
    {{1, every_object, DAT_BITMAP, 640, 480}},
    {{1, 2, DAT_BITMAP}, {8, 8, DAT_FONT}, {18, 25, DAT_BITMAP}},
};

}  // namespace

int count_datafile_objects(const DATAFILE* d) {
  int n = 0;
  if (d)
    while (d[n].type != DAT_END) n++;
  return n;
}

BITMAP* datafile_bitmap(const DATAFILE* d, int i) {
  return is_type(d, i, DAT_BITMAP) ? static_cast<BITMAP*>(d[i].dat) : nullptr;
}

std::string check_datafile(int file, const DATAFILE* d) {
  std::string lacking = datafile_objects::check(d, taken[file]);
  if (lacking.empty()) return "";
  return std::string(datafile_table[file].failure) + "\n" + datafile_table[file].path + ": " + lacking + ".";
}

void load_datafiles() {
  packfile_password(LUNEWICK_DATA_PASSWORD);
  for (int file = DF_TILES; file <= DF_SYSTEM; file++) {
    const datafile_entry& e = datafile_table[file];
    // The library's loader crashes on a damaged file: it only sees one the build made.
    std::string damage = datafile_check::check_file(datafile_check::list_path, e.path);
    if (!damage.empty()) {
      packfile_password(nullptr);
      fatal_error("%s\n%s.", e.failure, damage.c_str());
    }
    *e.global = load_datafile(e.path);
    std::string failure = check_datafile(file, *e.global);
    if (!failure.empty()) {
      packfile_password(nullptr);
      fatal_error("%s", failure.c_str());
    }
  }
  packfile_password(nullptr);
}

void unload_datafiles() {
  for (const datafile_entry& e : datafile_table) {
    if (*e.global) unload_datafile(*e.global);
    *e.global = nullptr;
  }
}

void find_end_of_bg_dat() { bg_dat_end = count_datafile_objects(d_backgrounds) - 2; }
