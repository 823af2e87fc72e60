// levels_probe -- for the end-to-end test of the levels: plays a solution
// headless and draws the statistics page the game would show at its exit
// (with the statistics the hero has then) into a picture file; with a trace
// file, also where the hero is after every line of the solution (the lines
// of play_solution), for the test to check on screen as it goes.
//
// usage: levels_probe LEVEL_DIR MAP_FILE SOLUTION_FILE OUT.bmp [TRACE.txt]
#include <allegro.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/frontend/intermission_screen.h"
#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/map.h"
#include "tests/levels/solution.h"
#include "tests/support/headless.h"

namespace {

std::string out_path;
int written = 0;

void draw_page() {
  BITMAP* bmp = create_bitmap(640, 480);
  draw_intermission_frame(bmp);
  if (save_bitmap(out_path.c_str(), bmp, nullptr) == 0) written = 1;
  destroy_bitmap(bmp);
}

std::string absolute(const char* path) {
  if (path[0] == '/') return path;
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: levels_probe LEVEL_DIR MAP_FILE SOLUTION_FILE OUT.bmp [TRACE.txt]\n");
    return 2;
  }
  solution s;
  std::string error;
  if (!parse_solution(read_text_file(absolute(argv[3])), s, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[3], error.c_str());
    return 2;
  }
  out_path = absolute(argv[4]);
  if (!load_level_at(absolute(argv[1]), argv[2], "levels_probe")) return 2;
  solution_exit_hook = draw_page;
  std::string trace;
  play_result r = play_solution(s, &trace);
  if (argc == 6) {
    std::FILE* f = std::fopen(absolute(argv[5]).c_str(), "wb");
    bool ok = f && std::fputs(trace.c_str(), f) >= 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
      std::fprintf(stderr, "levels_probe: could not write %s\n", argv[5]);
      return 1;
    }
  }
  std::printf("exits %d steps taken %d\n", r.exits, the_player.steps_taken);
  unload_datafiles();
  return written ? 0 : 1;
}
