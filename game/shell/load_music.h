// load_music.h -- finding the songs at start-up.
#pragma once

// Loads every data/music/*.mid into the song list. A song the build made
// (listed in data/checksums.txt) whose size or checksum differs, and any song
// the library cannot read, is left out with a note on stderr naming the file;
// the game plays on with the others.
void load_music();
// Directory-scan callback: loads one song. Returns 0 to go on scanning.
int add_music(const char* filename, int attrib, void* param);
