// headless.h -- Allegro without a display for the unit tests, and small helpers.
#pragma once

#include <string>

#include "build_settings.h"
#include "game/world/level_file.h"

// Installs Allegro with no system driver at 16 bits, with the pixel layout of
// the X11 display, once per process.
void headless_allegro();

// Changes the working directory to the staged game tree (programs and data/).
void enter_stage_dir();

// Loads the game's data files from the staged tree (once per process).
void headless_datafiles();

// A fresh empty directory under the system's temporary directory, removed
// with everything in it when the test program ends.
std::string make_temp_dir(const std::string& tag);

// Writes a level file at `path`; throws when it cannot be written.
void write_level_file(const std::string& path, const level_file::level& lv);

// Writes `text` to `path`, creating nothing but the file.
void write_text_file(const std::string& path, const std::string& text);
std::string read_text_file(const std::string& path);

// Releases every key of key[].
void release_all_keys();
