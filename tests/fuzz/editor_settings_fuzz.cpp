// editor_settings_fuzz.cpp -- the editor's settings reader on any bytes: it
// gives a screen mode the editor has (0, 1 or 2), and what the writer makes
// of it reads back the same.
#include <cstdlib>

#include "editor/main_loop.h"
#include "editor/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = fuzz_file("ed_settings.txt", data, size);
  int mode = read_editor_settings(path.c_str());
  if (mode < 0 || mode > 2) std::abort();
  GAME_SCREEN_MODE = mode;
  write_editor_settings(path.c_str());
  if (read_editor_settings(path.c_str()) != mode) std::abort();
  return 0;
}
