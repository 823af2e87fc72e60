// headless.h -- the game without a display for the unit tests (and, through
// base.h, scratch directories and files).
#pragma once

#include "build_settings.h"
#include "tests/support/base.h"

// Installs Allegro with no system driver at 16 bits, with the pixel layout of
// the X11 display, once per process.
void headless_allegro();

// Changes the working directory to the staged game tree (programs and data/).
void enter_stage_dir();

// Loads the game's data files from the staged tree (once per process).
void headless_datafiles();
