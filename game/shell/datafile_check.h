// datafile_check.h -- the list of the data files' sizes and checksums that the
// content build stages beside them (data/checksums.txt), and the check both
// programs make against it before the library's loader sees a data file: the
// loader trusts what it reads and crashes on a file cut short or changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datafile_check {

// Where the list lies, relative to the programs' working directory.
constexpr const char* list_path = "data/checksums.txt";

// One line of the list: "NAME SIZE CRC", the file name without directory, its
// size in bytes and its CRC-32 in eight hexadecimal digits.
struct entry {
  std::string name;
  long long size = 0;
  std::uint32_t crc = 0;
};

// The entries of a list's text. Blank lines and lines starting with '#' are
// comments; a line that is not an entry is left out (its file then counts as
// unlisted, so it is refused, never trusted).
std::vector<entry> parse_list(const std::string& text);

// The CRC-32 of zlib and PNG, continued from `crc` (0 to start).
std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

// The list read from `path`; false when it cannot be read.
bool read_list(const char* path, std::vector<entry>& out);

// Empty when the data file at `path` is a regular file listed in `list` (by
// the file-name part of `path`) with its size and checksum; else one line
// naming the file and saying why it will not be loaded.
std::string check(const std::vector<entry>& list, const char* path);

// The same, reading the list from `list_file` first; a list that cannot be
// read is named in the answer.
std::string check_file(const char* list_file, const char* path);

}  // namespace datafile_check
