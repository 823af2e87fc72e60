// level_file_fuzz.cpp -- the .map reader on any bytes: whatever it reads and
// the repair leaves is a level the writer and the reader agree on. Read,
// repair, write and read again must give the same level, with nothing left to repair.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/world/level_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// As many pictures as the built data files hold, near enough.
const level_file::picture_counts counts = {61, 7};

level_file::level read_bytes(const void* data, std::size_t size) {
  level_file::level lv;
  std::FILE* f = fmemopen(const_cast<void*>(data), size, "rb");
  if (!f) std::abort();
  level_file::read(f, lv);
  std::fclose(f);
  return lv;
}

std::string written(const level_file::level& lv) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&text, &size);
  if (!f) std::abort();
  level_file::write(f, lv);
  std::fclose(f);
  std::string out(text, size);
  std::free(text);
  return out;
}

void differ(const char* what) {
  std::fprintf(stderr, "written and read again, the level differs in %s\n", what);
  std::abort();
}

void compare(const level_file::level& a, const level_file::level& b) {
  if (a.map_name != b.map_name || a.file_name != b.file_name || a.next_map != b.next_map) differ("its names");
  if (a.start_x != b.start_x || a.start_y != b.start_y || a.exit_x != b.exit_x || a.exit_y != b.exit_y)
    differ("start or exit");
  if (a.background != b.background || a.x_velocity != b.x_velocity || a.y_velocity != b.y_velocity)
    differ("its background");
  for (int x = 0; x < level_file::columns; x++)
    for (int y = 0; y < level_file::rows; y++)
      if (a.block_layer[x][y] != b.block_layer[x][y] || a.trans_layer[x][y] != b.trans_layer[x][y]) differ("a cell");
  if (a.teleports.size() != b.teleports.size()) differ("its teleport count");
  for (std::size_t i = 0; i < a.teleports.size(); i++) {
    const level_file::teleport_record &s = a.teleports[i], &t = b.teleports[i];
    if (s.in_x != t.in_x || s.in_y != t.in_y || s.out_x != t.out_x || s.out_y != t.out_y) differ("a teleport");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  level_file::level first = read_bytes(data, size);
  level_file::repair(first, counts);
  std::string text = written(first);
  level_file::level again = read_bytes(text.data(), text.size());
  if (!level_file::repair(again, counts).empty()) differ("what a second repair found");
  compare(first, again);
  return 0;
}
