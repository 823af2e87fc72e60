// recording_file.cpp -- reader, repairer and writer of the .lwm recording file.
#include "game/story/recording_file.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "game/shell/atomic_file.h"
#include "game/shell/regular_file.h"

namespace recording_file {

// Turns recordings into text and back. The text holds two name lines, the tick count, six values
// for the hero's start, the key states of every tick and then the tiles column by column. read()
// is strict about form and gives all or nothing, repair() afterwards brings well-formed but
// unusable values into range, and write() puts out the same order that read() expects. The file
// functions wrap these two with size, capacity and error checks.
recording::recording() {
  for (auto& column : tiles)
    for (int& t : column) t = level_file::empty;
}

namespace {

// Walks through the text of a file, counting lines for the messages.
struct text_cursor {
  // Only a reference, so the string must outlive the cursor.
  const std::string& text;
  std::size_t at = 0;
  int line = 1;

  // The cast keeps a byte such as 0xFF from looking like EOF and gives isspace and isdigit the
  // non-negative values they require.
  int peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : EOF; }
  int next() {
    int c = peek();
    if (c == EOF) return c;
    at++;
    if (c == '\n') line++;
    return c;
  }

  // One whole line up to its line feed, keeping at most `keep` characters and
  // dropping the carriage returns that end it (a name ending in one could not
  // be written and read back the same). False when the text has ended.
  bool read_line(std::string& out, std::size_t keep, bool& cut) {
    cut = false;
    // An empty line is still a line and gives an empty string. Only a text with no bytes left
    // returns false, and a last line without a line feed is accepted.
    if (peek() == EOF) return false;
    out.clear();
    // Characters past the limit are still consumed, otherwise the rest of a long name would be
    // taken for the next line.
    for (int c = next(); c != EOF && c != '\n'; c = next()) {
      if (out.size() < keep) out.push_back(static_cast<char>(c));
      else cut = true;
    }
    while (!out.empty() && out.back() == '\r') out.pop_back();
    return true;
  }

  // One whitespace-separated decimal integer that fits an int.
  bool read_int(int& out, std::string& error, const char* what) {
    while (peek() != EOF && std::isspace(peek())) next();
    // Taken after the blanks are skipped, so that an error names the line the number stands on and
    // not the one before it.
    int number_line = line;
    int c = peek();
    bool negative = false;
    if (c == '-' || c == '+') {
      negative = (c == '-');
      next();
      c = peek();
    }
    if (c == EOF && !negative) {
      error = "the file ends before " + std::string(what);
      return false;
    }
    if (c == EOF || !std::isdigit(c)) {
      error = "line " + std::to_string(number_line) + ": " + what + " is not a number";
      return false;
    }
    long long value = 0;
    // Stops at the first character that is not a digit and leaves it unread: "12abc" gives 12
    // here, and the next read_int then fails on "abc".
    for (; c != EOF && std::isdigit(c); c = peek()) {
      next();
      value = value * 10 + (c - '0');
      // Leaving early keeps the sum far from overflowing a long long, however many digits follow.
      // The one extra above INT_MAX lets -2147483648 through, while a positive 2147483648 is
      // refused by the range test below.
      if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) {
      error = "line " + std::to_string(number_line) + ": " + what + " is too large";
      return false;
    }
    out = static_cast<int>(value);
    return true;
  }

