// level_chain_fuzz.cpp -- the level-set compiler's walk along a chain of up to
// four maps (a.map to d.map, cut from one input at lines "===="): it always
// ends, whatever the maps name as their next, and never shows more
// "Processing" lines than there are maps to visit.
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/save_load_map.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

int processed = 0;

void show(const char* text, int) {
  if (std::strncmp(text, "Processing: ", 12) == 0) processed++;
}
void no_key() {}
int no_escape() { return 0; }

const chain_walk_io quiet_io = {show, no_key, no_escape};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string dir;
  std::vector<std::string> maps = write_map_chain(data, size, "chain", dir);
  if (maps.empty()) return 0;
  processed = 0;
  walk_level_chain(dir.c_str(), "a.map", quiet_io);
  // Each map of the directory once, and one more name that is missing or loops back.
  if (processed > 5) std::abort();
  return 0;
}
