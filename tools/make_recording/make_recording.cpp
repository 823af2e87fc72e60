// make_recording -- builds a .lwm recording from its text source by playing it
// through the game's own hero logic and playback, headless, and writes it
// only when the hero ends where the source expects him.
//
// usage (in the staged game tree): make_recording SOURCE.txt OUTPUT.lwm
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "game/player/player.h"
#include "game/shell/datafiles.h"
#include "game/world/building_block.h"
#include "game/world/map.h"
#include "tools/make_recording/recording_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_recording SOURCE.txt OUTPUT.lwm  (run in the staged game tree)\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "make_recording: Allegro cannot start\n");
    return 1;
  }
  set_color_depth(16);
  load_datafiles();  // a missing data file ends the program with its message
  the_player.init_sprites();
  initialize_building_blocks();
  the_map.initialize();
  recording_file::recording rec;
  played_end end;
  std::string error;
  bool ok = build_recording(argv[1], rec, end, error) && recording_file::write_file(argv[2], rec, error);
  if (ok)
    std::printf("%s: %zu ticks; the hero ends at %s after %d ticks\n", argv[2], rec.ticks.size(),
                place_text(end.x, end.y, end.facing_left).c_str(), end.ticks);
  else
    std::fprintf(stderr, "make_recording: %s\n", error.c_str());
  the_map.release_pictures();
  unload_datafiles();
  return ok ? 0 : 1;
}
