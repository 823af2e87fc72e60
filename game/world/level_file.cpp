// level_file.cpp -- reader, repairer and writer of the .map level file.
#include "game/world/level_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "game/shell/regular_file.h"

namespace level_file {

// Starting from empty matters for short files: cells the reader never reaches keep this value.
level::level() {
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) block_layer[x][y] = trans_layer[x][y] = empty;
}

// Stores at most `keep` characters but reads to the end of the line, so the next read starts on
// the next line. With `keep` 3, "abcdef" gives "abc" and sets `cut`. An empty line succeeds with
// an empty text; only the end of the file before any character fails.
bool read_line(std::FILE* f, std::string& out, std::size_t keep, bool& cut) {
  cut = false;
  int c = std::fgetc(f);
  if (c == EOF) return false;  // a line not there leaves the field as it was
  out.clear();
  for (; c != EOF && c != '\n'; c = std::fgetc(f)) {
    if (c == '\0') continue;  // no text holds one, and a C string would end there
    if (out.size() < keep) out.push_back(static_cast<char>(c));
    else cut = true;
  }
  // Every carriage return before the line feed goes, so that what is written
  // back reads the same again.
  while (!out.empty() && out.back() == '\r') out.pop_back();
  return true;
}

// Reads one decimal number with an optional sign and writes `out` only on success, so a failed
// read leaves the field's earlier value.
bool read_int(std::FILE* f, int& out) {
  int c;
  // Line feeds are skipped as white space too, so numbers may share a line or have blank lines
  // between them.
  do c = std::fgetc(f); while (c != EOF && std::isspace(c));
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = (c == '-');
    c = std::fgetc(f);
  }
  if (c == EOF || !std::isdigit(c)) return false;
  long long value = 0;
  for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) {
    value = value * 10 + (c - '0');
    // Stops a long run of digits before `value` can overflow. The extra 1 lets the digits of
    // INT_MIN through; the range check after the sign refuses the same digits when positive.
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  // The character that ended the number may belong to the next one: "12-5" reads as 12 and then
  // -5.
  if (c != EOF) std::ungetc(c, f);
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return false;
  out = static_cast<int>(value);
  return true;
}

namespace {

void note_cut(std::vector<std::string>& notes, bool cut, int line, std::size_t keep) {
  if (cut) notes.push_back("line " + std::to_string(line) + " cut to " + std::to_string(keep) + " characters");
}

// Stops at the first field that is not there; the fields after it keep what the level held before.
bool read_header(std::FILE* f, level& lv, std::vector<std::string>& notes) {
  bool cut = false;
  if (!read_line(f, lv.map_name, map_name_max, cut)) return false;
  note_cut(notes, cut, 1, map_name_max);
  if (!read_line(f, lv.file_name, name_max, cut)) return false;
  note_cut(notes, cut, 2, name_max);
  if (!read_line(f, lv.next_map, name_max, cut)) return false;
  note_cut(notes, cut, 3, name_max);
  // The order here is the order in the file, and text() writes the same one; change both together.
  int* numbers[] = {&lv.start_x, &lv.start_y, &lv.exit_x, &lv.exit_y,
                    &lv.background, &lv.x_velocity, &lv.y_velocity};
  for (int* n : numbers)
    if (!read_int(f, *n)) return false;
  return true;
}

// Counts in `cells` the cells whose block code was read.
bool read_cells(std::FILE* f, level& lv, int& cells) {
  // Column by column, each cell as a pair: block code, then back-layer code. The second pair in
  // the file is therefore cell (0, 1), not (1, 0).
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      if (!read_int(f, lv.block_layer[x][y])) return false;
      // Counted between the two reads, so a file that ends right after its first block code still
      // has one cell.
      cells++;
      if (!read_int(f, lv.trans_layer[x][y])) return false;
    }
  return true;
}