  // Also moves past the blanks, so the cursor's line is afterwards that of the first leftover
  // text, which read() puts in its note.
  bool only_space_left() {
    while (peek() != EOF && std::isspace(peek())) next();
    return peek() == EOF;
  }
};

void note_cut(std::vector<std::string>& notes, bool cut, int line) {
  if (cut) notes.push_back("line " + std::to_string(line) + " cut to " + std::to_string(name_max) + " characters");
}

bool read_names(text_cursor& in, recording& rec, std::string& error, std::vector<std::string>& notes) {
  bool cut = false;
  if (!in.read_line(rec.directory, name_max, cut)) {
    error = "the file is empty";
    return false;
  }
  // The line number is given outright because the cursor has already moved on to the next line.
  note_cut(notes, cut, 1);
  if (!in.read_line(rec.map_file, name_max, cut)) {
    error = "the file ends before the map's name";
    return false;
  }
  note_cut(notes, cut, 2);
  return true;
}

bool read_tick_count(text_cursor& in, int& count, std::string& error) {
  int line = in.line;
  if (!in.read_int(count, error, "the number of ticks")) return false;
  // Checked before read_ticks() sizes its vector by this count, so a wild number in the file
  // cannot ask for huge memory. Zero ticks are valid.
  if (count < 0 || count > capacity) {
    error = "line " + std::to_string(line) + ": " + std::to_string(count) + " ticks; a recording holds 0 to " +
            std::to_string(capacity);
    return false;
  }
  return true;
}

bool read_start(text_cursor& in, start_state& s, std::string& error) {
  // The && chain reads the values in file order and stops at the first failure, whose message is
  // then the one kept.
  return in.read_int(s.facing_left, error, "the hero's facing") && in.read_int(s.x, error, "the hero's x") &&
         in.read_int(s.y, error, "the hero's y") && in.read_int(s.falling, error, "the hero's falling flag") &&
         in.read_int(s.ducking, error, "the hero's ducking flag") &&
         in.read_int(s.looking_up, error, "the hero's looking-up flag");
}

bool read_ticks(text_cursor& in, int count, recording& rec, std::string& error) {
  rec.ticks.assign(static_cast<std::size_t>(count), key_states{});
  for (key_states& k : rec.ticks)
    for (int& state : k)
      if (!in.read_int(state, error, "a recorded key")) return false;
  return true;
}

bool read_tiles(text_cursor& in, recording& rec, std::string& error) {
  for (auto& column : rec.tiles)
    for (int& t : column)
      if (!in.read_int(t, error, "a tile of the block layer")) return false;
  return true;
}

std::string pixel_text(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The hero stands on the grid: his top-left corner in a cell of it.
void repair_start(start_state& s, std::vector<std::string>& notes) {
  // The last column and row start at these pixels, 32 to a cell. A start of x = -5 moves to 0,
  // while x = 45 stays, since it need not be a multiple of 32.
  constexpr int x_max = (level_file::columns - 1) * 32, y_max = (level_file::rows - 1) * 32;
  int x = clamp(s.x, 0, x_max), y = clamp(s.y, 0, y_max);
  if (x != s.x || y != s.y)
    notes.push_back("start " + pixel_text(s.x, s.y) + " lies off the level, moved to " + pixel_text(x, y));
  s.x = x;
  s.y = y;
  // Any nonzero value counts as set, but facing is stored as 1 and the other flags as -1.
  s.facing_left = s.facing_left ? 1 : 0;
  s.falling = s.falling ? -1 : 0;
  s.ducking = s.ducking ? -1 : 0;
  s.looking_up = s.looking_up ? -1 : 0;
}

}  // namespace

bool read(const std::string& text, recording& out, std::string& error, std::vector<std::string>& notes) {
  text_cursor in{text};
  // Everything is read into locals first. On failure the caller's recording and notes are
  // untouched and only error is set; on success the notes are added to those already there.
  recording rec;
  std::vector<std::string> read_notes;
  int count = 0;
  if (!read_names(in, rec, error, read_notes) || !read_tick_count(in, count, error) ||
      !read_start(in, rec.hero, error) || !read_ticks(in, count, rec, error) || !read_tiles(in, rec, error))
    return false;
  if (!in.only_space_left()) read_notes.push_back("line " + std::to_string(in.line) + ": text after the last tile ignored");
  out = std::move(rec);
  notes.insert(notes.end(), read_notes.begin(), read_notes.end());
  return true;
}

bool read_file(const char* path, recording& out, std::string& error, std::vector<std::string>& notes) {
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(path, &opened);
  if (!f) {
    error = opened == regular_file::open_status::not_a_file ? "is not a regular file" : "cannot be opened";
    return false;
  }
  std::string text;
  char chunk[4096];
  std::size_t n;
  // Reading stops soon after the text passes size_max, so an oversized file is never loaded whole.
  // The excess already stored is what the size test below detects.
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && static_cast<long>(text.size()) <= size_max)
    text.append(chunk, n);
  // fread returns 0 at the end and on an error alike, so the stream is asked which it was, and
  // before fclose makes it unusable.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    error = "cannot be read";
    return false;
  }
  if (static_cast<long>(text.size()) > size_max) {
    error = "is larger than any recording (" + std::to_string(size_max) + " bytes)";
    return false;
  }
  return read(text, out, error, notes);
}

std::vector<std::string> repair(recording& rec, const level_file::picture_counts& counts) {
  std::vector<std::string> notes;
  repair_start(rec.hero, notes);
  int bad = 0;
  for (auto& column : rec.tiles)
    for (int& t : column)
      if (t < level_file::lowest_code || t >= counts.tiles) {
        t = level_file::empty;
        bad++;
      }
  if (bad) notes.push_back(std::to_string(bad) + " unknown block tile codes emptied");
  // Key states become -1 or 0, so a recorded 1 turns into -1. This makes no note.
  for (key_states& k : rec.ticks)
    for (int& state : k) state = state ? -1 : 0;
  return notes;
}

// Values go out unchecked, one to a line. The names must hold no line feed, as read() takes
// exactly one line for each.
std::string write(const recording& rec) {
  std::string out = rec.directory + "\n" + rec.map_file + "\n";
  auto line = [&out](int v) { out += std::to_string(v) + "\n"; };
  line(static_cast<int>(rec.ticks.size()));
  const start_state& s = rec.hero;
  for (int v : {s.facing_left, s.x, s.y, s.falling, s.ducking, s.looking_up}) line(v);
  for (const key_states& k : rec.ticks)
    for (int state : k) line(state);
  for (const auto& column : rec.tiles)
    for (int t : column) line(t);
  return out;
}

bool write_file(const char* path, const recording& rec, std::string& reason) {
  // Refused before anything is written, since read_tick_count() would reject such a file when it
  // is read back.
  if (rec.ticks.size() > static_cast<std::size_t>(capacity)) {
    reason = std::string(path) + ": " + std::to_string(rec.ticks.size()) + " ticks; a recording holds at most " +
             std::to_string(capacity);
    return false;
  }
  return atomic_file::write_file(path, write(rec), reason);
}

}  // namespace recording_file
