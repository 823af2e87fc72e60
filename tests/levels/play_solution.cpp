// play_solution -- for level makers: plays a solution file on a level through
// the hero's real tick, headless, and prints where the hero is after every
// line, so that a solution can be written and re-timed line by line.
//
// usage: play_solution LEVEL_DIR MAP_FILE SOLUTION_FILE
#include <allegro.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/shell/datafiles.h"
#include "tests/levels/solution.h"
#include "tests/support/headless.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: play_solution LEVEL_DIR MAP_FILE SOLUTION_FILE\n");
    return 2;
  }
  char dir[PATH_MAX], sol[PATH_MAX];
  if (!realpath(argv[1], dir) || !realpath(argv[3], sol)) {
    std::fprintf(stderr, "play_solution: no such file or directory\n");
    return 2;
  }
  solution s;
  std::string error;
  if (!parse_solution(read_text_file(sol), s, error)) {
    std::fprintf(stderr, "%s: %s\n", sol, error.c_str());
    return 2;
  }
  if (!load_level_at(dir, argv[2], "play_solution")) return 2;
  std::printf("start: %s\n", hero_state().c_str());
  std::string trace;
  play_result r = play_solution(s, &trace);
  std::printf("%s", trace.c_str());
  std::printf("%s after %d ticks, %d of %zu lines played, %d falls out of the level\n",
              r.exits ? "exit taken" : "exit NOT reached", r.ticks, r.steps_played, s.steps.size(), r.deaths);
  unload_datafiles();
  return r.exits && !r.deaths ? 0 : 1;
}
