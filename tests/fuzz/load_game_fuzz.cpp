// load_game_fuzz.cpp -- a save loaded into play, then a few seconds of play:
// the input is a save file and the map it names ("sets/s/m.map" in the
// seeds), cut at a line "====". Whatever the save holds, the keys in force can
// all be bound and differ, the set it names is in force or the load says it is
// missing, and play on the loaded level reads and writes nothing out of bounds.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "build_settings.h"
#include "game/levelsets/level_set_screen.h"
#include "game/levelsets/level_sets.h"
#include "game/levelsets/load_game.h"
#include "game/levelsets/save_game.h"
#include "game/player/key_bindings.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_world.h"
#include "tests/support/base.h"

namespace {


// The level the save names, as the load will open it; false for a name that
// leaves the scratch directory, which would read the machine's own files.
bool level_of(const std::string& save, std::string& path) {
  if (save.empty()) return true;
  std::FILE* f = fmemopen(const_cast<char*>(save.data()), save.size(), "rb");
  if (!f) std::abort();
  save_file::contents c;
  save_file::read(f, c);
  std::fclose(f);
  path = c.loader_directory + c.file_name;
  return path.find("..") == std::string::npos && (path.empty() || path[0] != '/');
}

void play(int ticks) {
  const int keys[] = {KEY_RIGHT, KEY_SPACE, KEY_LEFT, KEY_UP};
  for (int t = 0; t < ticks && !the_player.exiting; t++) {
    release_all_keys();
    key[keys[(t / 20) % 4]] = 1;
    the_player.do_logic();
    the_map.animate();
  }
  release_all_keys();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_fuzz_world();
  // Saves name their set from the working directory: the scratch one.
  if (chdir(fuzz_dir().c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = split_input(data, size, 2);
  std::string save = parts.empty() ? std::string() : parts[0];
  std::string level;
  if (!level_of(save, level)) return 0;
  std::error_code ignored;
  std::filesystem::create_directories("sets/s", ignored);
  std::remove("sets/s/m.map");
  if (parts.size() > 1) fuzz_file("sets/s/m.map", parts[1]);
  // A level that is there but holds no cell ends the game ("Could Not load
  // map!"); that end is tested elsewhere.
  level_file::level probe;
  level_file::read_status status = level_file::read_level_file(level.c_str(), probe);
  if (status == level_file::read_status::no_cells) return 0;
  fuzz_file("save.lws", save);
  load_result result = load_game("save.lws");
  int keys[key_action_count];
  get_key_bindings(the_player, keys);
  for (int a = 0; a < key_action_count; a++) {
    if (!bindable_key(keys[a])) std::abort();
    for (int b = 0; b < a; b++)
      if (keys[a] == keys[b]) std::abort();
  }
  // The game keeps paths in 256-byte fields: a longer one is a level not found.
  bool playable = status == level_file::read_status::read && level.size() < 256;
  if ((result == load_loaded) != playable) std::abort();
  if (result == load_loaded) play(120);
  select_builtin_level_set();
  return 0;
}
