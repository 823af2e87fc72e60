// datafiles.cpp -- loading and checking the editor's five data files.
#include "editor/datafiles.h"

#include <string>

#include "build_settings.h"
#include "editor/game_quit.h"
#include "game/shell/datafile_check.h"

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

int is_type(const DATAFILE* d, int i, int type) {
  return i >= 0 && i < count_datafile_objects(d) && d[i].type == type && d[i].dat ? -1 : 0;
}

// Every bitmap in first .. last (inclusive) is there.
int has_bitmaps(const DATAFILE* d, int first, int last) {
  for (int i = first; i <= last; i++)
    if (!is_type(d, i, DAT_BITMAP)) return 0;
  return -1;
}

int build_tiles_complete(const DATAFILE* d) {
  static const int used[] = {0, 2, 5, 6, 9, 13, 14, 15, 17, 18};
  for (int i : used)
    if (!is_type(d, i, DAT_BITMAP)) return 0;
  return -1;
}

int system_complete(const DATAFILE* d) {
  return has_bitmaps(d, 1, 2) && is_type(d, 8, DAT_FONT) && has_bitmaps(d, 18, 25) ? -1 : 0;
}

int datafile_complete(int file, const DATAFILE* d) {
  int count = count_datafile_objects(d);
  switch (file) {
    case DF_TILES: return count >= 2 && has_bitmaps(d, 0, count - 2) ? -1 : 0;
    case DF_BUILD_TILES: return build_tiles_complete(d);
    case DF_DATA: return has_bitmaps(d, 0, DD_COUNT - 1);
    case DF_BACKGROUNDS: return count >= 2 && has_bitmaps(d, 1, count - 2) ? -1 : 0;
    case DF_SYSTEM: return system_complete(d);
  }
  return 0;
}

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

const char* check_datafile(int file, const DATAFILE* d) {
  if (d && datafile_complete(file, d)) return nullptr;
  return datafile_table[file].failure;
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
    if (const char* failure = check_datafile(file, *e.global)) {
      packfile_password(nullptr);
      fatal_error("%s", failure);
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
