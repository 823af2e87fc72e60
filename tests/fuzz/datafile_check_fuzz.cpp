// datafile_check_fuzz.cpp -- the list of data-file checksums on any bytes, and
// the check made against it: a list line made for the file's own bytes always
// passes, and a file the check passes is exactly what the list says.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/shell/datafile_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = split_input(data, size, 2);
  std::string list_text = parts[0], bytes = parts.size() > 1 ? parts[1] : "";
  std::string list = fuzz_file("checksums.txt", list_text);
  std::string file = fuzz_file("d_fuzz.dat", bytes);
  std::uint32_t crc = datafile_check::crc32(bytes.data(), bytes.size());

  if (datafile_check::check_file(list.c_str(), file.c_str()).empty()) {
    bool listed = false;
    for (const datafile_check::entry& e : datafile_check::parse_list(list_text))
      if (e.name == "d_fuzz.dat") listed = e.size == static_cast<long long>(bytes.size()) && e.crc == crc;
    if (!listed) std::abort();
  }

  char line[64];
  std::snprintf(line, sizeof line, "d_fuzz.dat %zu %08x\n", bytes.size(), static_cast<unsigned>(crc));
  fuzz_file("checksums.txt", std::string(line));
  if (!datafile_check::check_file(list.c_str(), file.c_str()).empty()) std::abort();
  return 0;
}
