// datafile_objects.h -- what the programs take from a loaded data file, as a
// table of rules, and the check of a file against it before any object is
// used: a file packed wrongly (or damaged under a checksum list made to
// match) is refused with the program's message for that file, never used.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

namespace datafile_objects {

constexpr int every_object = -1;  // `last` of a rule: up to the file's last shown object
constexpr int any_size = 0;       // `w` or `h` of a rule: any size
constexpr int strip_of_32 = -32;  // `w` of a rule: frames 32 wide side by side (a multiple of 32)

// Objects first .. last (inclusive) have `type` (DAT_BITMAP, DAT_FONT,
// DAT_SAMPLE, DAT_MIDI ...) and, for bitmaps, the size w x h.
struct rule {
  int first, last;
  int type;
  int w = any_size, h = any_size;
};

// Objects of the file before its end, not counting the hidden info object a
// packer may leave last.
int shown_count(const DATAFILE* d);

// Empty when every rule holds for `d`; else one line naming the first object
// that breaks one: "object 8 is missing", "object 3 is not a font",
// "object 0 is 16 x 32, not 32 x 32".
std::string check(const DATAFILE* d, const std::vector<rule>& rules);

}  // namespace datafile_objects
