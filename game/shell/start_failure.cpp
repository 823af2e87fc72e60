// start_failure.cpp -- a reason for a failed start the player can act on.
#include "game/shell/start_failure.h"

#include <X11/Xlib.h>
#include <allegro.h>

#include <cstdlib>

std::string library_start_failure() {
  if (allegro_error[0]) return allegro_error;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return "No display is set: DISPLAY is empty.";
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::string("The display ") + name + " cannot be opened.";
  XCloseDisplay(display);
  return std::string("The display ") + name + " answers, but no window could be made there.";
}
