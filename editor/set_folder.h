// set_folder.h -- the level set being made: its folder below data/levels/,
// made by New Set, where Save, Load, Next and Set open from then on; and the
// rule a level-set file must keep for the game to find it.
#pragma once

#include <string>

// Where the game looks for level sets the player makes: any folder below the
// working directory; the editor makes them here.
constexpr const char* levels_folder = "data/levels/";

// The folder of the set being made, ending in '/', or "" before New Set.
extern char set_folder[256];

// The folder a set of that name gets: levels_folder + the name, letters,
// digits, spaces, '-' and '_' kept and anything else as '_', ending in '/';
// "" for a name with no letter or digit.
std::string set_folder_for(const char* name);

// Makes the set's folder (and levels_folder when missing); an existing folder
// is used as it is. -1 with the folder in *folder, or 0 with the reason.
int make_set_folder(const char* name, std::string& folder, std::string& error);

// Why the game would not find a level-set file at `loader` whose maps lie in
// `maps_folder`, or "" when it would: the file must lie beside the maps, in
// a folder below the working directory (never in it nor outside it).
std::string loader_place_problem(const char* loader, const char* maps_folder);

// Puts a dialog's path in the set's folder when there is one and the path
// lies elsewhere; the file name it holds stays.
void open_in_set_folder(char* path, int size);

// The New Set button: asks for the set's name (Escape gives up), makes its
// folder and says so on the status line.
void new_set();
