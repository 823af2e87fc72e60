// music_midi.cpp -- small standard MIDI files made by the music tests.
#include "tests/shell/music_midi.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Appends the most significant byte first, the order MIDI files use for their 32-bit lengths: a
// track of 23 bytes goes out as 00 00 00 17 in hex.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string write_song(const std::string& path, int notes) {
  // 96 ticks a quarter note; delta times below 128 fit in one byte.
  std::vector<std::uint8_t> track = {0x00, 0xC0, 0x00};  // piano
  for (int i = 0; i < notes; i++) {
    // The pitches cycle through 60, 64 and 68; the fourth note, i = 3, is back at 60.
    std::uint8_t pitch = static_cast<std::uint8_t>(60 + (i * 4) % 12);
    // The note starts at delta 0 and is released 0x60 = 96 ticks later, one quarter, so the next
    // one follows without a gap.
    const std::uint8_t on[] = {0x00, 0x90, pitch, 0x64, 0x60, 0x80, pitch, 0x40};
    track.insert(track.end(), on, on + sizeof on);
  }
  const std::uint8_t end[] = {0x00, 0xFF, 0x2F, 0x00};
  track.insert(track.end(), end, end + sizeof end);
  // The track's length comes right after MTrk, so the track must be complete, end marker included,
  // before it is written.
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
  put32(file, static_cast<std::uint32_t>(track.size()));
  file.insert(file.end(), track.begin(), track.end());
  save(path, file);
  return path;
}

std::string write_damaged_song(const std::string& path) {
  save(path, {'M', 'T', 'h', 'x', 1, 2, 3});
  return path;
}
