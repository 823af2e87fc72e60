// key_bindings_file.h -- the player's own keys, kept between runs in a small
// file beside the settings, so that keys chosen in the key configuration last
// without a save. Eight key codes in decimal, one a line, in the order save
// files keep them: up, down, left, right, build, restart, music, save.
#pragma once

#include <string>

#include "game/player/key_bindings.h"

extern char key_bindings_location[256];  // "data/key_bindings.txt"

// The file's text for these bindings.
std::string format_key_bindings(const int bindings[key_action_count]);

// Reads the text: true with the eight codes when it holds exactly eight whole
// numbers and nothing else; otherwise false with `problem` saying what is
// wrong. Whether the codes can be bound is checked apart.
bool parse_key_bindings(const std::string& text, int bindings[key_action_count], std::string& problem);

// At start-up: the hero takes the bindings of the file. Without the file he
// keeps the defaults, silently. A damaged file, or something in its place that
// is not a regular file, gives all eight defaults, and a code that cannot be
// bound or is bound twice the default of its action, each with a note on
// standard error naming the file.
void read_key_bindings_file(const char* path);

// Writes the hero's bindings through the atomic writer; false with a reason
// the player can be shown when the file could not be written.
bool write_key_bindings_file(const char* path, std::string& error);
