// render_level -- for level makers: draws a level as the game shows it, with
// the hero on his start cell, into a picture file (BMP, PCX or TGA by its
// extension), through the game's own map and hero drawing.
//
// usage: render_level LEVEL_DIR MAP_FILE OUT.bmp
#include <allegro.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/levelsets/level_set_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/map.h"
#include "game/world/stars.h"
#include "tests/levels/solution.h"
#include "tests/support/headless.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_level LEVEL_DIR MAP_FILE OUT.bmp\n");
    return 2;
  }
  char dir[PATH_MAX];
  if (!realpath(argv[1], dir)) {
    std::fprintf(stderr, "render_level: no such directory %s\n", argv[1]);
    return 2;
  }
  std::string out = argv[3];
  if (out[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
  }
  std::string directory = std::string(dir) + "/";
  if (directory.size() >= sizeof loader_directory) {
    std::fprintf(stderr, "render_level: the level directory's path is too long\n");
    return 2;
  }
  headless_datafiles();
  the_map.initialize();
  the_player.init_sprites();
  build_bg_stars();
  std::snprintf(loader_directory, sizeof loader_directory, "%s", directory.c_str());
  the_map.load_map(argv[2]);
  for (int t = 0; t < 42; t++) play_tick();  // the hero has appeared
  BITMAP* bmp = create_bitmap(640, 480);
  clear_bitmap(bmp);
  the_map.draw(bmp);
  the_player.draw(bmp);
  int failed = save_bitmap(out.c_str(), bmp, nullptr);
  destroy_bitmap(bmp);
  unload_datafiles();
  if (failed) std::fprintf(stderr, "render_level: cannot write %s\n", out.c_str());
  return failed ? 1 : 0;
}