// A missing, zero or negative count leaves the list as it was.
void read_teleports(std::FILE* f, level& lv, std::vector<std::string>& notes) {
  int count = 0;
  if (!read_int(f, count) || count <= 0) return;
  // Cut before the list is sized, so a damaged count cannot ask for a huge amount of memory.
  if (count > teleport_max) {
    notes.push_back("teleport count " + std::to_string(count) + " cut to " + std::to_string(teleport_max));
    count = teleport_max;
  }
  // Sized in full beforehand: if the file ends early, the records it does not reach stay in the
  // list with their initial values.
  lv.teleports.assign(static_cast<std::size_t>(count), teleport_record{});
  for (teleport_record& t : lv.teleports)
    if (!read_int(f, t.in_x) || !read_int(f, t.in_y) || !read_int(f, t.out_x) || !read_int(f, t.out_y)) return;
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

std::string cell_text(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Moves a cell to the nearest one on the level, each axis by itself: (-3, 2) becomes (0, 2). The
// note is made before x and y change, as it quotes the old cell.
void repair_cell(const char* what, int& x, int& y, std::vector<std::string>& notes) {
  if (on_grid(x, y)) return;
  int nx = clamp(x, 0, columns - 1), ny = clamp(y, 0, rows - 1);
  notes.push_back(std::string(what) + " cell " + cell_text(x, y) + " lies off the level, moved to " + cell_text(nx, ny));
  x = nx;
  y = ny;
}

// The block layer may hold codes down to lowest_code, the back layer none below `empty`. The tile
// count is an upper bound not itself allowed: with 100 tiles, 99 is the last good code. Each layer
// gets one note with a total, not one for each cell.
void repair_layers(level& lv, const picture_counts& counts, std::vector<std::string>& notes) {
  int bad_blocks = 0, bad_trans = 0;
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      int& b = lv.block_layer[x][y];
      if (b < lowest_code || b >= counts.tiles) { b = empty; bad_blocks++; }
      int& t = lv.trans_layer[x][y];
      if (t < empty || t >= counts.tiles) { t = empty; bad_trans++; }
    }
  if (bad_blocks) notes.push_back(std::to_string(bad_blocks) + " unknown block tile codes emptied");
  if (bad_trans) notes.push_back(std::to_string(bad_trans) + " unknown back-layer tile codes emptied");
}

// With 5 backgrounds, 1 to 4 are kept and 5 becomes 0. The scroll speeds are limited in both
// directions, and one note covers both axes.
void repair_background(level& lv, const picture_counts& counts, std::vector<std::string>& notes) {
  // 0 is the star backdrop, which needs no picture.
  if (lv.background < 0 || (lv.background > 0 && lv.background >= counts.backgrounds)) {
    notes.push_back("background " + std::to_string(lv.background) + " does not exist, stars shown instead");
    lv.background = 0;
  }
  int vx = clamp(lv.x_velocity, -velocity_max, velocity_max);
  int vy = clamp(lv.y_velocity, -velocity_max, velocity_max);
  if (vx != lv.x_velocity || vy != lv.y_velocity) notes.push_back("background scroll speed cut to " + std::to_string(velocity_max));
  lv.x_velocity = vx;
  lv.y_velocity = vy;
}

// Unlike the start and the exit, a teleport with either end off the level is dropped whole, not
// moved; the others keep their order.
void repair_teleports(level& lv, std::vector<std::string>& notes) {
  std::vector<teleport_record> kept;
  for (const teleport_record& t : lv.teleports) {
    if (on_grid(t.in_x, t.in_y) && on_grid(t.out_x, t.out_y)) kept.push_back(t);
    else notes.push_back("teleport " + cell_text(t.in_x, t.in_y) + " to " + cell_text(t.out_x, t.out_y) + " lies off the level, removed");
  }
  lv.teleports.swap(kept);
}

// Each part is read only if the one before it was complete, since after a failure the position in
// the file no longer matches a known field. Notes gathered up to then are still returned.
std::vector<std::string> read_counting(std::FILE* f, level& out, int& cells) {
  std::vector<std::string> notes;
  if (read_header(f, out, notes) && read_cells(f, out, cells)) read_teleports(f, out, notes);
  return notes;
}

}  // namespace

std::vector<std::string> read(std::FILE* f, level& out) {
  int cells = 0;
  return read_counting(f, out, cells);
}

// Appends to `notes`, which may be null, and does not clear it. `out` can be partly filled even
// when the status is no_cells, because the header is read straight into it.
read_status read_level_file(const char* path, level& out, std::vector<std::string>* notes) {
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(path, &opened);
  if (opened == regular_file::open_status::not_a_file) return read_status::not_a_file;
  if (!f) return read_status::cannot_open;
  int cells = 0;
  std::vector<std::string> read_notes = read_counting(f, out, cells);
  std::fclose(f);
  if (notes) notes->insert(notes->end(), read_notes.begin(), read_notes.end());
  // One cell is enough: a file cut off later still counts as read, with the remaining cells as
  // `out` had them.
  return cells > 0 ? read_status::read : read_status::no_cells;
}

// Looser than read_problem: a file that opened but gave no cell also counts as success here.
bool read_file(const char* path, level& out, std::vector<std::string>* notes) {
  read_status status = read_level_file(path, out, notes);
  return status == read_status::read || status == read_status::no_cells;
}

const char* read_status_text(read_status status) {
  switch (status) {
    case read_status::read: return nullptr;
    case read_status::no_cells: return "no cell of the level could be read";
    case read_status::not_a_file: return "not a regular file";
    case read_status::cannot_open: return "the file cannot be opened";
  }
  return nullptr;
}

std::string read_problem(const char* path, level& out) {
  // Cleared so that an error left by some earlier call is not reported as the reason this file did
  // not open.
  errno = 0;
  read_status status = read_level_file(path, out);
  if (status == read_status::read) return "";
  if (status == read_status::cannot_open && errno) return std::strerror(errno);
  // read_status::read has returned above; its text is a null pointer, which must not be turned
  // into a std::string.
  return read_status_text(status);
}

// Changes `lv` in place and returns the notes in the order of the calls, empty when nothing had to
// change. The three names are not looked at.
std::vector<std::string> repair(level& lv, const picture_counts& counts) {
  std::vector<std::string> notes;
  repair_cell("start", lv.start_x, lv.start_y, notes);
  repair_cell("exit", lv.exit_x, lv.exit_y, notes);
  repair_layers(lv, counts, notes);
  repair_background(lv, counts, notes);
  repair_teleports(lv, notes);
  return notes;
}

// Mirrors read_header, read_cells and read_teleports field by field. A name must hold no line
// feed, which would shift every later field by a line; names from read_line never do.
std::string text(const level& lv) {
  std::string out = lv.map_name + "\n" + lv.file_name + "\n" + lv.next_map + "\n";
  auto line = [&out](int value) { out += std::to_string(value) + "\n"; };
  for (int value : {lv.start_x, lv.start_y, lv.exit_x, lv.exit_y, lv.background, lv.x_velocity, lv.y_velocity})
    line(value);
  for (int x = 0; x < columns; x++)
    for (int y = 0; y < rows; y++) {
      line(lv.block_layer[x][y]);
      line(lv.trans_layer[x][y]);
    }
  line(static_cast<int>(lv.teleports.size()));
  for (const teleport_record& t : lv.teleports)
    for (int value : {t.in_x, t.in_y, t.out_x, t.out_y}) line(value);
  return out;
}

// fputs stops at the first zero character, so one inside a name would cut the file short;
// read_line drops them when reading.
void write(std::FILE* f, const level& lv) { std::fputs(text(lv).c_str(), f); }

}  // namespace level_file
