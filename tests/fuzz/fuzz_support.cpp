// fuzz_support.cpp -- scratch files for the fuzz harnesses.
#include "tests/fuzz/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string scratch;

// Runs at exit, where an escaping exception would end the process, so the error_code overload
// swallows any failure.
void remove_scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

const std::string& fuzz_dir() {
  if (scratch.empty()) {
    std::string pattern = "/tmp/lunewick-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real name; a non-empty scratch
    // makes later calls skip this block.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    scratch = pattern + "/";
    std::atexit(remove_scratch);
  }
  return scratch;
}

std::string fuzz_file(const std::string& name, const void* data, std::size_t size) {
  std::string path = fuzz_dir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  // Empty input skips the write, as data may then be null, but opening with "wb" has already left
  // an empty file.
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

std::vector<std::string> split_input(const std::uint8_t* data, std::size_t size, std::size_t parts) {
  const std::string separator = "\n====\n";
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  std::size_t from = 0;
  while (out.size() + 1 < parts) {
    // With parts 2, "a\n====\nb" matches at 1, giving "a\n", then from = 1 + 6 = 7 leaves "b". A
    // "====" opening the text has no line feed before it and doesn't split.
    std::size_t at = text.find(separator, from);
    if (at == std::string::npos) break;
    out.push_back(text.substr(from, at + 1 - from));  // the piece keeps its line feed
    from = at + separator.size();
  }
  out.push_back(text.substr(from));
  return out;
}

std::vector<std::string> write_map_chain(const std::uint8_t* data, std::size_t size, const std::string& sub,
                                         std::string& dir) {
  std::vector<std::string> maps = split_input(data, size, 4);
  for (const std::string& m : maps)
    if (m.find("..") != std::string::npos) return {};
  const char* names[] = {"a.map", "b.map", "c.map", "d.map"};
  dir = fuzz_dir() + sub + "/";
  std::error_code ignored;
  // Otherwise a shorter chain could still reach an earlier input's d.map.
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::create_directories(dir);
  for (std::size_t i = 0; i < maps.size(); i++) fuzz_file(sub + "/" + names[i], maps[i]);
  return maps;
}
