// tutorial_probe.cpp -- helper of the tutorial's end-to-end test: writes the
// data files' own pictures the test looks for on screen.
//   tutorial_probe OUTDIR   heading, message frame and marker, the hero standing (.bmp)
#include <allegro.h>

#include <cstdio>
#include <string>

#include "game/shell/datafiles.h"
#include "tests/support/headless.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tutorial_probe OUTDIR\n");
    return 2;
  }
  headless_datafiles();
  struct picture {
    DATAFILE* const* file;
    int index;
    const char* name;
  };
  const picture pictures[] = {
      {&d_system, 42, "heading.bmp"},     // the lesson menu's heading
      {&d_system, 27, "marker.bmp"},      // the box's marker: its text is all typed
      {&d_system, 29, "box_frame.bmp"},   // the message box's frame
      {&d_player, 5, "hero.bmp"},         // the hero standing
      {&d_player, 0, "hero_blink.bmp"},   // and blinking
  };
  const std::string dir = argv[1];
  for (const picture& p : pictures) {
    BITMAP* b = datafile_bitmap(*p.file, p.index);
    std::string path = dir + "/" + p.name;
    if (!b || save_bitmap(path.c_str(), b, nullptr) != 0) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
