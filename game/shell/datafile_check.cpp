// datafile_check.cpp -- checking a data file against the build's list of sizes and checksums.
#include "game/shell/datafile_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "game/shell/regular_file.h"

namespace datafile_check {

namespace {

// Judges a data file by a list of names, sizes and CRC-32 values. check_file reads and parses the
// list, then check looks up the bare file name and compares the size first and the checksum
// second. An empty result means that the file matches; otherwise the text says what is wrong. The
// checksum table is built on the first call and shared by later ones.
const std::uint32_t* crc_table() {
  static std::uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (std::uint32_t n = 0; n < 256; n++) {
      std::uint32_t c = n;
      // Works from the lowest bit up, so the CRC-32 polynomial appears here with its bits
      // reversed.
      for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  return table;
}

// Reads a whole decimal number of at most 18 digits.
bool parse_size(const std::string& word, long long& out) {
  // Eighteen digits stay below the limit of a 64-bit long long, so the sum cannot overflow; signs
  // are refused below.
  if (word.empty() || word.size() > 18) return false;
  out = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

bool parse_crc(const std::string& word, std::uint32_t& out) {
  // Eight hex digits fill the 32 bits exactly, so no shift pushes a digit out.
  if (word.size() != 8) return false;
  out = 0;
  for (char c : word) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    out = (out << 4) | static_cast<std::uint32_t>(digit);
  }
  return true;
}

const char* file_part(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The CRC-32 of a whole open file; false when it cannot be read to its end.
bool file_crc(std::FILE* f, std::uint32_t& crc) {
  // Zero is the start value crc32 expects; each chunk then carries on from the result of the one
  // before.
  crc = 0;
  unsigned char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) crc = crc32(chunk, got, crc);
  return std::ferror(f) == 0;
}

long long file_size(std::FILE* f) {
  struct stat st;
  // Asks the open handle, not the path, so the size belongs to the same file that is read for the
  // checksum.
  return fstat(fileno(f), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc) {
  const std::uint32_t* table = crc_table();
  const unsigned char* p = static_cast<const unsigned char*>(data);
  // Undoes the final inversion of the previous call, so checksumming two pieces in turn gives the
  // value of both joined.
  crc = ~crc;
  for (std::size_t i = 0; i < size; i++) crc = table[(crc ^ p[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::vector<entry> parse_list(const std::string& text) {
  std::vector<entry> list;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, size, crc, extra;
    if (!(words >> name) || name[0] == '#') continue;
    entry e;
    e.name = name;
    // A line with a missing, extra or malformed word is dropped without notice, and check then
    // reports its file as not listed.
    if (words >> size >> crc && !(words >> extra) && parse_size(size, e.size) && parse_crc(crc, e.crc))
      list.push_back(e);
  }
  return list;
}

bool read_list(const char* path, std::vector<entry>& out) {
  std::FILE* f = regular_file::open(path);
  if (!f) return false;
  // The list is a few lines; anything far bigger is not one.
  if (file_size(f) > (1 << 20)) {
    std::fclose(f);
    return false;
  }
  std::string text;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, got);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  out = parse_list(text);
  return true;
}

std::string check(const std::vector<entry>& list, const char* path) {
  const char* name = file_part(path);
  const entry* listed = nullptr;
  // There is no early exit: if a name is listed twice, the last entry counts.
  for (const entry& e : list)
    if (e.name == name) listed = &e;
  std::string damaged = std::string(path) + " is damaged or from another build";
  if (!listed) return damaged + " (it is not in " + list_path + ")";
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(path, &opened);
  if (opened == regular_file::open_status::not_a_file) return damaged + " (it is not a regular file)";
  if (!f) return std::string(path) + (errno == ENOENT || errno == ENOTDIR ? " is missing" : " cannot be read");
  long long size = file_size(f);
  std::uint32_t crc = 0;
  std::string why;
  // A wrong size spares reading the file. A failed fstat gives -1, which matches no parsed size,
  // as those are never negative.
  if (size != listed->size)
    why = damaged + " (" + std::to_string(size) + " bytes, the build made " + std::to_string(listed->size) + ")";
  else if (!file_crc(f, crc))
    why = std::string(path) + " cannot be read";
  else if (crc != listed->crc)
    why = damaged + " (its checksum differs)";
  std::fclose(f);
  return why;
}

std::string check_file(const char* list_file, const char* path) {
  std::vector<entry> list;
  // A readable list without one valid line still passes here; check then finds no entry.
  if (!read_list(list_file, list))
    return std::string(list_file) + " is missing or damaged, so " + path + " cannot be checked";
  return check(list, path);
}

}  // namespace datafile_check
