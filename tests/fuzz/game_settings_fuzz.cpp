// game_settings_fuzz.cpp -- the game's settings reader on any bytes: the
// values it leaves are in range, and what the writer makes of them reads back the same.
#include <cstdio>
#include <cstdlib>

#include "game/shell/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void set_defaults() {
  sound_vol = 255;
  midi_vol = 255;
  current_screen_mode = 0;
}

bool in_range() {
  return sound_vol >= 0 && sound_vol <= 255 && midi_vol >= 0 && midi_vol <= 255 &&
         (current_screen_mode == 0 || current_screen_mode == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = fuzz_file("settings.txt", data, size);
  set_defaults();
  read_settings(path.c_str());
  if (!in_range()) std::abort();
  int sound = sound_vol, music = midi_vol, mode = current_screen_mode;
  if (!write_settings(path.c_str())) std::abort();
  set_defaults();
  read_settings(path.c_str());
  if (sound_vol != sound || midi_vol != music || current_screen_mode != mode) std::abort();
  return 0;
}
