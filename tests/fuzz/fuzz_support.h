// fuzz_support.h -- what the fuzz harnesses share: the input as a file for
// readers that open a path, one input split into several files, and the
// harness entry point libFuzzer (or the corpus replayer) calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A scratch directory of this process, ending in '/'; removed when it ends.
const std::string& fuzz_dir();

// Writes `size` bytes to fuzz_dir() + name and returns that path.
std::string fuzz_file(const std::string& name, const void* data, std::size_t size);
inline std::string fuzz_file(const std::string& name, const std::string& text) {
  return fuzz_file(name, text.data(), text.size());
}

// Splits an input at each line "====" into at most `parts` pieces (the last
// piece keeps any further separators); fewer pieces when the input has fewer.
std::vector<std::string> split_input(const std::uint8_t* data, std::size_t size, std::size_t parts);

// A chain of up to four maps cut from the input at lines "====", written as
// a.map to d.map into a fresh directory `sub`/ of the scratch one, whose path
// (ending in '/') goes to `dir`. Returns the maps, or none (and writes
// nothing) when one holds "..": a name climbing out of the scratch directory
// would read the machine's own files.
std::vector<std::string> write_map_chain(const std::uint8_t* data, std::size_t size, const std::string& sub,
                                         std::string& dir);
