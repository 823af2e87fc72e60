// level_set_file_fuzz.cpp -- the level-set file (.lwl) reader on any bytes:
// both lines fit their 256-byte fields, and what the writer makes of them
// reads back the same.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/levelsets/level_sets.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

level_set_file::contents read_text(const void* data, std::size_t size) {
  level_set_file::contents c;
  std::FILE* f = fmemopen(const_cast<void*>(data), size, "rb");
  if (!f) std::abort();
  level_set_file::read(f, c);
  std::fclose(f);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer; an empty file has no lines
  level_set_file::contents c = read_text(data, size);
  const auto max = static_cast<std::size_t>(level_set_file::line_max);
  if (c.first_map.size() > max || c.set_name.size() > max) std::abort();
  std::string written = level_set_file::text(c);
  level_set_file::contents again = read_text(written.data(), written.size());
  if (again.first_map != c.first_map || again.set_name != c.set_name) std::abort();
  return 0;
}
