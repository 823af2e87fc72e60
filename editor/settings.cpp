// settings.cpp -- reading and writing data/ed_settings.txt.
#include "editor/settings.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "editor/main_loop.h"
#include "game/shell/atomic_file.h"
#include "game/shell/regular_file.h"

const char* const editor_settings_path = "data/ed_settings.txt";

namespace {

// A screen mode with white space around it is a few bytes; a longer file holds something else.
constexpr std::size_t settings_size_max = 64;

// A whole decimal number 0, 1 or 2 (leading zeros allowed), with nothing but
// white space around it; -1 for anything else.
int whole_screen_mode(const std::string& text) {
  if (text.size() > settings_size_max) return -1;
  const char* space = " \t\r\n";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return -1;
  std::size_t last = text.find_last_not_of(space);
  std::string number = text.substr(first, last - first + 1);
  if (number.find_first_not_of("0123456789") != std::string::npos) return -1;
  std::size_t digit = number.find_first_not_of('0');
  if (digit == std::string::npos) return 0;
  return number.size() - digit == 1 && number[digit] <= '2' ? number[digit] - '0' : -1;
}

}  // namespace

int read_editor_settings(const char* path) {
  std::string text;
  regular_file::open_status opened = regular_file::open_status::opened;
  // One byte past the longest settings file shows a longer one.
  if (!regular_file::read_start(path, settings_size_max + 1, text, &opened)) {
    if (opened == regular_file::open_status::cannot_open && (errno == ENOENT || errno == ENOTDIR))
      return 2;  // no settings yet: the default, quietly
    std::fprintf(stderr, "%s cannot be read; the editor opens in a window (2)\n", path);
    return 2;
  }
  int mode = whole_screen_mode(text);
  if (mode < 0) {
    std::fprintf(stderr, "%s holds no screen mode 0, 1 or 2; the editor opens in a window (2)\n", path);
    return 2;
  }
  return mode;
}

bool write_editor_settings(const char* path) {
  std::string error;
  if (atomic_file::write_file(path, std::to_string(GAME_SCREEN_MODE), error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}
