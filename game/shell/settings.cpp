// settings.cpp -- the settings file: three decimal numbers.
#include "game/shell/settings.h"

#include <cstdio>

#include "game/shell/atomic_file.h"
#include "game/shell/regular_file.h"
#include "game/world/level_file.h"

int sound_vol = 255;
int midi_vol = 255;
int current_screen_mode = 0;
int sound_vol_incren = 51;
int midi_vol_incren = 51;
char settings_location[256] = "data/settings.txt";

static int clamp_volume(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

void read_settings(const char* path) {
  regular_file::open_status opened;
  std::FILE* f = regular_file::open(path, &opened);
  if (!f) {
    // A missing file is a first start; something else in its place is worth a word.
    if (opened == regular_file::open_status::not_a_file)
      std::fprintf(stderr, "%s: %s; the default settings are used\n", path, regular_file::status_text(opened));
    return;
  }
  int* values[] = {&sound_vol, &midi_vol, &current_screen_mode};
  for (int* v : values)
    if (!level_file::read_int(f, *v)) break;  // a number too large for an int is not read either
  std::fclose(f);
  sound_vol = clamp_volume(sound_vol);
  midi_vol = clamp_volume(midi_vol);
  if (current_screen_mode != 0) current_screen_mode = 1;
}

bool write_settings(const char* path, std::string& error) {
  char text[64];
  std::snprintf(text, sizeof text, "%d\n%d\n%d", sound_vol, midi_vol, current_screen_mode);
  return atomic_file::write_file(path, text, error);
}

bool write_settings(const char* path) {
  std::string error;
  if (write_settings(path, error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}
