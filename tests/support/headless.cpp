// headless.cpp -- the game without a display for the unit tests.
#include "tests/support/headless.h"

#include <unistd.h>

#include <stdexcept>

#include "game/shell/datafiles.h"

void headless_allegro() { install_headless_allegro(16); }

void enter_stage_dir() {
  if (chdir(LUNEWICK_STAGE_DIR) != 0) throw std::runtime_error("no stage dir " LUNEWICK_STAGE_DIR);
}

void headless_datafiles() {
  headless_allegro();
  if (d_player) return;
  enter_stage_dir();
  load_datafiles();
}
