// music.h -- background songs from data/music/ and the sound effects.
#pragma once

#include <allegro.h>

#include <vector>

extern std::vector<MIDI*> music;  // the songs found at start-up, in scan order
extern int current_music;         // index of the song last started

void play_music(int i);    // starts song i, once (not looped)
void stop_music(int i);    // stops whatever song plays
void change_music();       // starts a song chosen at random
void check_change_music(); // once a tick: a new song when none plays
void destroy_music();      // frees every song and empties the list

// Plays sample i of d_sounds at the sound volume, centred, at normal pitch.
void play_sound(int i);
