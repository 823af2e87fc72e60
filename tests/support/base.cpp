// base.cpp -- what every headless test program may use.
#include "tests/support/base.h"

#include <allegro.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

void install_headless_allegro(int depth) {
  static bool done = false;
  if (done) return;
  done = true;
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) throw std::runtime_error("allegro");
  // Pixels laid out as under X11, so colours read back as they were made.
  _rgb_r_shift_15 = 10; _rgb_g_shift_15 = 5; _rgb_b_shift_15 = 0;
  _rgb_r_shift_16 = 11; _rgb_g_shift_16 = 5; _rgb_b_shift_16 = 0;
  set_color_depth(depth);
  install_sound(DIGI_NONE, MIDI_NONE, nullptr);
}

namespace {

std::vector<std::string> temp_dirs;
pid_t temp_dirs_owner = 0;

// At the end of the test program. A death test's child shares the list but
// must not take its parent's directories with it.
void remove_temp_dirs() {
  if (getpid() != temp_dirs_owner) return;
  std::error_code ignored;
  for (const std::string& d : temp_dirs) std::filesystem::remove_all(d, ignored);
}

}  // namespace

std::string make_temp_dir(const std::string& tag) {
  std::string pattern = "/tmp/lunewick-" + tag + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  if (temp_dirs_owner == 0) {
    temp_dirs_owner = getpid();
    std::atexit(remove_temp_dirs);
  }
  temp_dirs.push_back(pattern);
  return pattern;
}

void write_level_file(const std::string& path, const level_file::level& lv) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  level_file::write(f, lv);
  if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void release_all_keys() {
  for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
}

bool returns_within(double seconds, const std::string& fifo, const std::function<void()>& reader) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread worker([&] {
    reader();
    done.set_value();
  });
  bool in_time = finished.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
  while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    // A writer that comes and goes gives a waiting reader the end of the file.
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  worker.join();
  return in_time;
}
