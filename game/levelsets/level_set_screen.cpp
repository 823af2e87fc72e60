// level_set_screen.cpp -- the level-set state and its built-in defaults.
#include "game/levelsets/level_set_screen.h"

const char loader_directory_hardcopy[256] = "data/levels/original levels/";
const char first_level_hardcopy[256] = "level1.map";
const char level_set_name_hardcopy[256] = "Original Levels";
const char level_set_loader_file_hardcopy[256] = "original";
const char saves_directory[256] = "data/saves/";

char loader_directory[256] = "data/levels/original levels/";
char first_level[256] = "level1.map";
char level_set_name[256] = "Original Levels";
char level_set_loader_file[256] = "original";
