// save_file_fuzz.cpp -- the save file reader on any bytes: every name fits its
// 256-byte field, the keys checked as a load checks them can all be bound and
// are all different, and what the writer makes of the save reads back the same.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/levelsets/save_game.h"
#include "game/player/key_bindings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool same(const save_file::contents& a, const save_file::contents& b) {
  for (int k = 0; k < key_action_count; k++)
    if (a.keys[k] != b.keys[k]) return false;
  return a.loader_directory == b.loader_directory && a.file_name == b.file_name && a.set_name == b.set_name &&
         a.first_level == b.first_level && a.loader_file == b.loader_file;
}

save_file::contents read_text(const void* data, std::size_t size) {
  save_file::contents c;
  std::FILE* f = fmemopen(const_cast<void*>(data), size, "rb");
  if (!f) std::abort();
  save_file::read(f, c);
  std::fclose(f);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer; an empty file is a missing first line
  save_file::contents c = read_text(data, size);
  for (const std::string* name : {&c.loader_directory, &c.file_name, &c.set_name, &c.first_level, &c.loader_file})
    if (name->size() > static_cast<std::size_t>(save_file::line_max)) std::abort();
  check_key_bindings(c.keys, "fuzz.lws");
  for (int a = 0; a < key_action_count; a++) {
    if (!bindable_key(c.keys[a])) std::abort();
    for (int b = 0; b < a; b++)
      if (c.keys[a] == c.keys[b]) std::abort();
  }
  std::string written = save_file::text(c);
  if (!same(read_text(written.data(), written.size()), c)) std::abort();
  return 0;
}
