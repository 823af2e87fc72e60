// screenshot.cpp -- the screenshot key's file writer.
#include "game/world/screenshot.h"

#include <cstdio>

#include "game/shell/atomic_file.h"
#include "game/world/show_map_name.h"

// Far past any real use; ends the search on a file system that claims every name.
constexpr int screenshot_limit = 1000000;

namespace {

// A write-only packfile that appends to a string, so that the library makes
// the BMP in memory and the atomic writer, which checks every step, puts it on disk.
int memory_close(void*) { return 0; }
int memory_getc(void*) { return EOF; }
int memory_ungetc(int, void*) { return EOF; }
long memory_read(void*, long, void*) { return 0; }
int memory_putc(int c, void* out) {
  static_cast<std::string*>(out)->push_back(static_cast<char>(c));
  return c;
}
long memory_write(const void* p, long n, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(p), static_cast<std::size_t>(n));
  return n;
}
int memory_seek(void*, int) { return -1; }
int memory_eof(void*) { return 1; }
int memory_error(void*) { return 0; }

PACKFILE_VTABLE memory_vtable = {memory_close, memory_getc,  memory_ungetc, memory_read, memory_putc,
                                 memory_write, memory_seek, memory_eof,    memory_error};

// The whole BMP file of bmp; false when the library could not make it.
bool bmp_bytes(BITMAP* bmp, std::string& out) {
  out.clear();
  PACKFILE* f = pack_fopen_vtable(&memory_vtable, &out);
  if (!f) return false;
  bool made = save_bmp_pf(f, bmp, nullptr) == 0;
  pack_fclose(f);
  return made && !out.empty();
}

}  // namespace

bool screenshot(BITMAP* bmp, std::string& error) {
  char name[64];
  for (int n = 0; n < screenshot_limit; n++) {
    std::snprintf(name, sizeof name, "shots/screenshot%03d.bmp", n);
    if (exists(name)) continue;
    std::string bytes;
    if (!bmp_bytes(bmp, bytes)) {
      error = std::string("Could not write ") + name + ": the picture could not be made";
      return false;
    }
    return atomic_file::write_file(name, bytes, error);
  }
  error = "Could not write a screenshot: shots/ holds no free name";
  return false;
}

void take_screenshot(BITMAP* bmp) {
  std::string error;
  if (screenshot(bmp, error)) return;
  std::fprintf(stderr, "%s\n", error.c_str());
  // The banner is short: the system's word for the cause, which the reason ends with.
  std::string banner = "Screenshot not saved";
  std::size_t open = error.rfind(" (");
  if (open != std::string::npos && error.back() == ')') banner += error.substr(open);
  show_banner(banner.c_str());
}
