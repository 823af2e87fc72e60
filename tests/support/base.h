// base.h -- what every headless test program may use, the game's and the
// editor's alike: Allegro without a display, scratch directories and files.
#pragma once

#include <functional>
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

// Runs `reader` on a thread of its own and waits up to `seconds` for it to
// return. A reader still waiting then is one that opened the pipe at `fifo`
// for reading: the pipe is opened for writing and closed, which ends its wait,
// and the answer is false. Tests of readers that must never wait use it.
bool returns_within(double seconds, const std::string& fifo, const std::function<void()>& reader);
