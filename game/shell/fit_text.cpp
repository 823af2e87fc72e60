// fit_text.cpp -- wrapping and shortening text to a width in pixels.
#include "game/shell/fit_text.h"

#include <algorithm>

namespace {

bool fits(FONT* f, const std::string& text, int width) { return text_length(f, text.c_str()) <= width; }

// In UTF-8 the bytes after a character's first have 10 as their top bits: of C3 A9, only A9
// matches.
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// One line of text wrapped at spaces.
void wrap(FONT* f, const std::string& paragraph, int width, std::vector<std::string>& out) {
  std::string line;
  std::size_t start = 0;
  // The bound is inclusive so that an empty paragraph still passes once and gives one empty line,
  // which keeps blank lines in the text. The loop ends when start becomes size + 1.
  while (start <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', start);
    if (space == std::string::npos) space = paragraph.size();
    std::string word = paragraph.substr(start, space - start);
    start = space + 1;
    std::string longer = line.empty() ? word : line + " " + word;
    if (fits(f, longer, width)) {
      line = longer;
      continue;
    }
    if (!line.empty()) out.push_back(line);
    // A shortened word becomes the current line rather than being pushed at once, so a following
    // word may still join it if both fit.
    line = fits(f, word, width) ? word : keep_end(f, word, width);
  }
  out.push_back(line);
}

std::vector<std::string> wrapped(FONT* f, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    wrap(f, text.substr(start, end == std::string::npos ? std::string::npos : end - start), width, lines);
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

std::string keep_end(FONT* f, const std::string& text, int width) {
  if (fits(f, text, width)) return text;
  // The cut moves right one byte at a time, so the first fit is the longest ending. When none
  // fits, the bare "..." is returned without being measured.
  for (std::size_t cut = 1; cut < text.size(); cut++) {
    if (continuation_byte(text[cut])) continue;
    std::string shown = "..." + text.substr(cut);
    if (fits(f, shown, width)) return shown;
  }
  return "...";
}

std::vector<std::string> fit_lines(FONT* f, const std::string& text, int width, int max_lines) {
  std::vector<std::string> lines;
  // The last ": " divides the text, so "a: b: c" gives "a: b:" and "c"; the colon stays with the
  // path and the space is dropped.
  std::size_t colon = text.rfind(": ");
  if (!fits(f, text, width) && colon != std::string::npos && text.find('\n') == std::string::npos) {
    // "PATH: REASON": the path on a line of its own, the reason after it.
    lines = {keep_end(f, text.substr(0, colon + 1), width)};
    for (const std::string& l : wrapped(f, text.substr(colon + 2), width)) lines.push_back(l);
  } else {
    lines = wrapped(f, text, width);
  }
  // Raising a negative max_lines to 0 matters before the cast, which would otherwise turn it into
  // a huge size.
  if (static_cast<int>(lines.size()) > max_lines) lines.resize(static_cast<std::size_t>(std::max(max_lines, 0)));
  return lines;
}
