// recording_file_fuzz.cpp -- the .lwm recording reader on any bytes: a file it
// refuses leaves the recording in hand as it was and says why; a file it takes
// holds no more ticks than the game's key store, and once repaired every value
// is one the playback can use. Written and read again, it is the same recording.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/story/recording_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using recording_file::recording;

// As many pictures as the built data files hold, near enough.
const level_file::picture_counts counts = {61, 7};

void broken(const char* what) {
  std::fprintf(stderr, "recording reader: %s\n", what);
  std::abort();
}

// A recording that no file read here makes: one tick, a tile set.
recording sentinel() {
  recording r;
  r.directory = "sentinel/";
  r.map_file = "sentinel.map";
  r.ticks.push_back({1, 2, 3, 4, 5});
  r.tiles[3][4] = -7;
  return r;
}

bool truth(int v) { return v == 0 || v == -1; }

void check_repaired(const recording& r) {
  const recording_file::start_state& s = r.hero;
  if (s.x < 0 || s.x > (level_file::columns - 1) * 32 || s.y < 0 || s.y > (level_file::rows - 1) * 32)
    broken("the start lies off the grid after repair");
  if ((s.facing_left != 0 && s.facing_left != 1) || !truth(s.falling) || !truth(s.ducking) || !truth(s.looking_up))
    broken("a pose flag is not a truth value after repair");
  for (const recording_file::key_states& k : r.ticks)
    for (int state : k)
      if (!truth(state)) broken("a key state is not a truth value after repair");
  for (const auto& column : r.tiles)
    for (int t : column)
      if (t < level_file::lowest_code || t >= counts.tiles) broken("a tile code outside the tiles after repair");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  recording rec = sentinel();
  const std::string before = recording_file::write(rec);
  std::string error;
  std::vector<std::string> notes;
  if (!recording_file::read(text, rec, error, notes)) {
    if (error.empty()) broken("a refused file without a reason");
    if (recording_file::write(rec) != before) broken("a refused file changed the recording in hand");
    return 0;
  }
  if (rec.ticks.size() > static_cast<std::size_t>(recording_file::capacity)) broken("more ticks than the key store");
  if (rec.directory.size() > recording_file::name_max || rec.map_file.size() > recording_file::name_max)
    broken("a name longer than the game's names");
  recording_file::repair(rec, counts);
  check_repaired(rec);

  const std::string written = recording_file::write(rec);
  recording again;
  notes.clear();
  if (!recording_file::read(written, again, error, notes)) broken(("what it wrote is refused: " + error).c_str());
  if (!notes.empty() || !recording_file::repair(again, counts).empty()) broken("what it wrote needs repairs");
  if (recording_file::write(again) != written) broken("written and read again, the recording differs");
  return 0;
}
