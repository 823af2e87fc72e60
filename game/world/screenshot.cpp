// screenshot.cpp -- the screenshot key's file writer.
#include "game/world/screenshot.h"

#include <cstdio>

// Far past any real use; ends the search on a file system that claims every name.
constexpr int screenshot_limit = 1000000;

void screenshot(BITMAP* bmp) {
  char name[64];
  for (int n = 0; n < screenshot_limit; n++) {
    std::snprintf(name, sizeof name, "shots/screenshot%03d.bmp", n);
    if (exists(name)) continue;
    save_bmp(name, bmp, nullptr);
    return;
  }
}
