// load_music.h -- finding the songs at start-up.
#pragma once

// Loads every data/music/*.mid into the song list; a song that does not load ends the program.
void load_music();
// Directory-scan callback: loads one song. Returns 0 to go on scanning.
int add_music(const char* filename, int attrib, void* param);
