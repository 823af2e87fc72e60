// datafiles.cpp -- loading and releasing the game's data files.
#include "game/shell/datafiles.h"

#include <string>
#include <unordered_map>

#include "build_settings.h"
#include "game/shell/datafile_check.h"
#include "game/shell/game_quit.h"

DATAFILE* d_player = nullptr;
DATAFILE* d_tiles = nullptr;
DATAFILE* d_build_tiles = nullptr;
DATAFILE* d_sounds = nullptr;
DATAFILE* d_backgrounds = nullptr;
DATAFILE* d_system = nullptr;
DATAFILE* d_portraits = nullptr;

namespace {

struct datafile_entry {
  DATAFILE** global;
  const char* path;
  const char* failure;
};

// In load order.
const datafile_entry datafile_table[] = {
    {&d_player, "data/d_player.dat", "Failed to load player data."},
    {&d_tiles, "data/d_tiles.dat", "Failed to load tile data."},
    {&d_build_tiles, "data/d_build_tiles.dat", "Failed to load build tile data."},
    {&d_sounds, "data/d_sounds.dat", "Failed to load sound data."},
    {&d_backgrounds, "data/d_backgrounds.dat", "Failed to load background data."},
    {&d_system, "data/d_system.dat", "Failed to load system data."},
    {&d_portraits, "data/d_portraits.dat", "Failed to load portrait data."},
};

}  // namespace

void load_datafiles() {
  packfile_password(LUNEWICK_DATA_PASSWORD);
  for (const datafile_entry& e : datafile_table) {
    // The library's loader crashes on a damaged file: it only sees one the build made.
    std::string damage = datafile_check::check_file(datafile_check::list_path, e.path);
    if (!damage.empty()) {
      packfile_password(nullptr);
      fatal_error("%s\n%s.", e.failure, damage.c_str());
    }
    *e.global = load_datafile(e.path);
    if (!*e.global) {
      packfile_password(nullptr);
      fatal_error("%s", e.failure);
    }
  }
  packfile_password(nullptr);
}

namespace {

// Run-length copies of the bitmaps drawn through draw_datafile_sprite, by the bitmap they copy.
std::unordered_map<const BITMAP*, RLE_SPRITE*> sprite_copies;

}  // namespace

void draw_datafile_sprite(BITMAP* bmp, const DATAFILE* d, int i, int x, int y) {
  BITMAP* b = datafile_bitmap(d, i);
  if (!b) return;
  auto found = sprite_copies.find(b);
  if (found == sprite_copies.end()) found = sprite_copies.emplace(b, get_rle_sprite(b)).first;
  if (found->second && found->second->color_depth == bitmap_color_depth(bmp))
    draw_rle_sprite(bmp, found->second, x, y);
  else
    draw_sprite(bmp, b, x, y);
}

void free_datafile_sprites() {
  for (auto& copy : sprite_copies)
    if (copy.second) destroy_rle_sprite(copy.second);
  sprite_copies.clear();
}

void unload_datafiles() {
  free_datafile_sprites();
  DATAFILE** order[] = {&d_tiles, &d_player, &d_build_tiles, &d_sounds, &d_backgrounds, &d_system, &d_portraits};
  for (DATAFILE** d : order) {
    if (*d) unload_datafile(*d);
    *d = nullptr;
  }
}

int datafile_count(const DATAFILE* d) {
  if (!d) return 0;
  int n = 0;
  while (d[n].type != DAT_END) n++;
  if (n > 0 && d[n - 1].type == DAT_ID('i', 'n', 'f', 'o')) n--;
  return n;
}

void* datafile_object(const DATAFILE* d, int i, int type) {
  if (i < 0 || i >= datafile_count(d) || d[i].type != type) return nullptr;
  return d[i].dat;
}
