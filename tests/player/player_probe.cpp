// player_probe -- for the hero's end-to-end test: writes the hero's pictures
// from the staged d_player as DIR/0.bmp .. DIR/21.bmp.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "game/shell/datafiles.h"
#include "tests/support/headless.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: player_probe DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  headless_datafiles();
  for (int i = 0; i < 22; i++) {
    BITMAP* b = datafile_bitmap(d_player, i);
    std::string path = dir + "/" + std::to_string(i) + ".bmp";
    if (!b || save_bitmap(path.c_str(), b, nullptr) != 0) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
  }
  unload_datafiles();
  return 0;
}
