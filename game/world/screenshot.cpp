// screenshot.cpp -- the screenshot key's file writer.
#include "game/world/screenshot.h"

#include <cstdio>

#include "game/shell/atomic_file.h"
#include "game/world/show_map_name.h"

// Far past any real use; ends the search on a file system that claims every name.
constexpr int screenshot_limit = 1000000;

bool screenshot(BITMAP* bmp, std::string& error) {
  char name[64];
  for (int n = 0; n < screenshot_limit; n++) {
    std::snprintf(name, sizeof name, "shots/screenshot%03d.bmp", n);
    if (exists(name)) continue;
    return atomic_file::write_file_with(
        name, [bmp](const std::string& temp) { return save_bmp(temp.c_str(), bmp, nullptr) == 0; }, error);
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
