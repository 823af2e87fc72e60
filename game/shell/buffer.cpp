// buffer.cpp -- the back buffer.
#include "game/shell/buffer.h"

BITMAP* buffer = nullptr;
