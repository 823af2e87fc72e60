// key_bindings_file.cpp -- the player's own keys between runs: eight numbers.
#include "game/player/key_bindings_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/player/player.h"
#include "game/shell/atomic_file.h"
#include "game/shell/regular_file.h"

char key_bindings_location[256] = "data/key_bindings.txt";

namespace {

// Eight codes of at most three digits and their line feeds take 32 bytes; a
// file far larger than that is no bindings file, and is not read whole.
constexpr long largest_file = 1024;
// A code has at most this many digits (the library's are below 128): longer
// numbers are refused before they can overflow.
constexpr size_t longest_number = 6;

// The next whitespace-separated word of `text` from `pos`, or "" at the end.
std::string next_word(const std::string& text, size_t& pos) {
  while (pos < text.size() && std::strchr(" \t\r\n\v\f", text[pos])) pos++;
  size_t start = pos;
  while (pos < text.size() && !std::strchr(" \t\r\n\v\f", text[pos])) pos++;
  return text.substr(start, pos - start);
}

// A whole decimal integer with an optional sign, of sane length.
bool whole_number(const std::string& word, int& value) {
  size_t digits = word.size() - (word[0] == '-' || word[0] == '+' ? 1 : 0);
  if (digits == 0 || digits > longest_number) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (end != word.c_str() + word.size()) return false;  // a stray character, or a NUL byte
  value = static_cast<int>(v);
  return true;
}

}  // namespace

std::string format_key_bindings(const int bindings[key_action_count]) {
  std::string text;
  for (int a = 0; a < key_action_count; a++) text += std::to_string(bindings[a]) + "\n";
  return text;
}

bool parse_key_bindings(const std::string& text, int bindings[key_action_count], std::string& problem) {
  if (text.size() > static_cast<size_t>(largest_file)) {
    problem = "too large for a key bindings file";
    return false;
  }
  size_t pos = 0;
  int read[key_action_count];
  for (int a = 0; a < key_action_count; a++) {
    std::string word = next_word(text, pos);
    if (word.empty()) {
      problem = "holds " + std::to_string(a) + " key codes, not " + std::to_string(key_action_count);
      return false;
    }
    if (!whole_number(word, read[a])) {
      problem = "the key for " + std::string(key_action_name(a)) + " is not a number";
      return false;
    }
  }
  if (!next_word(text, pos).empty()) {
    problem = "holds more than " + std::to_string(key_action_count) + " key codes";
    return false;
  }
  for (int a = 0; a < key_action_count; a++) bindings[a] = read[a];
  return true;
}

void read_key_bindings_file(const char* path) {
  std::string text;
  regular_file::open_status opened;
  int bindings[key_action_count];
  std::string problem;
  // One byte past the longest file shows a longer one.
  if (!regular_file::read_start(path, largest_file + 1, text, &opened)) {
    if (opened == regular_file::open_status::cannot_open) return;  // no file: the defaults, quietly
    problem = opened == regular_file::open_status::opened ? "the file cannot be read" : regular_file::status_text(opened);
  }
  if (!problem.empty() || !parse_key_bindings(text, bindings, problem)) {
    std::fprintf(stderr, "%s: %s; the default keys are used\n", path, problem.c_str());
    set_key_bindings(the_player, default_key_bindings);
    return;
  }
  check_key_bindings(bindings, path);
  set_key_bindings(the_player, bindings);
}

bool write_key_bindings_file(const char* path, std::string& error) {
  int bindings[key_action_count];
  get_key_bindings(the_player, bindings);
  return atomic_file::write_file(path, format_key_bindings(bindings), error);
}
