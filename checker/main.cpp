// main.cpp -- lunewick-check, the level checker: proves levels solvable.
// Runs without a display; finds the game's data files beside itself or in
// the working directory.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker/check_levels.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"

namespace {

bool has_data_files(const std::string& dir) {
  return access((dir + "/data/d_player.dat").c_str(), R_OK) == 0;
}

// The directory holding data/: the working directory, the program's own, or,
// installed, the content directory at its place relative to the program.
std::string game_directory() {
  if (has_data_files(".")) return ".";
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string dir(self, static_cast<std::size_t>(n));
  dir.erase(dir.find_last_of('/'));
  if (has_data_files(dir)) return dir;
#ifdef LUNEWICK_INSTALLED_CONTENT
  if (has_data_files(dir + "/" LUNEWICK_INSTALLED_CONTENT)) return dir + "/" LUNEWICK_INSTALLED_CONTENT;
#endif
  return "";
}

// Allegro without a display or sound, the data files loaded from `dir`, and
// the hero and the map set up as the game sets them up at start.
bool start_headless(const std::string& dir) {
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return false;
  set_color_depth(16);
  install_sound(DIGI_NONE, MIDI_NONE, nullptr);
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here) || chdir(dir.c_str()) != 0) return false;
  load_datafiles();
  if (chdir(here) != 0) return false;
  // The checker plays silently: without the samples no build mixes a sound.
  unload_datafile(d_sounds);
  d_sounds = nullptr;
  the_player.init_sprites();
  initialize_building_blocks();
  the_map.initialize();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool help = args.empty();
  for (const std::string& a : args) help = help || a == "-h" || a == "--help";
  if (help) return check_levels(args, stdout, stderr);
  std::string dir = game_directory();
  if (dir.empty()) {
    std::fprintf(stderr, "lunewick-check: the game's data files (data/d_player.dat and the others) are neither in the "
                         "working directory nor beside the program\n");
    return status_file_error;
  }
  if (!start_headless(dir)) {
    std::fprintf(stderr, "lunewick-check: could not start Allegro without a display\n");
    return status_file_error;
  }
  int status = check_levels(args, stdout, stderr);
  the_map.release_pictures();
  unload_datafiles();
  return status;
}
