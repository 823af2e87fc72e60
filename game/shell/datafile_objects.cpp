// datafile_objects.cpp -- checking a loaded data file against the table of what is taken from it.
#include "game/shell/datafile_objects.h"

namespace datafile_objects {
namespace {

// The wording completes "object N is not ...". A type without a case here still gets a readable
// phrase from the default.
const char* type_name(int type) {
  switch (type) {
    case DAT_BITMAP: return "a bitmap";
    case DAT_FONT: return "a font";
    case DAT_SAMPLE: return "a sample";
    case DAT_MIDI: return "a MIDI song";
    default: return "of the expected type";
  }
}

std::string object(int i) { return "object " + std::to_string(i); }

std::string size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// For a strip, 96 passes as three frames and 48 fails. The lower bound is there for 0, which the
// remainder test alone would accept.
bool width_fits(int want, int w) { return want == any_size || (want == strip_of_32 ? w >= 32 && w % 32 == 0 : w == want); }

// Empty when object i keeps the rule.
std::string check_object(const DATAFILE* d, int i, const rule& r) {
  // This must come before d[i] is read, since an index past the end marker lies outside the array.
  // A rule that reaches a hidden info object is also answered as missing.
  if (i >= shown_count(d)) return object(i) + " is missing";
  if (d[i].type != r.type || !d[i].dat) return object(i) + " is not " + type_name(r.type);
  if (r.type != DAT_BITMAP) return "";
  const BITMAP* b = static_cast<const BITMAP*>(d[i].dat);
  if (width_fits(r.w, b->w) && (r.h == any_size || b->h == r.h)) return "";
  std::string wanted = r.w == strip_of_32 ? "frames 32 wide" : size(r.w == any_size ? b->w : r.w, r.h == any_size ? b->h : r.h);
  return object(i) + " is " + size(b->w, b->h) + ", not " + wanted;
}

}  // namespace

int shown_count(const DATAFILE* d) {
  if (!d) return 0;
  int n = 0;
  while (d[n].type != DAT_END) n++;
  // Only an info object in last place is left out; one anywhere else still counts and keeps its
  // index.
  if (n > 0 && d[n - 1].type == DAT_ID('i', 'n', 'f', 'o')) n--;
  return n;
}

std::string check(const DATAFILE* d, const std::vector<rule>& rules) {
  if (!d) return "nothing was loaded";
  for (const rule& r : rules) {
    int last = r.last == every_object ? shown_count(d) - 1 : r.last;
    // Without this an open-ended rule could pass on a short file: with first 2 and two objects,
    // last is 1 and the loop never runs. Fixed ranges need no such test, as check_object reports
    // the absent index.
    if (r.last == every_object && last < r.first) return object(r.first) + " is missing";
    for (int i = r.first; i <= last; i++) {
      std::string broken = check_object(d, i, r);
      if (!broken.empty()) return broken;
    }
  }
  return "";
}

}  // namespace datafile_objects
