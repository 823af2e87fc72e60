// settings.cpp -- reading and writing data/ed_settings.txt.
#include "editor/settings.h"

#include <cstdio>
#include <cstdlib>

#include "editor/main_loop.h"

const char* const editor_settings_path = "data/ed_settings.txt";

int read_editor_settings(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 2;
  char bytes[5] = {0, 0, 0, 0, 0};
  std::size_t got = std::fread(bytes, 1, 4, f);
  int failed = std::ferror(f);
  std::fclose(f);
  bytes[got] = '\0';
  if (failed) return 2;
  int mode = std::atoi(bytes);
  return mode >= 0 && mode <= 2 ? mode : 2;
}

void write_editor_settings(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fprintf(f, "%d", GAME_SCREEN_MODE);
  std::fclose(f);
}
