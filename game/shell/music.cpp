// music.cpp -- choosing and playing songs; playing samples.
#include "game/shell/music.h"

#include "game/shell/datafiles.h"
#include "game/shell/game_quit.h"
#include "game/shell/randomize.h"
#include "game/shell/settings.h"

std::vector<MIDI*> music;
int current_music = 0;

// Guards the index as well as the entry, so a negative index, one past the end or an empty list
// counts as no song.
static bool song_present(int i) { return i >= 0 && i < static_cast<int>(music.size()) && music[i]; }

void stop_music(int i) {
  if (song_present(i)) stop_midi();
}

void play_music(int i) {
  stop_music(i);
  if (!song_present(i)) fatal_error("Could not play MIDI file.");
  play_midi(music[i], 0);
}

void change_music() {
  if (music.empty()) return;
  current_music = randomize(0, static_cast<int>(music.size()));
  play_music(current_music);
}

void check_change_music() {
  // midi_pos is negative while no song plays. Songs are started without looping, so each one's end
  // leads here to the next choice.
  if (midi_pos < 0) change_music();
}

void destroy_music() {
  for (MIDI* m : music) destroy_midi(m);
  music.clear();
}

void play_sound(int i) {
  SAMPLE* s = datafile_sample(d_sounds, i);
  if (s) play_sample(s, sound_vol, 127, 1000, 0);
}
