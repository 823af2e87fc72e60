// tutorial.cpp -- the tutorial lesson in play.
#include "game/story/tutorial.h"

int tutorial_number = -1;
