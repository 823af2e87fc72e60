// level_set_screen.h -- the level set in play: where its maps are loaded from,
// its first map, its name and its level-set file.
#pragma once

extern char loader_directory[256];       // directory of the set in play, ending in '/'
extern char first_level[256];            // file name of the set's first map
extern char level_set_name[256];         // display name, recorded in saves
extern char level_set_loader_file[256];  // the set's level-set file name, recorded in saves
extern const char loader_directory_hardcopy[256];       // the built-in set's directory
extern const char first_level_hardcopy[256];            // the built-in set's first map
extern const char level_set_name_hardcopy[256];         // "Original Levels"
extern const char level_set_loader_file_hardcopy[256];  // "original"
extern const char saves_directory[256];                 // where save files live
