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
  if (!load_level_at(dir, argv[2], "render_level")) return 2;
  build_bg_stars();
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
