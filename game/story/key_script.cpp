// key_script.cpp -- reading the held-keys scripts of solutions and recordings.
#include "game/story/key_script.h"

#include <sstream>

namespace key_script {

// Names match exactly, in lower case. 0 is free to mean an unknown name because the key bits start
// at 1.
int key_of(const std::string& name) {
  if (name == "up") return up;
  if (name == "down") return down;
  if (name == "left") return left;
  if (name == "right") return right;
  if (name == "space" || name == "build") return build;
  return 0;
}

namespace {

bool read_count(const std::string& word, int& out) {
  // At most six digits keep value at or below 999999, so the multiplication cannot overflow an
  // int.
  if (word.empty() || word.size() > 6) return false;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  // Zero is refused here: "0" and "000" fail, while "042" gives 42.
  return out > 0;
}

bool read_keys(const std::string& word, int& out) {
  // getline yields no empty part after a final '+', so "up+" has to be refused here; "up++down"
  // fails below, where key_of gets an empty name.
  if (word.empty() || word.back() == '+') return false;
  std::stringstream parts(word);
  std::string k;
  out = 0;
  while (std::getline(parts, k, '+')) {
    int bit = key_of(k);
    if (!bit) return false;
    // "up+space" gives 1 | 16 = 17; a key named twice changes nothing.
    out |= bit;
  }
  return out != 0;
}

}  // namespace

bool parse_line(const std::string& text, step& out, bool& blank, std::string& error) {
  std::string line = text.substr(0, text.find('#'));
  std::stringstream words(line);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  blank = w.empty();
  if (blank) return true;
  // Filled apart from out, so a refused line leaves the caller's step as it was.
  step s;
  bool ok = false;
  if (w[0] == "wait" && w.size() == 2) {
    ok = read_count(w[1], s.ticks);
  } else if (w[0] == "hold" && w.size() == 3) {
    ok = read_keys(w[1], s.keys) && read_count(w[2], s.ticks);
  } else if (w[0] == "press" && w.size() == 2) {
    ok = read_keys(w[1], s.keys);
    s.ticks = 1;
  }
  if (!ok) {
    error = "cannot read \"" + line + "\"";
    return false;
  }
  out = s;
  return true;
}

// Steps are appended without clearing out, and those read before a bad line stay in it.
bool parse(const std::string& text, std::vector<step>& out, std::string& error) {
  std::stringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    number++;
    step s;
    bool blank = false;
    std::string why;
    if (!parse_line(line, s, blank, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (blank) continue;
    s.line = number;
    out.push_back(s);
  }
  return true;
}

}  // namespace key_script
