// load_music.cpp -- scanning data/music/ for songs.
#include "game/shell/load_music.h"

#include "game/shell/game_quit.h"
#include "game/shell/music.h"

int add_music(const char* filename, int, void*) {
  MIDI* song = load_midi(filename);
  if (!song) fatal_error("Could not load midi file\n%s.", filename);
  music.push_back(song);
  return 0;
}

void load_music() { for_each_file_ex("data/music/*.mid", 0, 0, add_music, nullptr); }
