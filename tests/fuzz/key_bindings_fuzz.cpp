// key_bindings_fuzz.cpp -- the key bindings file reader on any bytes: the hero
// is left with eight keys that can be bound, no two alike, and what the writer
// makes of them reads back the same.
#include <cstdlib>
#include <string>

#include "game/player/key_bindings_file.h"
#include "game/player/player.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool sound(const int bindings[key_action_count]) {
  for (int a = 0; a < key_action_count; a++) {
    if (!bindable_key(bindings[a])) return false;
    for (int b = 0; b < a; b++)
      if (bindings[a] == bindings[b]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = fuzz_file("key_bindings.txt", data, size);
  set_key_bindings(the_player, default_key_bindings);
  read_key_bindings_file(path.c_str());
  int read[key_action_count];
  get_key_bindings(the_player, read);
  if (!sound(read)) std::abort();
  std::string error;
  if (!write_key_bindings_file(path.c_str(), error)) std::abort();
  set_key_bindings(the_player, default_key_bindings);
  read_key_bindings_file(path.c_str());
  int again[key_action_count];
  get_key_bindings(the_player, again);
  for (int a = 0; a < key_action_count; a++)
    if (again[a] != read[a]) std::abort();
  return 0;
}
