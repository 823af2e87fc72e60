// base.h -- what every headless test program may use, the game's and the
// editor's alike: Allegro without a display, scratch directories and files.
#pragma once

#include <string>

#include "game/world/level_file.h"

// Installs Allegro with no system driver, no sound and colours at `depth`
// bits, with the pixel layout of the X11 display; once per process.
void install_headless_allegro(int depth);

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
