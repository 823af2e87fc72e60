// datafiles.cpp -- loading and releasing the game's data files.
#include "game/shell/datafiles.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "build_settings.h"
#include "game/shell/datafile_check.h"
#include "game/shell/datafile_objects.h"
#include "game/shell/game_quit.h"

DATAFILE* d_player = nullptr;
DATAFILE* d_tiles = nullptr;
DATAFILE* d_build_tiles = nullptr;
DATAFILE* d_sounds = nullptr;
DATAFILE* d_backgrounds = nullptr;
DATAFILE* d_system = nullptr;
DATAFILE* d_portraits = nullptr;

namespace {

using datafile_objects::rule;
using datafile_objects::every_object;
using datafile_objects::strip_of_32;

struct datafile_entry {
  DATAFILE** global;
  const char* path;
  const char* failure;
  std::vector<rule> taken;  // what the game takes from it
};

// The objects of d_build_tiles: single pictures, and strips of frames.
const std::vector<rule> build_tiles_taken = {
    {0, 0, DAT_BITMAP, 32, 32},           {1, 1, DAT_BITMAP, strip_of_32, 32},  {2, 2, DAT_BITMAP, 32, 32},
    {3, 4, DAT_BITMAP, strip_of_32, 32},  {5, 6, DAT_BITMAP, 32, 32},           {7, 8, DAT_BITMAP, strip_of_32, 32},
    {9, 9, DAT_BITMAP, 32, 32},           {10, 12, DAT_BITMAP, strip_of_32, 32}, {13, 15, DAT_BITMAP, 32, 32},
    {16, 16, DAT_BITMAP, strip_of_32, 32}, {17, 18, DAT_BITMAP, 32, 32},
};

// The objects of d_system: fonts 3, 8, 12, 15 and 30, the story song 26,
// pictures elsewhere; the story pictures, overlays and logo fill the screen.
const std::vector<rule> system_taken = {
    {0, 2, DAT_BITMAP},          {3, 3, DAT_FONT},           {4, 4, DAT_BITMAP},           {5, 5, DAT_BITMAP, 640, 480},
    {6, 6, DAT_BITMAP},          {7, 7, DAT_BITMAP, 640, 480}, {8, 8, DAT_FONT},           {9, 11, DAT_BITMAP, 640, 480},
    {12, 12, DAT_FONT},          {13, 14, DAT_BITMAP},       {15, 15, DAT_FONT},           {16, 17, DAT_BITMAP, 640, 480},
    {18, 25, DAT_BITMAP},        {26, 26, DAT_MIDI},         {27, 29, DAT_BITMAP},         {30, 30, DAT_FONT},
    {31, 42, DAT_BITMAP},
};

// In load order.
const datafile_entry datafile_table[] = {
    {&d_player, "data/d_player.dat", "Failed to load player data.", {{0, 21, DAT_BITMAP, 32, 32}}},
    {&d_tiles, "data/d_tiles.dat", "Failed to load tile data.", {{0, every_object, DAT_BITMAP, 32, 32}}},
    {&d_build_tiles, "data/d_build_tiles.dat", "Failed to load build tile data.", build_tiles_taken},
    {&d_sounds, "data/d_sounds.dat", "Failed to load sound data.", {{0, 6, DAT_SAMPLE}}},
    {&d_backgrounds, "data/d_backgrounds.dat", "Failed to load background data.",
     {{0, 1, DAT_BITMAP, 640, 480}, {2, every_object, DAT_BITMAP, 640, 480}}},
    {&d_system, "data/d_system.dat", "Failed to load system data.", system_taken},
    {&d_portraits, "data/d_portraits.dat", "Failed to load portrait data.", {{0, 20, DAT_BITMAP}}},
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
    // Nothing is taken from a file that lacks an object or holds another kind or size.
    std::string lacking = datafile_objects::check(*e.global, e.taken);
    if (!lacking.empty()) {
      packfile_password(nullptr);
      fatal_error("%s\n%s: %s.", e.failure, e.path, lacking.c_str());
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

int datafile_count(const DATAFILE* d) { return datafile_objects::shown_count(d); }

void* datafile_object(const DATAFILE* d, int i, int type) {
  if (i < 0 || i >= datafile_count(d) || d[i].type != type) return nullptr;
  return d[i].dat;
}
