// music_midi.h -- small standard MIDI files made by the music tests.
#pragma once

#include <string>

// Writes a format-0 MIDI file of `notes` quarter notes at 120 beats a
// minute (half a second each) on a piano, and returns its path.
std::string write_song(const std::string& path, int notes);
// Writes bytes that are no MIDI file at all.
std::string write_damaged_song(const std::string& path);
