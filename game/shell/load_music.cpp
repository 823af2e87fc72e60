// load_music.cpp -- scanning data/music/ for songs.
#include "game/shell/load_music.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/shell/datafile_check.h"
#include "game/shell/music.h"

namespace {

// The build's list of checksums, read once per scan (empty when it cannot be read).
std::vector<datafile_check::entry> song_checksums;

bool listed(const char* filename) {
  std::string name = get_filename(filename);
  for (const datafile_check::entry& e : song_checksums)
    if (e.name == name) return true;
  return false;
}

}  // namespace

int add_music(const char* filename, int, void*) {
  // The library's MIDI player trusts the file: a song the build made is
  // checked against its size and checksum first. Other songs are the player's
  // own and only go through the library's reader.
  if (listed(filename)) {
    std::string damaged = datafile_check::check(song_checksums, filename);
    if (!damaged.empty()) {
      std::fprintf(stderr, "%s; the song is left out\n", damaged.c_str());
      return 0;
    }
  }
  MIDI* song = load_midi(filename);
  if (!song) {
    std::fprintf(stderr, "%s cannot be read as a MIDI song; the song is left out\n", filename);
    return 0;
  }
  music.push_back(song);
  return 0;
}

void load_music() {
  song_checksums.clear();
  datafile_check::read_list(datafile_check::list_path, song_checksums);
  for_each_file_ex("data/music/*.mid", 0, 0, add_music, nullptr);
}
